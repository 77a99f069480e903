// The login as the user runs it: the "login" button's command, the password
// typed into the dialog, and the controller's access reports arriving through
// the receiver in either dialect. A "Save permitted" the controller reported
// before the login says nothing about it; only a report after it shows
// "Login OK".
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "commands/password.h"
#include "support/fakeribbon.h"
#include "support/fieldreader.h"
#include "support/portsink.h"

namespace {

using fieldreader::IdOf;

const std::string kThirty = "0123456789abcdefghijABCDEFGHIJ";

class TypesThePassword : public IPasswordDialog {
  public:
    void DoModal(Password& dialog) override { dialog.OnOK(kThirty); }
};

// The controller's reports of its access state, as each dialect carries them.
struct Dialect {
    const char* name;
    std::function<Bytes(bool savePermitted)> report;
};

// Newer: word 188 bits 12..13 in the block at 184.
Bytes CrcAccessReport(bool savePermitted) {
    const uint16_t w188 = savePermitted ? 0x2000 : 0x1000;
    return MakeCrcFrame(IdOf(184), {0, 0, 0, 0, w188, 0});
}
// Older: the live-status frame; b5 bits 2 or 3 say the operation password is entered.
Bytes LegacyAccessReport(bool savePermitted) {
    std::array<uint8_t, 12> data{};
    data[5 - 2] = savePermitted ? 0x04 : 0x00;
    return MakeLegacyFrame(0, data);
}

const Dialect kDialects[] = {{"newer", CrcAccessReport}, {"older", LegacyAccessReport}};

class LoginAsClicked : public ::testing::Test, private FreshProcessState {
  protected:
    void SetUp() override {
        frame.m_pView = &view;
        frame.m_bInitPending = 0;
        frame.m_bPortOpen = 1;
        frame.m_bCommOn = 1;
        frame.m_pRibbon = &ribbon;
        view.m_pPasswordDialog = &dialog;
    }
    void Report(const Dialect& d, bool savePermitted) {
        for (uint8_t b : d.report(savePermitted)) ASSERT_EQ(view.OnRxByte(b, 3), 0);
    }
    void ClickLogin() { ASSERT_TRUE(view.m_commands.Run(ID_BUTTON_PASSWORD2)); }
    // Refresh cycles of the scheduler, 200 ms each.
    void Cycles(int count) {
        for (int i = 0; i < 5 * count; ++i) view.OnTimer(IDT_VIEW_REFRESH);
    }
    std::vector<std::string> Notices() {
        std::vector<std::string> texts;
        std::string text;
        while (view.m_notices.Take(text)) texts.push_back(text);
        return texts;
    }

    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    PortRecordingSink line{frame};
    TypesThePassword dialog;
};

using Notes = std::vector<std::string>;

TEST_F(LoginAsClicked, AStaleSavePermittedNeverShowsLoginOk) {
    for (const Dialect& d : kDialects) {
        SCOPED_TRACE(d.name);
        view.m_nLoginWait = 0;
        Report(d, true);
        ASSERT_EQ(view.m_ctrl.m_nAccessState, 2);
        line.blocks.clear();
        ClickLogin();
        ASSERT_EQ(line.blocks.size(), 1u);
        EXPECT_EQ(line.blocks[0].size(), 36u) << "the login frame";
        Cycles(20);
        EXPECT_EQ(Notices(), Notes{}) << "no report since the login frame";
        EXPECT_GT(view.m_nLoginWait, 0);
        Report(d, true);  // the controller answers the login
        Cycles(1);
        EXPECT_EQ(Notices(), Notes{"Login OK"});
        EXPECT_EQ(view.m_nLoginWait, 0);
    }
}

TEST_F(LoginAsClicked, AReportBeforeASecondLoginDoesNotAnswerIt) {
    for (const Dialect& d : kDialects) {
        SCOPED_TRACE(d.name);
        view.m_nLoginWait = 0;
        Report(d, false);
        ClickLogin();
        Report(d, true);  // arrives before the scheduler has looked
        ClickLogin();     // a second login restarts the wait
        Cycles(20);
        EXPECT_EQ(Notices(), Notes{});
        Report(d, true);
        Cycles(1);
        EXPECT_EQ(Notices(), Notes{"Login OK"});
    }
}

TEST_F(LoginAsClicked, AProtectedControllerEndsTheWaitWithLoginFailed) {
    for (const Dialect& d : kDialects) {
        SCOPED_TRACE(d.name);
        view.m_nLoginWait = 0;
        Report(d, true);
        ClickLogin();
        Notes shown;
        for (int cycle = 0; cycle < 110; ++cycle) {
            Report(d, false);
            Cycles(1);
            for (const std::string& t : Notices()) shown.push_back(t);
        }
        EXPECT_EQ(shown, Notes{"Login Failed"});
    }
}

}  // namespace
