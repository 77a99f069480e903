#pragma once
// The live ribbon: a wxRibbonBar built from a RibbonModel. Commands reach
// their controls through IRibbon by command id. A control stays disabled until
// a handler is bound to its id, as the program has nothing to run for it.
//
// A few ids stand in more than one place ("Save" on four tabs, "TorqueCoeff"
// on two). Each place keeps a window of its own: a command reads the place
// the user acted on, and everything the core writes (texts, picks, labels,
// enabling) reaches every place.
#include <wx/ribbon/bar.h>

#include <deque>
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
    // The window of an edit, combo, spin, label or check box (nullptr for
    // buttons) in the first place its id stands, or in place `place`.
    wxWindow* ControlWindow(int id, size_t place = 0) const;
    // How many places of the ribbon hold the id (0 for an id it does not hold).
    size_t Places(int id) const;
    // The button bar holding the id's button in place `place`, and whether
    // that button is usable.
    wxRibbonButtonBar* ButtonBar(int id, size_t place = 0) const;
    bool IsButtonEnabled(int id, size_t place = 0) const;

  private:
    // One place where an id stands.
    struct Place {
        const RibbonControl* control = nullptr;
        wxWindow* window = nullptr;            // control kinds with a window of their own
        wxStaticText* caption = nullptr;       // the label beside an edit, spin or combo
        wxRibbonButtonBar* buttons = nullptr;  // buttons live in a button bar
        bool buttonEnabled = true;             // as last given to the button bar
        // A list without an edit box: the item picked last, whatever text the
        // core has put over it since (the ribbon's lists keep both).
        int item = -1;
        bool edited = false;  // edit: the user changed it since its command last ran
    };
    struct Entry {
        // A deque, so a place added later leaves the earlier ones where
        // their windows' event handlers find them.
        std::deque<Place> places;
        size_t acting = 0;        // the place whose command runs, else the first
        std::string buttonLabel;  // the text on a button, as last set
        int menuParent = 0;       // sub-item of this menu button
        Handler handler;
        bool wanted = true;  // enable state asked for through Enable

        const RibbonControl* Control() const { return places.front().control; }
        const Place& Acting() const { return places[acting < places.size() ? acting : 0]; }
    };

    // The place a new control of id takes.
    Place& NewPlace(int id, const RibbonControl& control, size_t& index);
    void BuildPanel(wxWindow* panel, const RibbonPanel& model);
    void AddWindowControl(const RibbonControl& c, wxWindow* parent, wxSizer* column);
    // Runs the id's command as the user's act on the control in `place`.
    void Fire(int id, size_t place = 0);
    void FireFromBar(int id, wxRibbonButtonBar* bar);
    // Brings the bar's hovered button in line with where the pointer is.
    void FollowPointer(wxRibbonButtonBar* bar);
    void ApplyEnable(Entry& e);
    void OnDropdown(wxRibbonButtonBarEvent& event, const RibbonControl& c);

    wxRibbonBar* m_bar;
    std::map<int, Entry> m_entries;
};
