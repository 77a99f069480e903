#pragma once
// The firmware update's progress dialog as a wx window: caption "Software
// Update", the file name, "Completed" (the package index), "State", a
// progress bar, "OK" and "Cancel". The update runs on the frame timer while
// it is open; the dialog only shows the members the update's steps change.
#include "link/download.h"

class wxWindow;

class WxDownloadDialog : public IDownloadDialog {
  public:
    explicit WxDownloadDialog(wxWindow* parent) : m_parent(parent) {}
    void DoModal(CDownload& dialog) override;

  private:
    wxWindow* m_parent;
};
