// The Bluetooth module dialog: the module's commands byte for byte, rows from
// the module's search answers arriving through the receiver while the dialog
// is open, and what the rows hold after Reset, OK, Connect and Esc.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "link/scanblue.h"
#include "support/receiverfixture.h"
#include "support/recordingsink.h"

namespace {

constexpr int ID_BUTTON_SCAN = 33263;  // "Bluetooth"
// The address as it stands both in the fed search lines and in the row text built by Line.
const std::string kAddress = "0011:22:AABB";

// Copies the characters without a terminating zero, so a stray byte at the end of a sent command
// fails the comparison.
Bytes Ascii(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The dialog window as the user drives it: its ten edits show the rows at
// opening and whenever the rows change while it is open; `script` plays the
// user's clicks and typing and ends the dialog.
class ScriptedScanDialog : public IScanBlueDialog {
  public:
    // Stands in for the modal loop: it returns only when the script is done. The rows are copied
    // before the script runs, so the script sees what a user sees at opening.
    void DoModal(CScanBlue& dialog) override {
        ++openings;
        edits = dialog.m_strDevice;
        dialog.m_onRowsChanged = [&] { edits = dialog.m_strDevice; };
        // Without a script the window closes at once.
        if (script)
            script(dialog, *this);
        // The callback must not outlive the window: left in place, it would go on changing the
        // edits after closing, and it holds a reference to this call's parameter.
        dialog.m_onRowsChanged = nullptr;
    }
    // What OK does: the edits become the rows.
    void PressOk(CScanBlue& dialog) { dialog.OnBnClickedOk(edits); }
    // What a Connect button does when enabled: send, then end with OK.
    bool PressConnect(CScanBlue& dialog, int row) {
        // A refused row sends nothing and leaves the dialog open, so OK must not follow.
        if (!dialog.OnConnectRow(row))
            return false;
        PressOk(dialog);
        return true;
    }

    std::function<void(CScanBlue&, ScriptedScanDialog&)> script;
    // A separate copy of the rows, as in a real window: typing here reaches the rows only through
    // OK.
    std::array<std::string, kScanRowCount> edits;
    int openings = 0;
};

// Puts the scripted window and a recording sink in place of the real dialog and link, while the
// search answers still come in through the receiver.
class BluetoothDialog : public ReceiverTest {
  protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        frame.SetTxSink(&sink);
        view.m_pScanBlueDialog = &window;
    }
    CScanBlue& Rows() { return *view.m_ctrl.m_pScanBlue; }
    // Runs the ribbon command and returns after the script has ended the dialog. Checks placed
    // after Open therefore see the rows as the dialog left them.
    void Open() { ASSERT_TRUE(view.m_commands.Run(ID_BUTTON_SCAN)); }
    std::string Row(int k) { return Rows().m_strDevice[k]; }
    // The row text expected for a line from FeedLine. The " -031" belongs to the byte 0xE0 fed
    // there, so the two helpers must change together.
    std::string Line(char digit, const char* name) {
        return std::string(1, digit) + ":" + kAddress + ":" + name + " -031";
    }
    void FeedLine(char digit, const char* name) { Feed(MakeScanLine(digit, kAddress, name, 0xE0)); }

    RecordingSink sink;
    ScriptedScanDialog window;
};

TEST_F(BluetoothDialog, ModuleCommandsGoOutExactlyWithNoLineEnd) {
    window.script = [&](CScanBlue& d, ScriptedScanDialog& w) {
        d.OnScanBluetooth();
        FeedLine('3', "KESTRO01");
        d.OnResetBluetooth();
        // Reset emptied the rows, and Connect is refused on an empty row, so the device has to
        // answer again first.
        FeedLine('3', "KESTRO01");
        w.PressConnect(d, 3);
    };
    Open();
    ASSERT_EQ(sink.blocks.size(), 3u);
    // Written as raw bytes, so this check does not lean on the Ascii helper.
    EXPECT_EQ(sink.blocks[0], (Bytes{0x41, 0x54, 0x2B, 0x49, 0x4E, 0x51}));
    EXPECT_EQ(sink.blocks[1], Ascii("AT+RESET"));
    EXPECT_EQ(sink.blocks[2], Ascii("AT+CONN=3"));
}

TEST_F(BluetoothDialog, EachCommandRestartsTheReceiver) {
    window.script = [&](CScanBlue& d, ScriptedScanDialog& w) {
        Feed({0xAA, 0x83, 0x01});  // a frame cut short
        // Proves the receiver really is in the middle of a frame; otherwise the zero expected
        // after the command would prove nothing.
        ASSERT_NE(frame.m_nRxState, 0);
        d.OnScanBluetooth();
        EXPECT_EQ(frame.m_nRxState, 0);
        w.PressOk(d);
    };
    Open();
}

TEST_F(BluetoothDialog, SearchAnswersFillTheRowsOnScreen) {
    // Fed while the dialog is closed: the receiver stores rows whether or not a window is open.
    FeedLine('5', "OLDONE01");  // from an earlier search
    window.script = [&](CScanBlue& d, ScriptedScanDialog& w) {
        EXPECT_EQ(w.edits[5], Line('5', "OLDONE01")) << "the stored rows show at opening";
        d.OnScanBluetooth();
        EXPECT_EQ(w.edits[5], "") << "a new search starts from empty rows";
        FeedLine('0', "KESTRO01");
        FeedLine('9', "KESTRO09");
        EXPECT_EQ(w.edits[0], Line('0', "KESTRO01"));
        EXPECT_EQ(w.edits[9], Line('9', "KESTRO09"));
        w.PressOk(d);
    };
    Open();
    EXPECT_EQ(Row(0), Line('0', "KESTRO01"));
    // OK writes all ten edits back, so this row stays empty only because the search had emptied
    // its edit too.
    EXPECT_EQ(Row(5), "");
    EXPECT_EQ(Row(9), Line('9', "KESTRO09"));
    EXPECT_EQ(Rows().m_bShown, 0);
}

TEST_F(BluetoothDialog, ResetThenOkLeavesTheRowsEmpty) {
    FeedLine('2', "KESTRO02");
    window.script = [&](CScanBlue& d, ScriptedScanDialog& w) {
        d.OnResetBluetooth();
        // If the edit still held the old line, the OK below would write it back into the emptied
        // row.
        EXPECT_EQ(w.edits[2], "") << "the emptied rows show at once";
        w.PressOk(d);
    };
    Open();
    for (int k = 0; k < kScanRowCount; ++k) EXPECT_EQ(Row(k), "") << k;
}

TEST_F(BluetoothDialog, ConnectIsOfferedOnlyOnRowsWithADevice) {
    FeedLine('4', "KESTRO04");
    window.script = [&](CScanBlue& d, ScriptedScanDialog& w) {
        EXPECT_TRUE(d.CanConnect(4));
        // Empty rows and indices outside 0..9 are refused alike, so an index needs no check by the
        // caller.
        for (int k : {0, 3, 5, 9, -1, 10, 48}) EXPECT_FALSE(d.CanConnect(k)) << k;
        EXPECT_FALSE(w.PressConnect(d, 3)) << "an empty row sends nothing";
        EXPECT_FALSE(w.PressConnect(d, 48)) << "no row digit past 9";
        EXPECT_TRUE(sink.blocks.empty());
        EXPECT_EQ(d.m_bShown, 1) << "the dialog stays open";
        EXPECT_TRUE(w.PressConnect(d, 4));
    };
    Open();
    ASSERT_EQ(sink.blocks.size(), 1u);
    EXPECT_EQ(sink.blocks[0], Ascii("AT+CONN=4"));
}

TEST_F(BluetoothDialog, OkKeepsWhatTheUserTypedInTheRows) {
    window.script = [&](CScanBlue& d, ScriptedScanDialog& w) {
        w.edits[1] = "typed note";
        // The script fills the edit directly, with no limit on typing, so the cut to 40 characters
        // has to happen on the way through OK.
        w.edits[2] = std::string(60, 'z');
        w.PressOk(d);
    };
    Open();
    EXPECT_EQ(Row(1), "typed note");
    EXPECT_EQ(Row(2), std::string(kScanEditMaxText, 'z')) << "an edit takes 40 characters";
}

TEST_F(BluetoothDialog, AfterEscAnswerIsStoredButNotShownUntilReopened) {
    window.script = [&](CScanBlue& d, ScriptedScanDialog&) { d.OnCancel(); };
    Open();
    EXPECT_EQ(Rows().m_bShown, 0);

    int refreshes = 0;
    // Set by hand, because DoModal removed the window's own callback. A call while the dialog is
    // hidden would raise the count.
    Rows().m_onRowsChanged = [&] { ++refreshes; };
    FeedLine('6', "KESTRO06");
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(Row(6), Line('6', "KESTRO06"));

    std::string shown;
    window.script = [&](CScanBlue& d, ScriptedScanDialog& w) {
        shown = w.edits[6];
        d.OnCancel();
    };
    Open();
    EXPECT_EQ(shown, Line('6', "KESTRO06"));
    EXPECT_EQ(window.openings, 2);
}

TEST_F(BluetoothDialog, HiddenWhicheverWayTheDialogEnds) {
    // Neither OnBnClickedOk nor OnCancel runs, so the shown flag has to be cleared by the code
    // that opened the dialog.
    window.script = [](CScanBlue&, ScriptedScanDialog&) {};  // closed without a handler
    Open();
    EXPECT_EQ(Rows().m_bShown, 0);
    EXPECT_EQ(Rows().m_pOwnerFrame, &frame);
}

}  // namespace
