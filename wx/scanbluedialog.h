#pragma once
// The Bluetooth module dialog as a wx window: ten rows of found devices, each
// with its "Connect" button, and "Scan Bluetooth", "Reset Bluetooth" and "OK".
// Every button goes to the CScanBlue it shows.
#include "link/scanblue.h"

class wxWindow;

class WxScanBlueDialog : public IScanBlueDialog {
  public:
    explicit WxScanBlueDialog(wxWindow* parent) : m_parent(parent) {}
    void DoModal(CScanBlue& dialog) override;

  private:
    wxWindow* m_parent;
};
