#pragma once
// The live ribbon: a wxRibbonBar built from a RibbonModel. Commands reach
// their controls through IRibbon by command id. A control stays disabled until
// a handler is bound to its id, as the program has nothing to run for it.
#include <wx/ribbon/bar.h>

#include <functional>
#include <map>
#include <vector>

#include "app/ribbonmodel.h"

class wxRibbonButtonBar;
class wxRibbonButtonBarEvent;
class wxStaticText;
class wxWindow;

class RibbonShell : public IRibbon {
  public:
    using Handler = std::function<void()>;

    // Builds the pages, panels and controls of model on bar and realizes it.
    RibbonShell(wxRibbonBar* bar, const RibbonModel& model);

    // Runs handler when the control of id is used (button pressed, menu item
    // chosen, Enter in an edit or leaving it after a change, combo item
    // picked, box ticked) and enables the
    // control. Binding again replaces the handler. Returns false for an id the
    // ribbon does not hold.
    bool Bind(int id, Handler handler);
    bool IsBound(int id) const;

    // IRibbon
    bool Has(int id) const override;
    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    int GetSelection(int id) const override;
    void SetSelection(int id, int index) override;
    bool GetCheck(int id) const override;
    void SetCheck(int id, bool checked) override;
    // Enabling takes effect only for a bound control; an unbound one stays disabled.
    void Enable(int id, bool enabled) override;
    // The caption beside an edit, spin or combo, of a check box or label, or
    // on a button.
    void SetLabel(int id, const std::string& label) override;
    std::string GetLabel(int id) const;

    wxRibbonBar* Bar() const { return m_bar; }
    // The window of an edit, combo, spin, label or check box (nullptr for buttons).
    wxWindow* ControlWindow(int id) const;

  private:
    struct Entry {
        const RibbonControl* control = nullptr;
        wxWindow* window = nullptr;            // control kinds with a window of their own
        wxStaticText* caption = nullptr;       // the label beside an edit, spin or combo
        std::string buttonLabel;               // the text on a button, as last set
        wxRibbonButtonBar* buttons = nullptr;  // buttons live in a button bar
        int menuParent = 0;                    // sub-item of this menu button
        Handler handler;
        bool wanted = true;  // enable state asked for through Enable
        // A list without an edit box: the item picked last, whatever text the
        // core has put over it since (the ribbon's lists keep both).
        int item = -1;
        bool edited = false;  // edit: the user changed it since its command last ran
    };

    void BuildPanel(wxWindow* panel, const RibbonPanel& model);
    void AddWindowControl(const RibbonControl& c, wxWindow* parent, wxSizer* column);
    void Fire(int id);
    void ApplyEnable(const Entry& e);
    void OnDropdown(wxRibbonButtonBarEvent& event, const RibbonControl& c);

    wxRibbonBar* m_bar;
    std::map<int, Entry> m_entries;
};
