// The update's progress dialog: it shows what the update's steps change while
// it is open, the update runs on a timer inside its loop, and every way of
// closing it stops the update.
#include "wx/downloaddialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

#include "gui/modaldialog.h"

namespace {

wxString EditText(wxDialog& dialog, int id) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
    return edit ? edit->GetValue() : wxString("<none>");
}

TEST(DownloadDialog, ShowsTheUpdateAsItsStepsChangeIt) {
    WxDownloadDialog shown(nullptr);
    CDownload download;
    download.m_strFileName = "/tmp/fw.hex";
    // A timer plays the frame timer: it moves the update on inside the
    // dialog's loop, then checks the controls and closes the dialog.
    wxTimer timer;
    int ticks = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (++ticks < 3) {
            download.m_nPackage = 12;
            download.m_ctlProgress.SetPos(12);
            download.ShowText("Wait answer");
            return;
        }
        timer.Stop();
        wxDialog* dialog = OpenModalDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetTitle(), "Software Update");
        EXPECT_EQ(EditText(*dialog, 1002), "/tmp/fw.hex");
        EXPECT_EQ(EditText(*dialog, 1004), "12");
        EXPECT_EQ(EditText(*dialog, 1003), "Wait answer");
        auto* gauge = dynamic_cast<wxGauge*>(dialog->FindWindow(1000));
        ASSERT_NE(gauge, nullptr);
        EXPECT_EQ(gauge->GetRange(), 59);
        EXPECT_EQ(gauge->GetValue(), 12);
        EXPECT_EQ(download.m_bRun, 1);
        dialog->EndModal(wxID_OK);
    });
    timer.Start(10);
    shown.DoModal(download);
    EXPECT_EQ(download.m_bRun, 0);
    EXPECT_EQ(download.m_nPackage, 0);
    EXPECT_EQ(download.m_pWindow, nullptr);
}

TEST(DownloadDialog, CancelStopsTheUpdateToo) {
    WxDownloadDialog shown(nullptr);
    CDownload download;
    download.m_nAnswer = 1;
    wxTheApp->CallAfter([] {
        if (wxDialog* dialog = OpenModalDialog())
            dialog->EndModal(wxID_CANCEL);
    });
    shown.DoModal(download);
    EXPECT_EQ(download.m_bRun, 0);
    EXPECT_EQ(download.m_nAnswer, 0);
}

}  // namespace
