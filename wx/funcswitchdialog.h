#pragma once
// The function-switch dialog as a wx window, laid out as its template places
// the controls (dialog units): 72 check boxes in four columns, nine number
// fields with their labels, "刷新" (reads the controller's set again) and
// "取消" (closes). Control ids are the template's, so tests can find them.
#include "dialogs/functionswitch.h"

class wxWindow;

class WxFuncSwitchDialog : public IFuncSwitchDialog {
  public:
    explicit WxFuncSwitchDialog(wxWindow* parent) : m_parent(parent) {}
    void DoModal(CFuncTionSwitch& dialog) override;

  private:
    wxWindow* m_parent;
};
