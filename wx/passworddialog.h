#pragma once
// The controller login's dialog as a wx window: caption "PASSWORD", a masked
// edit that takes at most kPasswordMaxChars characters, "OK" and "CANCEL".
#include "commands/password.h"

class wxWindow;

class WxPasswordDialog : public IPasswordDialog {
  public:
    explicit WxPasswordDialog(wxWindow* parent) : m_parent(parent) {}
    void DoModal(Password& dialog) override;

  private:
    wxWindow* m_parent;
};
