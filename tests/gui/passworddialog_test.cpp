// The login dialog hands the typed password to the core, 8-bit, and nothing
// when it is cancelled.
#include "wx/passworddialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>

namespace {

template <typename T>
T* FindChild(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// Once the modal dialog runs: act on it as the user would.
void WhenDialogOpens(std::function<void(wxDialog&, wxTextCtrl&)> act) {
    wxTheApp->CallAfter([act] {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(top);
            if (!dialog || !dialog->IsModal())
                continue;
            wxTextCtrl* edit = FindChild<wxTextCtrl>(dialog);
            ASSERT_NE(edit, nullptr);
            act(*dialog, *edit);
            return;
        }
        ADD_FAILURE() << "no modal dialog";
    });
}

TEST(PasswordDialog, OkTakesTheTypedCharacters) {
    WxPasswordDialog shown(nullptr);
    Password password;
    WhenDialogOpens([](wxDialog& dialog, wxTextCtrl& edit) {
        EXPECT_EQ(dialog.GetTitle(), "PASSWORD");
        EXPECT_TRUE(edit.HasFlag(wxTE_PASSWORD));
        edit.ChangeValue("0123456789abcdefghijABCDEFGHIJ");
        dialog.EndModal(wxID_OK);
    });
    shown.DoModal(password);
    EXPECT_EQ(password.m_bConfirmed, 1);
    EXPECT_EQ(password.m_strPassword, "0123456789abcdefghijABCDEFGHIJ");
}

TEST(PasswordDialog, CancelLeavesTheLoginUntouched) {
    WxPasswordDialog shown(nullptr);
    Password password;
    WhenDialogOpens([](wxDialog& dialog, wxTextCtrl& edit) {
        edit.ChangeValue("secret");
        dialog.EndModal(wxID_CANCEL);
    });
    shown.DoModal(password);
    EXPECT_EQ(password.m_bConfirmed, 0);
    EXPECT_TRUE(password.m_strPassword.empty());
}

TEST(PasswordDialog, ADoubleByteCharacterCountsTwice) {
    WxPasswordDialog shown(nullptr);
    Password password;
    WhenDialogOpens([](wxDialog& dialog, wxTextCtrl& edit) {
        edit.ChangeValue(L"\u5BC6\u7801");  // two characters, four bytes in GBK
        dialog.EndModal(wxID_OK);
    });
    shown.DoModal(password);
    EXPECT_EQ(password.m_strPassword, "\xC3\xDC\xC2\xEB");
}

TEST(PasswordDialog, TheViewTimerKeepsTickingWhileItIsOpen) {
    // The scheduler polls and repaints while the user types: a 40 ms timer
    // fires inside the dialog's own event loop.
    int ticks = 0;
    wxTimer view;
    view.Bind(wxEVT_TIMER, [&ticks](wxTimerEvent&) { ++ticks; });
    view.Start(40);
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
    });
    closer.StartOnce(600);
    WxPasswordDialog shown(nullptr);
    Password password;
    shown.DoModal(password);
    view.Stop();
    EXPECT_GE(ticks, 3);  // 15 expected; a busy machine gets fewer
}

}  // namespace
