// One edit and one combo of each settings tab of the program's ribbon, typed
// or picked as the user does, put their setting's exact frame on the
// simulator's line through the real serial port; an older controller is sent
// its own commands.
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <string>

#include "app/commandids.h"
#include "gui/programonline.h"
#include "link/ctrlframe.h"
#include "link/liveimage.h"
#include "support/livestream.h"
#include "support/settingbench.h"
#include "wx/ribbonshell.h"

namespace {

using namespace std::chrono_literals;
using settingbench::EncoderFrame;
using settingbench::LongFrame;

// The controller's parameter words as the simulator reports them.
LiveWordImage SettingsImage() {
    LiveWordImage w = RunningMotorImage(RunningMotor{});
    w[6] = 0x0512;    // AntiTheftPulse and 485Protocol; morse 0x05
    w[11] = 0x0301;   // brake, slow-down, PC13, park
    w[26] = 0x2345;   // follow, throttle response, speed pulses, gear
    w[33] = 0x0001;   // enable switches
    w[105] = 0x1234;  // function pins
    w[124] = 0x0101;  // function word
    w[188] = 0x3285;  // seat delay, release, CAN baud
    w[203] = 0x0520;  // CAN delay, HBarLossAlm, LongRE, Temp70, HighLow
    return w;
}

struct Entry {
    const char* name;
    int id;
    std::string text;  // typed into an edit; empty: pick `item` of a combo
    int item;
    Bytes frame;
};

class SettingTabsOnTheLine : public ProgramOnTheLine {
  protected:
    // The controller reports its whole parameter set and the ribbon shows it.
    void ReportSettings(const LiveWordImage& image) {
        ASSERT_GT(SendUntil(LiveBlockCycle(image),
                            [&] {
                                CKestroView& view = core->View();
                                return core->Frame().m_bCrcProtocol == 1 && WordReceived(203) &&
                                       view.ShownCopy(ID_COMBOTHROTTLEALARM) == (image[203] >> 8) &&
                                       view.ShownCopy(ID_COMBOBOOSTPIN2) == image[105];
                            }),
                  0);
    }

    // Enter in an edit, or an item picked from a combo's list.
    void Use(const Entry& e) {
        wxWindow* control = window->RibbonWindow().ControlWindow(e.id);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsEnabled()) << "no command binds the control";
        if (e.text.empty()) {
            auto* combo = dynamic_cast<wxComboBox*>(control);
            ASSERT_NE(combo, nullptr);
            combo->SetSelection(e.item);
            wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
            picked.SetEventObject(combo);
            picked.SetInt(e.item);
            combo->GetEventHandler()->ProcessEvent(picked);
            return;
        }
        auto* edit = dynamic_cast<wxTextCtrl*>(control);
        ASSERT_NE(edit, nullptr);
        edit->SelectAll();
        edit->WriteText(wxString::FromUTF8(e.text));
        wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
        enter.SetEventObject(edit);
        enter.SetString(edit->GetValue());
        edit->GetEventHandler()->ProcessEvent(enter);
    }

    void ExpectEachOnTheLine(const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(e.name);
            ASSERT_FALSE(e.frame.empty());
            const size_t from = sim.Received().size();
            Use(e);
            EXPECT_TRUE(RunUntil(
                [&] {
                    const auto sent = FramesSince(sim, from);
                    return std::find(sent.begin(), sent.end(), e.frame) != sent.end();
                },
                10s))
                << "expected " << HexText(e.frame) << "; on the line: " << HexText(sim.Received());
        }
    }
};

TEST_F(SettingTabsOnTheLine, OneEditAndOneComboOfEachTabPutTheirFramesOnTheLine) {
    const LiveWordImage image = SettingsImage();
    ReportSettings(image);
    ExpectEachOnTheLine({
        // Special function, protection, regeneration.
        {"StopBackCurr", ID_EDIT_STOPBACKCURR, "10", 0,
         EncoderFrame(1, [](CMainFrame& f) { return f.SetStopBackCurr(10); })},
        {"Gear ButtonHigh", ID_GEAR, "", 4, LongFrame(26, (image[26] & 0x1FFF) | 0xE000)},
        // Gains and speedometer.
        {"SpeedPulse", ID_EDIT_PULSENUM, "20", 0, LongFrame(26, (image[26] & 0xE0FF) | (20 << 8))},
        {"MonitorWay Analog", ID_COMBO_ANALOGMETER1, "", 1,
         EncoderFrame(1, [](CMainFrame& f) { return f.SetFunctionWord(0x8101); })},
        // Protection.
        {"SeatDelay", ID_EDIT_ZUOTONGTIME, "7", 0,
         LongFrame(188, (image[188] & 0xFF1F) | (7 << 5))},
        {"HBarLossAlm Valid", ID_COMBOTHROTTLEALARM, "", 1, LongFrame(203, image[203] | 0x8000)},
        // Function.
        {"Morse", ID_EDIT_MORSE, "1011", 0, LongFrame(6, (image[6] & 0x00FF) | 0x0B00)},
        {"BOOST pin PIN2", ID_COMBOBOOSTPIN2, "", 1,
         LongFrame(105, (image[105] & 0x0FFF) | 0xA000)},
        // Product options.
        {"SeatEN", ID_EDIT_SEATEN, "1", 0, LongFrame(33, image[33] | 0x0002)},
        {"ComShare DriveSh", ID_COMBO_OLCP, "", 2, LongFrame(26, (image[26] & 0xFF3F) | 0x80)},
        // Monitor.
        {"CANDelay", ID_EDITNOCANCNT, "499", 0, LongFrame(203, (image[203] & 0xFF00) | 249)},
        {"CANBaud 500K", ID_COMBO_CANBAUD, "", 1, LongFrame(188, (image[188] & 0xF0FF) | 0x0400)},
        // Count.
        {"CustomMaxLineCurr", ID_EDITCUSTOMLINECURR, "100", 0, LongFrame(38, 400)},
    });
}

TEST_F(SettingTabsOnTheLine, AnOlderControllerIsSentItsOwnCommands) {
    Announce(MakeLegacyFrame(kLegacyLiveStatusType, {}));
    ASSERT_EQ(core->Frame().m_bCrcProtocol, 0);
    ExpectEachOnTheLine({
        {"Gear ButtonHigh", ID_GEAR, "", 4,
         EncoderFrame(0, [](CMainFrame& f) { return f.SetGear(7); })},
        {"Park SlowDownPark", ID_COMBO_PARK, "", 3,
         EncoderFrame(0, [](CMainFrame& f) { return f.SetPark(1); })},
        {"Morse", ID_EDIT_MORSE, "101", 0,
         EncoderFrame(0, [](CMainFrame& f) { return f.SetMorse(5); })},
        {"TorqueCoeff", ID_EDITTORQUECOEFF, "100", 0,
         EncoderFrame(0, [](CMainFrame& f) { return f.SetTorqueCoeff(100); })},
    });
}

}  // namespace
