// Typing a setting into a ribbon edit of the program's window and pressing
// Enter puts the setting's frame on the line, through the real serial port,
// in the dialect the controller speaks; a value the command refuses sends
// nothing at all.
#include <wx/textctrl.h>

#include <string>

#include "app/commandids.h"
#include "gui/programonline.h"
#include "link/ctrlframe.h"
#include "wx/ribbonshell.h"
#include "wx/ribbonspin.h"

namespace {

using namespace std::chrono_literals;

// Frames a controller that is only polled never provokes.
bool IsPollOrRequest(const Bytes& frame) {
    static const Bytes request = HexBytes("AA 13 EC 07 01 F1 A2 5D");
    if (frame == request)
        return true;
    return !frame.empty() &&
           std::all_of(frame.begin(), frame.end(), [](uint8_t b) { return b == 0xF0; });
}

class SettingsOnTheLine : public ProgramOnTheLine {
  protected:
    // Types the text into the edit over what it shows, as the keyboard does
    // (each change raises the edit's text event), and presses Enter, or
    // leaves the edit instead.
    enum class Then { Enter, Leave };
    void Type(int id, const std::string& text, Then then = Then::Enter) {
        wxWindow* control = window->RibbonWindow().ControlWindow(id);
        ASSERT_NE(control, nullptr);
        auto* edit = dynamic_cast<wxTextCtrl*>(control);
        if (auto* spin = dynamic_cast<RibbonSpinEdit*>(control))
            edit = spin->Edit();
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->IsEnabled()) << "no command binds the edit";
        edit->SelectAll();
        edit->WriteText(wxString::FromUTF8(text));
        if (then == Then::Enter) {
            wxCommandEvent enter(wxEVT_TEXT_ENTER, edit->GetId());
            enter.SetEventObject(edit);
            enter.SetString(edit->GetValue());
            edit->GetEventHandler()->ProcessEvent(enter);
        } else {
            wxFocusEvent leave(wxEVT_KILL_FOCUS, edit->GetId());
            leave.SetEventObject(edit);
            edit->GetEventHandler()->ProcessEvent(leave);
        }
        RunUntil([] { return false; }, 300ms);
    }

    // What the program sent since `from`, but for its polls and requests.
    std::vector<Bytes> SettingFramesSince(size_t from) {
        std::vector<Bytes> frames;
        for (const Bytes& f : FramesSince(sim, from))
            if (!IsPollOrRequest(f))
                frames.push_back(f);
        return frames;
    }
};

TEST_F(SettingsOnTheLine, ATypedSettingReachesTheControllerInItsDialect) {
    struct Case {
        const char* name;
        Bytes announce;  // a frame that tells the program the controller's dialect
        int id;
        const char* text;
        const char* frame;
        Then then = Then::Enter;
    } cases[] = {
        // A whole word of its own, merged and sent by the command.
        {"newer dialect, speed limit", MakeCrcFrame(3, {}), ID_EDIT_SPEEDLIMITRPM, "3000",
         "AA C6 6C 6C B8 0B 6E 67"},
        // Through the setting's encoder, in each dialect.
        {"newer dialect, pole pairs", MakeCrcFrame(3, {}), ID_EDIT_POLE_PAIRS, "4",
         "AA C6 14 14 04 00 C7 D9"},
        {"older dialect, pole pairs", MakeLegacyFrame(kLegacyLiveStatusType, {}),
         ID_EDIT_POLE_PAIRS, "4", "AA 12 ED 01 04 FC AA 55"},
        // Leaving the edit after typing sends as Enter does.
        {"newer dialect, limit point left", MakeCrcFrame(3, {}), ID_EDIT_500RPM, "80",
         "AA C6 88 88 50 50 17 5B", Then::Leave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Announce(c.announce);
        const size_t from = sim.Received().size();
        Type(c.id, c.text, c.then);
        EXPECT_TRUE(RunUntil([&] { return !SettingFramesSince(from).empty(); }, 20s));
        const auto frames = SettingFramesSince(from);
        ASSERT_EQ(frames.size(), 1u) << "on the line: " << HexText(sim.Received());
        EXPECT_EQ(frames[0], HexBytes(c.frame)) << HexText(frames[0]);
    }
}

TEST_F(SettingsOnTheLine, ARefusedValueSendsNothing) {
    Announce(MakeCrcFrame(3, {}));
    const size_t from = sim.Received().size();
    Type(ID_EDIT_SPEEDLIMITRPM, "3000rpmx");  // not a number
    Type(ID_EDIT_500RPM, "300");              // does not fit its byte
    Type(ID_SPIN_FAIF, "70000");              // does not fit its word
    RunUntil([] { return false; }, 1s);
    EXPECT_TRUE(SettingFramesSince(from).empty()) << "on the line: " << HexText(sim.Received());
}

}  // namespace
