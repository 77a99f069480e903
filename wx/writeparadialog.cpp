#include "wx/writeparadialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/headerctrl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/uiservices.h"
#include "dialogs/writepara.h"
#include "wx/coretext.h"
#include "wx/dialogfit.h"
#include "wx/gridcells.h"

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
constexpr int kHeaderTitleMargin = 5;  // pixels the header leaves either side of a title

class WriteParaWindow : public wxDialog, public IWriteParaWindow {
  public:
    WriteParaWindow(wxWindow* parent, CLinkFrame& frame, IUiServices& ui);
    ~WriteParaWindow() override;

    // IWriteParaWindow
    void SetGridHeader(int grid, const std::string& title, int firstColumnWidth) override;
    void AddGroup(int grid, int group, const std::string& name, bool valueList) override;
    void AddItem(int group, int item, const std::string& name, const std::string& description,
                 const std::string& text) override;
    void AllowForText(int item, const std::string& text) override;
    void SetItemText(int item, const std::string& text) override;
    std::string GetItemText(int item) const override;
    void MarkItem(int item, bool refused) override;
    void SetProgress(int position) override { m_progress->SetValue(position); }

  private:
    // Runs a core handler, then shows what it had to say.
    template <typename Handler>
    void Forward(Handler handler);

    // Room for a text in the value column: keeps the widest the property
    // may show; true when this one is wider than any before.
    bool Widen(wxPGProperty* property, const wxString& text);
    // The splitter's place and the value column's width a grid's texts need.
    struct ColumnNeeds {
        int splitter = 0;
        int value = 0;
    };
    ColumnNeeds NeedsOf(int grid) const;
    // Each grid as wide as its widest texts need (the template's widths the
    // least), the dialog grown to hold them, then kept on the screen.
    void FitGrids();

    CLinkFrame& m_frame;
    IUiServices& m_ui;
    std::array<wxPropertyGridManager*, kWriteParaGrids> m_grids{};
    std::map<int, std::pair<wxPropertyGridManager*, wxPGProperty*>> m_groups;
    std::map<int, std::pair<wxPropertyGridManager*, wxPGProperty*>> m_items;
    std::array<wxString, kWriteParaGrids> m_firstColumnTitles;
    std::array<int, kWriteParaGrids> m_firstColumnWidths{};  // pixels at 96 dpi
    struct WidestText {
        int width = 0;
        wxString text;
    };
    std::map<const wxPGProperty*, WidestText> m_widest;
    std::map<wxString, int> m_textWidths;
    wxBoxSizer* m_row = nullptr;
    bool m_fitted = false;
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
    auto* row = m_row = new wxBoxSizer(wxHORIZONTAL);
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
    // The buttons share one size, the template's or what the widest label needs.
    std::vector<wxButton*> buttons{new wxButton(this, kIdRead, "Read"),
                                   new wxButton(this, wxID_OK, "Write"),
                                   new wxButton(this, kIdSaveAndReset, "Save And\nReset"),
                                   new wxButton(this, wxID_CANCEL, "Cancel")};
    wxSize button = DialogSize(*this, 40, 27);
    for (wxButton* b : buttons) button = SizeForText(*b, button);
    buttons[1]->SetDefault();
    for (wxButton* b : buttons) {
        b->SetMinSize(button);
        side->Add(b, 0, wxEXPAND | (b == buttons.back() ? 0 : wxBOTTOM), 4);
    }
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
    // What the user typed shows whole as well.
    Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) {
        if (wxPGProperty* property = event.GetProperty();
            property && Widen(property, property->GetValueAsString()))
            FitGrids();
        event.Skip();
    });

    g_dlgWritePara.OnInitDialog(m_frame, *this);
    m_timer.Start(kWriteParaTimerMs);
    FitGrids();
    m_fitted = true;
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
    m_firstColumnTitles[grid] = CoreText(title);
    m_firstColumnWidths[grid] = firstColumnWidth;
    m_grids[grid]->SetSplitterPosition(FromDIP(firstColumnWidth));
}

bool WriteParaWindow::Widen(wxPGProperty* property, const wxString& text) {
    // The CAN layout alone offers some six thousand texts, most of them alike.
    auto [measured, isNew] = m_textWidths.try_emplace(text, 0);
    if (isNew)
        measured->second = property->GetGrid()->GetTextExtent(text).x;
    const int width = measured->second;
    WidestText& widest = m_widest[property];
    if (width <= widest.width)
        return false;
    widest = {width, text};
    return true;
}

WriteParaWindow::ColumnNeeds WriteParaWindow::NeedsOf(int g) const {
    wxPropertyGridManager* manager = m_grids[g];
    wxPropertyGridPage* page = manager->GetPage(0);
    const wxPropertyGrid* grid = manager->GetGrid();
    ColumnNeeds need;
    need.splitter = FromDIP(m_firstColumnWidths[g]);
    for (wxWindow* child : manager->GetChildren())
        if (auto* header = dynamic_cast<wxHeaderCtrl*>(child))
            need.splitter =
                std::max(need.splitter,
                         header->GetTextExtent(m_firstColumnTitles[g]).x + 2 * kHeaderTitleMargin);
    for (auto it = page->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
        wxPGProperty* p = *it;
        if (p->IsCategory())
            continue;
        need.splitter =
            std::max(need.splitter, grid->GetMarginWidth() + LabelColumnNeeded(*page, *p));
        need.value = std::max(need.value, ValueColumnNeeded(*page, p->GetValueAsString()));
        if (const auto w = m_widest.find(p); w != m_widest.end())
            need.value = std::max(need.value, ValueColumnNeeded(*page, w->second.text));
        if (p->GetChildCount() == 0)
            continue;
        // A value-list group's row lists its items' values: the widest of
        // each together.
        wxString composed;
        for (unsigned c = 0; c < p->GetChildCount(); ++c) {
            const wxPGProperty* item = p->Item(c);
            const auto w = m_widest.find(item);
            composed +=
                (c ? "; " : "") + (w != m_widest.end() ? w->second.text : item->GetValueAsString());
        }
        need.value = std::max(need.value, ValueColumnNeeded(*page, composed));
    }
    return need;
}

void WriteParaWindow::FitGrids() {
    std::array<ColumnNeeds, kWriteParaGrids> needs;
    for (int g = 0; g < kWriteParaGrids; ++g) needs[g] = NeedsOf(g);
    // The row shares its width among the grids in proportion to what each
    // wants, so a dialog wide enough for all gives each its own; a screen too
    // small shrinks them alike, and they scroll.
    for (int pass = 0; pass < 3; ++pass) {
        Layout();
        int shortfall = 0;
        for (int g = 0; g < kWriteParaGrids; ++g) {
            wxPropertyGridManager* manager = m_grids[g];
            const wxPropertyGrid* grid = manager->GetGrid();
            // The grid's frame and scroll bar take their part of its width.
            const int chrome = manager->GetSize().x - grid->GetClientSize().x;
            // A pixel more: the sizer rounds each share down.
            const int wanted = std::max(DialogSize(*this, kGridWidths[g], 0).x,
                                        chrome + needs[g].splitter + needs[g].value + 1);
            shortfall += std::max(0, wanted - manager->GetSize().x);
            m_row->GetItem(manager)->SetProportion(wanted);
        }
        if (shortfall == 0)
            break;
        SetSize(GetSize().x + shortfall, GetSize().y);
    }
    Layout();
    for (int g = 0; g < kWriteParaGrids; ++g) m_grids[g]->SetSplitterPosition(needs[g].splitter);
    if (m_fitted)
        KeepOnScreen(*this);
    else
        PlaceOnScreen(*this);
}

void WriteParaWindow::AllowForText(int item, const std::string& text) {
    if (const auto it = m_items.find(item); it != m_items.end())
        Widen(it->second.second, CoreText(text));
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
    // A text wider than any the item was expected to show (one typed, say)
    // widens its column rather than being cut.
    if (Widen(property, value) && m_fitted)
        FitGrids();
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
