#pragma once
// A view with a ribbon, a status bar and the line recorded, for the setting
// commands' tables: each case types into one control (or picks a combo item)
// and names the exact frame, the shown copy and the text the control then
// holds (the test itself is in tests/unit/setting_commands_test.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/ribbonmodel.h"
#include "app/statusbar.h"
#include "link/framecrc.h"
#include "link/legacylayout.h"
#include "link/liveimage.h"
#include "link/para.h"
#include "link/paracatalogue.h"
#include "link/statetargets.h"
#include "support/decodefixture.h"
#include "support/fakeribbon.h"
#include "support/recordingsink.h"

namespace settingbench {

using Bytes = std::vector<uint8_t>;

constexpr int kOlder = 0;
constexpr int kNewer = 1;
// What a shown copy holds before the command, to tell "left alone" apart.
constexpr double kBefore = -12345;

// The newer dialect's frame for one word, checked with the bitwise CRC.
inline Bytes LongFrame(int word, int value) {
    Bytes b = {0xAA,
               0xC6,
               static_cast<uint8_t>(word),
               static_cast<uint8_t>(word),
               static_cast<uint8_t>(value & 0xFF),
               static_cast<uint8_t>((value >> 8) & 0xFF)};
    const uint16_t crc = CalcFrameCrcBitwise(b.data(), b.size());
    b.push_back(static_cast<uint8_t>(crc & 0xFF));
    b.push_back(static_cast<uint8_t>(crc >> 8));
    return b;
}

struct StatusPane : IStatusBar {
    std::string message;
    void SetPaneText(int id, const std::string& text) override {
        if (id == kStatusPaneMessage)
            message = text;
    }
};

// The controls of the setting commands that the program's other ribbons
// carry (factory fields, motor-temperature calibration), and a stand-in
// edit for the two ids no ribbon carries, so their commands can be issued.
inline const RibbonModel& OtherRibbonControls() {
    static const RibbonModel model = ParseRibbonTable(
        "category \"Factory\"\n"
        "panel \"Factory\"\n"
        "edit 32994 - \"\"\n"
        "edit 33061 ID_EDITCURRDETECTTYPE \"CurrDetectType\"\n"
        "edit 33160 ID_EDITFUNC7 \"FuncModel\"\n"
        "edit 33161 ID_EDITFUNC8 \"ExtCode\"\n"
        "edit 33162 ID_EDITFUNC9 \"CtrlCode\"\n"
        "edit 33103 ID_EDITPRODUCTLINECURR \"FactoryLineCurr\"\n"
        "edit 33104 ID_EDITPRODUCTPHASECURR \"FactoryPhaseCurr\"\n"
        "edit 33188 ID_EDITISMAX \"ISMAX\"\n"
        "edit 33189 ID_EDITPRODMAXVOL \"FactoryMaxVol\"\n"
        "edit 33059 ID_EDITACCDELTAPROTECT \"ISG\"\n"
        "edit 33124 - \"\"\n"
        "panel \"MotorTemp\"\n"
        "button 32829 ID_BUTTON_ADDTEMP \"Coeff+\"\n"
        "button 32832 ID_BUTTON_DECTEMP \"Coeff-\"\n"
        "spin 32782 ID_SPIN_MOTORTEMP \"Coeff\" range=0..255\n",
        "other ribbons", nullptr);
    return model;
}

// The ribbon that carries a control: this program's, else the others'.
inline const RibbonModel& RibbonOf(int id) {
    return MainRibbon().Find(id) ? MainRibbon() : OtherRibbonControls();
}

// A view with a ribbon, a status bar and the line recorded.
struct CommandBench : private FreshProcessState {
    CMainFrame frame;
    CKestroView view{frame};
    FakeRibbon ribbon;
    StatusPane status;
    RecordingSink line;
    CControllerState& c = view.m_ctrl;

    explicit CommandBench(const RibbonModel& model = MainRibbon()) : ribbon(model) {
        frame.m_pRibbon = &ribbon;
        frame.m_pStatusBar = &status;
        frame.SetTxSink(&line);
    }

    // Types text into the control (or picks item "#n" of a combo) and fires it.
    void Enter(int id, const std::string& input) {
        if (!input.empty() && input[0] == '#')
            ribbon.SetSelection(id, std::stoi(input.substr(1)));
        else
            ribbon.SetText(id, input);
        ASSERT_TRUE(view.m_commands.Run(id));
    }
    // A word of the controller's parameter set as the receiver keeps it.
    void ReceivedWord(int word, uint16_t value) {
        g_ParaCtrl.m_wPara[static_cast<size_t>(word)] = value;
        MarkWordReceived(word);
    }
    // A member an older controller reported, as a frame whose layout carries
    // it would have decoded it.
    void ReceivedOlder(std::string_view member, double value, int index = -1) {
        ASSERT_NE(FindStateSetter(member), nullptr) << member;
        bool carried = false;
        for (const LegacyField& f : LegacyFrameLayout()) carried = carried || f.target == member;
        ASSERT_TRUE(carried) << member << " is in no older-dialect frame";
        WriteReportedValue(c, member, index, value);
    }
    // Every member a decoder writes counts as reported, with the value it
    // holds now.
    void ReportEveryMemberAsItStands() {
        auto report = [&](std::string_view member, int index) {
            if (const StateGetter get = FindStateGetter(member))
                WriteReportedValue(c, member, index, get(c, index));
        };
        for (const ParaField& f : ParaWordCatalogue())
            if (!f.target.empty())
                report(f.target, f.targetIndex);
        for (const LegacyField& f : LegacyFrameLayout())
            for (int k = 0; k < f.count && !f.target.empty(); ++k)
                report(f.target, f.targetIndex < 0 ? -1 : f.targetIndex + k);
        for (const char* rule : {"m_nEditexchangephaseline", "m_nGear1", "m_byCombothrottlealarm"})
            report(rule, -1);
    }
    // A received member, decoded as the decoder would, with its word marked received.
    void Received(std::string_view member, double value, int word, int index = -1) {
        ASSERT_NE(FindStateSetter(member), nullptr) << member;
        WriteReportedValue(c, member, index, value);
        MarkWordReceived(word);
    }
};

// The frame an encoder call sends in a dialect, or nothing when it refuses.
inline Bytes EncoderFrame(int crc, const std::function<int(CMainFrame&)>& call) {
    CMainFrame scratch;
    RecordingSink line;
    scratch.SetTxSink(&line);
    scratch.m_bCrcProtocol = crc;
    call(scratch);
    return line.blocks.empty() ? Bytes{} : line.blocks.back();
}

struct Case {
    const char* name;
    int id;
    int crc;
    std::function<void(CommandBench&)> given;
    std::string input;                // edit text, or "#n" for combo item n
    Bytes frame;                      // empty: nothing on the line
    double shown;                     // kBefore: left alone; NaN: cleared so the refresh rewrites
    std::optional<std::string> echo;  // the edit's text afterwards
};

inline void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SettingCommand : public ::testing::TestWithParam<Case> {};

#define ENC(expr) [](CMainFrame& f) { return f.expr; }
inline const double kCleared = std::nan("");

}  // namespace settingbench
