#include "wx/propertieswnd.h"

#include <wx/dcmemory.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/props.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

constexpr int kFileNameEditId = 1;
constexpr int kGridId = 2;
constexpr int kFileNameHeight = 20;
// The grid's own default height of its description box.
constexpr int kDescriptionHeight = 95;

wxString FromUtf8(const std::string& s) {
    return wxString::FromUTF8(s.c_str());
}

// Small pictures for the toolbar: the program ships no bitmaps of its own.
wxBitmap ToolPicture(const wxString& glyph) {
    wxBitmap bmp(16, 16);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(70, 110, 170)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, 16, 16);
    dc.SetFont(wxFont(wxFontInfo(8).Bold()));
    dc.SetTextForeground(wxColour(40, 40, 40));
    const wxSize extent = dc.GetTextExtent(glyph);
    dc.DrawText(glyph, (16 - extent.x) / 2, (16 - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

}  // namespace

PropertiesWnd::PropertiesWnd(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(200, 200)) {
    m_wndFileName = new wxTextCtrl(this, kFileNameEditId, FromUtf8(m_model.m_strFileName));
    m_wndToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_wndToolBar->SetToolBitmapSize(wxSize(16, 16));
    m_wndToolBar->AddTool(kToolExpandAll, "", ToolPicture("+"));
    m_wndToolBar->AddCheckTool(kToolSortProperties, "", ToolPicture("A"));
    m_wndToolBar->AddTool(kToolGetParameters, "", ToolPicture("R"),
                          "Get Controller Parameters File");
    m_wndToolBar->AddTool(kToolWriteParameters, "", ToolPicture("W"), "Write to Controller");
    m_wndToolBar->EnableTool(kToolWriteParameters, false);
    m_wndToolBar->Realize();
    m_wndToolBar->Bind(wxEVT_TOOL, &PropertiesWnd::OnTool, this);

    // The grid lays out its description box from the size of its last
    // resize. Created with the box, its first resize builds the box before
    // any size is known and asks the toolkit for a box of negative width
    // (a Gtk-CRITICAL on every start). So the grid is created without the
    // box and sized once; the box added then needs its height said, or the
    // grid above it shrinks to one row.
    constexpr long kGridStyle = wxPG_SPLITTER_AUTO_CENTER | wxPG_BOLD_MODIFIED;
    m_wndPropList =
        new wxPropertyGridManager(this, kGridId, wxDefaultPosition, GetClientSize(), kGridStyle);
    m_wndPropList->SendSizeEvent();
    m_wndPropList->SetWindowStyleFlag(kGridStyle | wxPG_DESCRIPTION);
    m_wndPropList->SetDescBoxHeight(kDescriptionHeight);
    InitParaGrid();

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_wndFileName, 0, wxEXPAND);
    m_wndFileName->SetMinSize(wxSize(-1, FromDIP(kFileNameHeight)));
    column->Add(m_wndToolBar, 0, wxEXPAND);
    column->Add(m_wndPropList, 1, wxEXPAND);
    SetSizer(column);

    m_model.m_onItemChanged = [this](int group, int subItem) { ShowItem(group, subItem); };
    m_model.m_onFileNameChanged = [this] {
        m_wndFileName->ChangeValue(FromUtf8(m_model.m_strFileName));
    };
    m_model.m_onLayoutChanged = [this] { ShowLayout(); };

    // The pane hands its focus on to the grid, and follows the desktop's font.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_wndPropList->SetFocus(); });
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        SetGridFont();
        event.Skip();
    });
}

void PropertiesWnd::InitParaGrid() {
    SetGridFont();
    m_wndPropList->AddPage();
    for (size_t g = 0; g < m_model.m_groups.size(); ++g) {
        const CPropertiesGrid::Group& group = m_model.m_groups[g];
        wxPGProperty* category = m_wndPropList->Append(
            new wxPropertyCategory(FromUtf8(group.name), wxString::Format("group%zu", g)));
        m_categories.push_back(category);
        m_items.emplace_back();
        for (size_t k = 0; k < group.items.size(); ++k) {
            const CPropertiesGrid::Item& item = group.items[k];
            // Names repeat between groups ("MaxSpeed"): the grid's own names do not.
            wxPGProperty* property = m_wndPropList->AppendIn(
                category,
                new wxStringProperty(FromUtf8(item.name), wxString::Format("group%zu.%zu", g, k),
                                     FromUtf8(item.value)));
            property->SetHelpString(FromUtf8(item.description));
            m_wndPropList->SetPropertyReadOnly(property);
            m_items.back().push_back(property);
        }
    }
    ShowLayout();
}

void PropertiesWnd::SetGridFont() {
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    m_wndPropList->SetFont(font);
    m_wndFileName->SetFont(font);
}

wxPGProperty* PropertiesWnd::SubItem(int group, int subItem) const {
    if (group < 0 || group >= static_cast<int>(m_items.size()))
        return nullptr;
    const auto& items = m_items[group];
    if (subItem < 0 || subItem >= static_cast<int>(items.size()))
        return nullptr;
    return items[subItem];
}

void PropertiesWnd::ShowItem(int group, int subItem) {
    wxPGProperty* property = SubItem(group, subItem);
    if (!property)
        return;
    const CPropertiesGrid::Item& item = m_model.m_groups[group].items[subItem];
    property->SetLabel(FromUtf8(item.name));
    property->SetValueFromString(FromUtf8(item.value));
    m_wndPropList->GetGrid()->RefreshProperty(property);
}

void PropertiesWnd::ShowLayout() {
    wxPropertyGrid* grid = m_wndPropList->GetGrid();
    // Alphabetical order is the grid without its groups, sorted by name.
    const bool grouped = !grid->HasFlag(wxPG_HIDE_CATEGORIES);
    if (m_model.m_bAlphabetic == grouped) {
        grid->EnableCategories(!m_model.m_bAlphabetic);
        if (m_model.m_bAlphabetic)
            grid->Sort();
    }
    for (size_t g = 0; g < m_categories.size() && !m_model.m_bAlphabetic; ++g) {
        if (m_model.m_groups[g].expanded)
            grid->Expand(m_categories[g]);
        else
            grid->Collapse(m_categories[g]);
    }
    m_wndToolBar->ToggleTool(kToolSortProperties, m_model.m_bAlphabetic);
}

void PropertiesWnd::OnTool(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kToolExpandAll:
            m_model.OnExpandAllProperties();
            break;
        case kToolSortProperties:
            m_model.OnSortProperties();
            break;
        case kToolWriteParameters:
            if (m_onWrite)
                m_onWrite();
            break;
        default:
            break;  // "Get Controller Parameters File" does nothing
    }
}

void PropertiesWnd::SetSubItemValue(int group, int subItem, const std::string& text) {
    m_model.SetSubItemValue(group, subItem, text);
}

void PropertiesWnd::SetSubItemName(int group, int subItem, const std::string& name) {
    m_model.SetSubItemName(group, subItem, name);
}

void PropertiesWnd::SetFileName(const std::string& path) {
    m_model.SetFileName(path);
}

void PropertiesWnd::SetWriteHandler(std::function<void()> handler) {
    m_onWrite = std::move(handler);
    m_wndToolBar->EnableTool(kToolWriteParameters, static_cast<bool>(m_onWrite));
}
