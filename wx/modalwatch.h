#pragma once
// Keeps track of the modal dialogs open, innermost last, so that a terminate
// request can end them before the main window closes (closing the window
// under a running dialog would pull its parent away).
//
// Under the GUI test switch (KESTRO_TEST_SCREENSHOT set) it also reports them
// on stdout, one line each: "dialog <title>" once a dialog's own loop runs,
// and "message <text>" for a message box, which is then answered at once with
// its default button instead of waiting for a click.
#include <wx/modalhook.h>

#include <vector>

// The title the desktop gives its page-setup dialog.
constexpr const char* kPageSetupTitle = "Page Setup";

class ModalWatch : public wxModalDialogHook {
  public:
    explicit ModalWatch(bool testSwitch) : m_testSwitch(testSwitch) {}

    // The innermost modal dialog still open, or nullptr.
    wxDialog* Innermost() const { return m_open.empty() ? nullptr : m_open.back(); }

  protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

  private:
    bool m_testSwitch;
    std::vector<wxDialog*> m_open;
};
