#pragma once
// A number edit with up and down arrows, as the ribbon's spin controls are:
// the range bounds the arrows only. The edit shows whatever it is given (a
// controller may report a value beyond the range) and whatever the user
// types; the command that reads it checks the value itself.
#include <wx/panel.h>

#include <functional>

class wxSpinButton;
class wxTextCtrl;

class RibbonSpinEdit : public wxPanel {
  public:
    RibbonSpinEdit(wxWindow* parent, const wxSize& size, int min, int max, const wxString& text);

    // Runs when the user presses Enter in the edit, leaves it after changing
    // it, or steps with an arrow.
    void SetCommand(std::function<void()> command) { m_command = std::move(command); }

    wxString GetTextValue() const;
    // Shows text without running the command.
    void ChangeValue(const wxString& text);
    int GetMin() const;
    int GetMax() const;
    wxTextCtrl* Edit() const { return m_edit; }
    wxSpinButton* Arrows() const { return m_arrows; }

  private:
    // The arrows step from the number shown, brought into the range.
    void SyncArrows();
    void RunCommand();

    wxTextCtrl* m_edit;
    wxSpinButton* m_arrows;
    std::function<void()> m_command;
    bool m_edited = false;  // typed into since the command last ran
};
