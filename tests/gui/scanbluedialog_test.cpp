// The Bluetooth module dialog window: the rows it shows, the Connect buttons
// it offers, and what its buttons do to the rows.
#include "wx/scanbluedialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>

#include "gui/modaldialog.h"
#include "link/linkframe.h"

namespace {

// Runs the Bluetooth dialog modally over a row model whose link writes into a sink that keeps a
// copy of each block, so a test can read back what a click sent. Each test hands its steps to
// WhenDialogOpens before calling DoModal, because DoModal returns only once the dialog has closed.
// The steps act on the live controls, and the checks after DoModal look at what is left in the
// rows and the sink.
struct RecordingSink : IByteSink {
    bool SendBlock(const uint8_t* data, size_t length) override {
        blocks.emplace_back(data, data + length);
        return true;
    }
    std::vector<std::vector<uint8_t>> blocks;
};

// Edits are numbered from 1036 and Connect buttons from 1046, so row 2 has 1038 and 1048; a row
// above 9 would run into the button ids. The cast gives null when the id belongs to another kind
// of control.
wxTextCtrl* RowEdit(wxDialog& dialog, int row) {
    return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(1036 + row));
}
wxButton* Button(wxDialog& dialog, int id) {
    return dynamic_cast<wxButton*>(dialog.FindWindow(id));
}
// The event is handled before this returns, so the next line of a test can already check its
// effect.
void Click(wxDialog& dialog, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(Button(dialog, id));
    dialog.GetEventHandler()->ProcessEvent(click);
}

class ScanBlueWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        link.SetTxSink(&sink);
        rows.m_pOwnerFrame = &link;
        // Starts at 1 so that the zero expected after DoModal proves that the run cleared it.
        rows.m_bShown = 1;
        rows.m_strDevice[2] = "2:0011:22:AABB:KESTRO02 -031";
    }
    CLinkFrame link;
    RecordingSink sink;
    CScanBlue rows;
    WxScanBlueDialog window{nullptr};
};

TEST_F(ScanBlueWindow, ShowsTheRowsAndOffersConnectOnlyWhereADeviceIs) {
    WhenDialogOpens([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Dialog");
        EXPECT_EQ(RowEdit(dialog, 2)->GetValue(), "2:0011:22:AABB:KESTRO02 -031");
        EXPECT_TRUE(Button(dialog, 1046 + 2)->IsEnabled());
        EXPECT_FALSE(Button(dialog, 1046 + 3)->IsEnabled());
        EXPECT_EQ(Button(dialog, 1056)->GetLabel(), "Scan Bluetooth");
        EXPECT_EQ(Button(dialog, 1057)->GetLabel(), "Reset Bluetooth");
        Click(dialog, 1046 + 2);
    });
    window.DoModal(rows);
    // An assert, since the next line reads the first block.
    ASSERT_EQ(sink.blocks.size(), 1u);
    EXPECT_EQ(std::string(sink.blocks[0].begin(), sink.blocks[0].end()), "AT+CONN=2");
    EXPECT_EQ(rows.m_bShown, 0);
}

TEST_F(ScanBlueWindow, ResetEmptiesTheEditsAtOnceSoOkKeepsThemEmpty) {
    WhenDialogOpens([this](wxDialog& dialog) {
        Click(dialog, 1057);
        EXPECT_EQ(RowEdit(dialog, 2)->GetValue(), "");
        EXPECT_FALSE(Button(dialog, 1046 + 2)->IsEnabled());
        // A search answer arriving now shows in its row.
        rows.StoreRow(7, "7:0011:22:AABB:KESTRO07 -031");
        EXPECT_EQ(RowEdit(dialog, 7)->GetValue(), "7:0011:22:AABB:KESTRO07 -031");
        EXPECT_TRUE(Button(dialog, 1046 + 7)->IsEnabled());
        Click(dialog, wxID_OK);
    });
    window.DoModal(rows);
    EXPECT_EQ(rows.m_strDevice[2], "");
    EXPECT_EQ(rows.m_strDevice[7], "7:0011:22:AABB:KESTRO07 -031");
    EXPECT_EQ(rows.m_bShown, 0);
}

TEST_F(ScanBlueWindow, EscKeepsTheRowsAsTheyWere) {
    WhenDialogOpens([](wxDialog& dialog) {
        // ChangeValue raises no text event, unlike SetValue.
        RowEdit(dialog, 2)->ChangeValue("typed over");
        dialog.EndModal(wxID_CANCEL);
    });
    window.DoModal(rows);
    EXPECT_EQ(rows.m_strDevice[2], "2:0011:22:AABB:KESTRO02 -031");
    EXPECT_EQ(rows.m_bShown, 0);
    EXPECT_FALSE(rows.m_onRowsChanged) << "no refresh of a dialog that is gone";
}

}  // namespace
