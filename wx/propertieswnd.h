#pragma once
// The properties pane: the file-name edit, a toolbar of four buttons (expand
// all, sort, get and write parameters) and a property grid showing the
// CPropertiesGrid model. The core writes the pane through IPropertiesPane;
// the pane passes it on to the model, which tells the grid what changed.
#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

#include "app/propertiesgrid.h"

class wxPGProperty;
class wxPropertyGridManager;
class wxTextCtrl;
class wxToolBar;

// Toolbar command ids.
enum PropertiesTool {
    kToolSortProperties = 151,
    kToolGetParameters = 152,    // "Get Controller Parameters File"
    kToolWriteParameters = 153,  // "Write to Controller"
    kToolExpandAll = 154,
};

class PropertiesWnd : public wxPanel, public IPropertiesPane {
  public:
    PropertiesWnd(wxWindow* parent, wxWindowID id);

    void SetSubItemValue(int group, int subItem, const std::string& text) override;
    void SetSubItemName(int group, int subItem, const std::string& name) override;
    void SetFileName(const std::string& path) override;

    // "Write to Controller" opens the parameter dialog; the button stays
    // disabled until the program gives it something to open.
    void SetWriteHandler(std::function<void()> handler);

    const CPropertiesGrid& Model() const { return m_model; }
    wxPropertyGridManager* Grid() { return m_wndPropList; }
    wxTextCtrl* FileNameEdit() { return m_wndFileName; }
    wxToolBar* ToolBar() { return m_wndToolBar; }
    // The grid's property for a sub-item (tests read names and values there).
    wxPGProperty* SubItem(int group, int subItem) const;

  private:
    void InitParaGrid();
    void SetGridFont();
    void ShowItem(int group, int subItem);
    void ShowLayout();
    void OnTool(wxCommandEvent& event);

    CPropertiesGrid m_model;
    wxPropertyGridManager* m_wndPropList = nullptr;
    wxTextCtrl* m_wndFileName = nullptr;
    wxToolBar* m_wndToolBar = nullptr;
    std::vector<wxPGProperty*> m_categories;
    std::vector<std::vector<wxPGProperty*>> m_items;
    std::function<void()> m_onWrite;
};
