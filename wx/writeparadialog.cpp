#include "wx/writeparadialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <array>
#include <map>
#include <memory>

#include "app/uiservices.h"
#include "dialogs/writepara.h"
#include "wx/coretext.h"
#include "wx/dialogfit.h"

namespace {

// Control ids of the dialog template.
constexpr int kIdRead = 1012;
constexpr int kIdSaveAndReset = 1013;
constexpr int kIdProgress = 1014;
constexpr std::array<int, kWriteParaGrids> kGridIds{1007, 1008, 1009, 1010};
// Grid widths in dialog units, as the template places them.
constexpr std::array<int, kWriteParaGrids> kGridWidths{142, 170, 172, 170};
constexpr int kDialogWidth = 715;
constexpr int kDialogHeight = 260;
constexpr int kGridMinWidth = 60;  // pixels at 96 dpi
constexpr int kGridMinHeight = 120;
const wxColour kRefusedColour(255, 200, 200);

class WriteParaWindow : public wxDialog, public IWriteParaWindow {
  public:
    WriteParaWindow(wxWindow* parent, CLinkFrame& frame, IUiServices& ui);
    ~WriteParaWindow() override;

    // IWriteParaWindow
    void SetGridHeader(int grid, const std::string& title, int firstColumnWidth) override;
    void AddGroup(int grid, int group, const std::string& name, bool valueList) override;
    void AddItem(int group, int item, const std::string& name, const std::string& description,
                 const std::string& text) override;
    void SetItemText(int item, const std::string& text) override;
    std::string GetItemText(int item) const override;
    void MarkItem(int item, bool refused) override;
    void SetProgress(int position) override { m_progress->SetValue(position); }

  private:
    // Runs a core handler, then shows what it had to say.
    template <typename Handler>
    void Forward(Handler handler);

    CLinkFrame& m_frame;
    IUiServices& m_ui;
    std::array<wxPropertyGridManager*, kWriteParaGrids> m_grids{};
    std::map<int, std::pair<wxPropertyGridManager*, wxPGProperty*>> m_groups;
    std::map<int, std::pair<wxPropertyGridManager*, wxPGProperty*>> m_items;
    wxGauge* m_progress = nullptr;
    wxTimer m_timer;
    // Cleared with the window, so a message queued for later finds it gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

WriteParaWindow::WriteParaWindow(wxWindow* parent, CLinkFrame& frame, IUiServices& ui)
    : wxDialog(parent, wxID_ANY, "Parameters", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_frame(frame),
      m_ui(ui) {
    UseTemplateFont(*this);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int g = 0; g < kWriteParaGrids; ++g) {
        m_grids[g] = new wxPropertyGridManager(this, kGridIds[g], wxDefaultPosition,
                                               DialogSize(*this, kGridWidths[g], 246),
                                               wxPGMAN_DEFAULT_STYLE);
        // On a small screen the dialog shrinks and the grids scroll.
        m_grids[g]->SetMinSize(FromDIP(wxSize(kGridMinWidth, kGridMinHeight)));
        m_grids[g]->AddPage();
        m_grids[g]->ShowHeader(true);
        m_grids[g]->SetColumnTitle(1, "Value");
        row->Add(m_grids[g], kGridWidths[g], wxEXPAND | wxALL, 2);
    }
    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(new wxStaticText(this, 1017, "Matches"), 0, wxALIGN_CENTER | wxBOTTOM, 4);
    m_progress = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, DialogSize(*this, 18, 101),
                             wxGA_VERTICAL);
    side->Add(m_progress, 0, wxALIGN_CENTER | wxBOTTOM, 6);
    side->AddStretchSpacer();
    const wxSize button = DialogSize(*this, 40, 27);
    side->Add(new wxButton(this, kIdRead, "Read", wxDefaultPosition, button), 0, wxBOTTOM, 4);
    auto* write = new wxButton(this, wxID_OK, "Write", wxDefaultPosition, button);
    write->SetDefault();
    side->Add(write, 0, wxBOTTOM, 4);
    side->Add(new wxButton(this, kIdSaveAndReset, "Save And\nReset", wxDefaultPosition, button), 0,
              wxBOTTOM, 4);
    side->Add(new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, button));
    row->Add(side, 0, wxEXPAND | wxALL, 6);
    SetSizer(row);
    SetSize(DialogSize(*this, kDialogWidth, kDialogHeight));

    // "Write" keeps the dialog open; "Cancel" and the close box end it.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // A value still in its editor counts as typed.
            for (wxPropertyGridManager* grid : m_grids) grid->GetGrid()->CommitChangesFromEditor();
            Forward([] { g_dlgWritePara.OnBnClickedWrite(); });
        },
        wxID_OK);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) { Forward([] { g_dlgWritePara.OnBnClickedRead(); }); }, kIdRead);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) { Forward([] { g_dlgWritePara.OnBnClickedSaveAndReset(); }); },
        kIdSaveAndReset);
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Forward([] { g_dlgWritePara.OnTimer(); }); });

    g_dlgWritePara.OnInitDialog(m_frame, *this);
    m_timer.Start(kWriteParaTimerMs);
    PlaceOnScreen(*this);
}

WriteParaWindow::~WriteParaWindow() {
    *m_alive = false;
    m_timer.Stop();
    g_dlgWritePara.OnClose();
}

template <typename Handler>
void WriteParaWindow::Forward(Handler handler) {
    handler();
    std::string text;
    while (g_dlgWritePara.m_notices.Take(text)) {
        std::weak_ptr<bool> alive = m_alive;
        CallAfter([this, alive, text] {
            if (const auto live = alive.lock(); live && *live)
                m_ui.MessageBox(text, MessageKind::Warning);
        });
    }
}

void WriteParaWindow::SetGridHeader(int grid, const std::string& title, int firstColumnWidth) {
    m_grids[grid]->SetColumnTitle(0, CoreText(title));
    m_grids[grid]->SetSplitterPosition(FromDIP(firstColumnWidth));
}

void WriteParaWindow::AddGroup(int grid, int group, const std::string& name, bool valueList) {
    wxPropertyGridManager* manager = m_grids[grid];
    wxPGProperty* property = nullptr;
    if (valueList)  // the group's own row lists its items' values
        property =
            new wxStringProperty(CoreText(name), wxString::Format("g%d", group), "<composed>");
    else
        property = new wxPropertyCategory(CoreText(name), wxString::Format("g%d", group));
    manager->GetPage(0)->Append(property);
    m_groups[group] = {manager, property};
}

void WriteParaWindow::AddItem(int group, int item, const std::string& name,
                              const std::string& description, const std::string& text) {
    const auto [manager, parent] = m_groups.at(group);
    auto* property =
        new wxStringProperty(CoreText(name), wxString::Format("i%d", item), CoreText(text));
    property->SetHelpString(CoreText(description));
    manager->GetPage(0)->AppendIn(parent, property);
    m_items[item] = {manager, property};
}

void WriteParaWindow::SetItemText(int item, const std::string& text) {
    const auto it = m_items.find(item);
    if (it == m_items.end())
        return;
    const auto [manager, property] = it->second;
    const wxString value = CoreText(text);
    if (property->GetValueAsString() != value)
        manager->GetPage(0)->SetPropertyValue(property, value);
}

std::string WriteParaWindow::GetItemText(int item) const {
    const auto it = m_items.find(item);
    if (it == m_items.end())
        return {};
    return ControllerBytes(it->second.second->GetValueAsString());
}

void WriteParaWindow::MarkItem(int item, bool refused) {
    const auto it = m_items.find(item);
    if (it == m_items.end())
        return;
    const auto [manager, property] = it->second;
    if (refused)
        property->SetBackgroundColour(kRefusedColour, 0);
    else
        property->SetDefaultColours(0);
    manager->GetGrid()->RefreshProperty(property);
}

}  // namespace

void ShowWriteParaDialog(wxWindow* parent, CLinkFrame& frame, IUiServices& ui) {
    WriteParaWindow dialog(parent, frame, ui);
    dialog.ShowModal();
}
