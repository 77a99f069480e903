// "TorqueCoeff" stands twice on the ribbon (Monitor / SpeedoMeter and
// Product2 / Coeff), one command for both. Typed in either place, that
// place's number reaches the simulator's line through the real serial port,
// and what the controller reports shows in both places.
#include <wx/textctrl.h>

#include <string>

#include "app/commandids.h"
#include "gui/programonline.h"
#include "link/liveimage.h"
#include "support/livestream.h"
#include "support/settingbench.h"
#include "wx/ribbonshell.h"

namespace {

using namespace std::chrono_literals;
using settingbench::LongFrame;

// One index serves both directions: Report stores the reported number at this word of the live
// image, and LongFrame addresses the same word in the command expected on the line.
constexpr int kTorqueCoeffWord = 195;
constexpr size_t kSpeedoMeterPlace = 0;
constexpr size_t kProduct2Place = 1;

class TorqueCoeffOnTheLine : public ProgramOnTheLine {
  protected:
    wxTextCtrl* Edit(size_t place) {
        return dynamic_cast<wxTextCtrl*>(
            window->RibbonWindow().ControlWindow(ID_EDITTORQUECOEFF, place));
    }
    bool BothShow(const char* text) {
        return Edit(kSpeedoMeterPlace)->GetValue() == text &&
               Edit(kProduct2Place)->GetValue() == text;
    }
    // Starts from a running motor's image and replaces the one word, so both fields must take the
    // number from the live cycle. The wait also requires m_bCrcProtocol to be 1, because the
    // commands checked afterwards are long frames.
    void Report(int coeff) {
        LiveWordImage image = RunningMotorImage(RunningMotor{});
        image[kTorqueCoeffWord] = static_cast<uint16_t>(coeff);
        const std::string shown = std::to_string(coeff);
        ASSERT_GT(
            SendUntil(LiveBlockCycle(image),
                      [&] { return core->Frame().m_bCrcProtocol == 1 && BothShow(shown.c_str()); }),
            0)
            << "both places show " << shown;
    }
    // Selecting everything first makes WriteText replace the old number instead of adding to it.
    // The Enter event is processed before this returns.
    void Type(size_t place, const char* text) {
        wxTextCtrl* edit = Edit(place);
        ASSERT_NE(edit, nullptr);
        edit->SelectAll();
        edit->WriteText(text);
        wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
        enter.SetEventObject(edit);
        edit->GetEventHandler()->ProcessEvent(enter);
    }
    // Only frames after offset `from` count, and the match is on the whole frame, so other traffic
    // in between does no harm.
    bool LineCarries(size_t from, const Bytes& frame) {
        return RunUntil(
            [&] {
                const auto sent = FramesSince(sim, from);
                return std::find(sent.begin(), sent.end(), frame) != sent.end();
            },
            10s);
    }
};

TEST_F(TorqueCoeffOnTheLine, EachPlaceSendsItsOwnNumberAndBothShowTheReport) {
    ASSERT_NE(Edit(kProduct2Place), nullptr);
    Report(50);

    size_t from = sim.Received().size();
    // ChangeValue raises no text event, so 77 just sits there; a handler reading the wrong field
    // would send 77 instead of 60.
    Edit(kProduct2Place)->ChangeValue("77");  // the other place holds something else
    Type(kSpeedoMeterPlace, "60");
    EXPECT_TRUE(LineCarries(from, LongFrame(kTorqueCoeffWord, 60))) << HexText(sim.Received());

    from = sim.Received().size();
    Type(kProduct2Place, "70");
    EXPECT_TRUE(LineCarries(from, LongFrame(kTorqueCoeffWord, 70))) << HexText(sim.Received());

    // 80 was typed nowhere, so it can only come from the report.
    Report(80);
}

}  // namespace
