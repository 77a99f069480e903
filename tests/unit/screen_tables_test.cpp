// Every row of the screens' tables, one table per screen: each recorder
// trace's channel, pen, start and scale, each status cell's word, bit, text,
// colour and place, each scope and acceleration trace's channel, pen and
// scale. The expected heights are worked out by hand from the screens'
// formulas, for samples chosen so that a trace reading another channel, or
// using another divisor, another offset or the zoom where it should not,
// lands somewhere else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "link/para.h"
#include "support/recordingcanvas.h"

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kCyan{0, 255, 255};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kGold{252, 199, 21};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kNavy{0, 0, 128};

std::string Describe(Rgb c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class ScreenTables : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = g_ParaDoc;
        g_ParaDoc.m_fCurveGain = 2;  // so that a trace that ignores the zoom, or should, shows it
        g_ParaDoc.m_fCurveTimeScale = 1;
        g_ParaDoc.m_nCurveOffset = 0;
        g_ParaDoc.m_abShowCurve.fill(0);
        view.m_ctrl.m_anStatus.fill(0);
    }
    void TearDown() override { g_ParaDoc = saved; }

    template <typename Draw>
    std::vector<drawn::Polyline> Traces(Draw draw) {
        RecordingCanvas canvas;
        draw(canvas);
        return canvas.All<drawn::Polyline>();
    }

    CPara saved;
    CMainFrame frame;
    CKestroView view{frame};
};

// A trace as the tables describe it: its pen, where it starts, and the
// heights of the first sample and of the samples after it.
struct TraceSeen {
    Rgb pen;
    Point start;
    int firstY, laterY;
    bool operator==(const TraceSeen&) const = default;
};

void PrintTo(const TraceSeen& t, std::ostream* os) {
    *os << "pen " << Describe(t.pen) << " from (" << t.start.x << ", " << t.start.y << ") first y "
        << t.firstY << " later y " << t.laterY;
}

// The first point is the start; the next is the first sample, the last the
// later samples.
TraceSeen Seen(const drawn::Polyline& trace) {
    if (trace.points.size() < 3)
        return {trace.colour, {}, -1, -1};
    return {trace.colour, trace.points.front(), trace.points[1].y, trace.points.back().y};
}

// ---- Recorder ----------------------------------------------------------

struct RecorderRow {
    const char* label;
    int flag;     // entry of the shown-channel flags
    int channel;  // history channel
    Rgb pen;
    int startY;
    int first, firstY;  // sample 0 and its height at zoom 2
    int later, laterY;  // samples 1 on and their height
};

// At zoom 2, rated voltage 48 V. In drawing order.
const RecorderRow kRecorderRows[] = {
    // 420 - v * G * 32 / 1000
    {"Speed", 0, 0, kRed, 420, 1000, 356, -500, 452},
    // 260 - v * G * 32 / 600
    {"ACC", 1, 1, kBlue, 260, 600, 196, -300, 292},
    // 260 - v * G * 32 / 1000
    {"Power", 2, 2, kRed, 260, 500, 228, -1000, 324},
    // 260 - (v / 256) * G * 32 / 20
    {"Torque", 3, 3, kCyan, 260, 2560, 228, -1280, 276},
    // 260 - (v / 4) * G * 32 / 100
    {"LineCurr", 4, 4, kBlue, 260, 400, 196, -200, 292},
    // 260 - (v / 10) * G * 32 / 100
    {"PhaseCurr", 5, 5, kBlue, 260, 2000, 132, -1000, 324},
    // 260 - v * 10 / 16, no zoom
    {"Throttle", 6, 6, kMagenta, 260, 160, 160, -32, 280},
    // 260 - v * 32 + 1
    {"Gear", 7, 7, kGreen, 260, 2, 197, -1, 293},
    // 260 - v * 8 - 1
    {"Brake", 8, 8, kGreen, 260, 4, 227, -2, 275},
    // 260 - v * 32 + 2
    {"Direction", 9, 9, kGreen, 260, 1, 230, -2, 326},
    // 260 - (v - 10 * 48) * 160 / 250
    {"LineVol", 10, 10, kBlack, 260, 730, 100, 355, 340},
    // 260 - v * 32 - 2
    {"WorkStat", 11, 11, kGreen, 260, 3, 162, -1, 290},
    // 260 - (v / 10) * 32 / 15
    {"MTPA", 12, 12, kGold, 260, 150, 228, -75, 276},
    {"Weak", 19, 13, kGold, 260, 300, 196, -150, 292},
    // 260 - (v / 16) * G * 32 / 100
    {"id", 13, 16, kBlue, 260, 1600, 196, -800, 292},
    {"iq", 14, 17, kBlue, 260, 800, 228, -1600, 324},
    // 260 - (v * 15 / 512 / 2) * G * 32 / 100
    {"Vd", 20, 14, kBlue, 260, 10240, 164, -5120, 308},
    // 260 - (v * 15 / 512 / 16) * G * 32 / 100
    {"Reg", 23, 22, kBlue, 260, 81920, 164, -40960, 308},
    // 420 - 32 * v, starting from the middle line
    {"Hall", 22, 23, kMagenta, 260, 2, 356, -1, 452},
    {"Vq", 21, 15, kBlue, 260, 5120, 212, -10240, 356},
    {"idout", 15, 18, kBlue, 260, 3200, 132, -400, 276},
    {"iqout", 16, 19, kBlue, 260, 400, 244, -3200, 388},
    {"is", 17, 20, kBlue, 260, 2400, 164, -2400, 356},
    // 260 - v * 32 / 20
    {"Mod", 18, 21, kMagenta, 260, 20, 228, -10, 276},
};

TEST_F(ScreenTables, RecorderRowsDrawTheirChannelInTheirPenAndScale) {
    view.m_ctrl.m_nVoltage = 48;
    for (auto& history : view.m_ctrl.m_anHistory) history.fill(0);
    for (const RecorderRow& row : kRecorderRows) {
        auto& history = view.m_ctrl.m_anHistory[row.channel];
        history.fill(row.later);
        history[0] = row.first;
    }
    auto expected = [](const RecorderRow& row) {
        return TraceSeen{row.pen, {40, row.startY}, row.firstY, row.laterY};
    };
    const auto draw = [&](ICanvas& dc) { view.DrawCurveTraces(dc); };

    // Every channel shown: the rows in their order.
    g_ParaDoc.m_abShowCurve.fill(1);
    const auto all = Traces(draw);
    ASSERT_EQ(all.size(), std::size(kRecorderRows));
    for (size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(kRecorderRows[k].label);
        EXPECT_EQ(Seen(all[k]), expected(kRecorderRows[k]));
    }
    // Each flag alone draws its own row.
    for (const RecorderRow& row : kRecorderRows) {
        SCOPED_TRACE(std::string(row.label) + " alone");
        g_ParaDoc.m_abShowCurve.fill(0);
        g_ParaDoc.m_abShowCurve[row.flag] = 1;
        const auto one = Traces(draw);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(Seen(one[0]), expected(row));
    }
}

// ---- Status table ------------------------------------------------------

struct StatusCellRow {
    int row, column;
    const char* text;
    int word;
    int mask;
    Rgb colour;
};

// Row by row, left to right. The direction cell ("Dir1") shows "Dir0" while
// its bit is clear.
const StatusCellRow kStatusCells[] = {
    {0, 0, "MOSFETCheck", 0, 0x0080, kBlack},  {0, 1, "LowVolRem", 0, 0x0040, kBlue},
    {0, 2, "ThrottleCtrl", 1, 0x8000, kBlack}, {0, 3, "HbarCtrl", 1, 0x4000, kBlue},
    {0, 4, "NavVtrl", 1, 0x2000, kBlack},      {0, 5, "GearCtrl", 1, 0x1000, kBlue},
    {1, 0, "ParkCtrl", 1, 0x0800, kBlack},     {1, 1, "BrakeStop", 2, 0x8000, kBlue},
    {1, 2, "EABS", 2, 0x4000, kBlack},         {1, 3, "Broken", 2, 0x2000, kBlack},
    {1, 4, "ErrStop", 2, 0x0001, kBlack},      {1, 5, "AngleFix", 3, 0x8000, kBlack},
    {2, 0, "Lock Motor", 3, 0x4000, kBlack},   {2, 1, "MotorRun", 3, 0x2000, kBlue},
    {2, 2, "Seat", 3, 0x1000, kBlack},         {2, 3, "CAN", 6, 0x0008, kBlue},
    {2, 4, "FDStat", 3, 0x0200, kBlack},       {2, 5, "HALLErr", 3, 0x0100, kBlue},
    {3, 0, "Dir1", 3, 0x0002, kBlack},         {3, 1, "LitteErr", 4, 0x8000, kBlue},
    {3, 2, "BigErr", 4, 0x4000, kBlack},       {3, 3, "HighSpeed", 4, 0x2000, kBlue},
    {3, 4, "MidSpeed", 4, 0x1000, kBlack},     {3, 5, "SpeedLimit", 4, 0x0800, kBlue},
    {4, 0, "LowVolCtrl", 4, 0x0020, kBlack},   {4, 1, "LowVolOff", 4, 0x0010, kBlue},
    {4, 2, "InvCtrl", 4, 0x0004, kBlue},       {4, 3, "FLASHDir", 4, 0x0001, kBlue},
    {4, 4, "CommEnable", 6, 0x0008, kBlue},    {4, 5, "DeadRgn", 6, 0x0004, kBlue},
    {5, 0, "FLASHNC", 6, 0x0002, kBlue},       {5, 1, "VolFLASH", 6, 0x0001, kBlue},
    {5, 2, "UU-VD", 5, 0x8000, kBlue},         {5, 3, "VU-UD", 5, 0x4000, kBlue},
    {5, 4, "UU-WD", 5, 0x2000, kBlue},         {5, 5, "WU-UD", 5, 0x1000, kBlue},
    {6, 0, "VU-WD", 5, 0x0800, kBlue},         {6, 1, "ZeroEnable", 5, 0x0400, kBlue},
    {6, 2, "ShouldBe", 5, 0x0200, kBlue},      {6, 3, "WPhaseZeroErr", 5, 0x0100, kBlue},
    {6, 4, "WU-VD", 5, 0x0080, kBlue},         {6, 5, "DogWorking", 5, 0x0040, kBlue},
    {7, 0, "VPhaseZeroErr", 5, 0x0020, kBlue}, {7, 1, "SpeedLimit", 5, 0x0010, kBlue},
    {7, 2, "DogDir", 5, 0x0008, kBlack},       {7, 3, "DogOff", 5, 0x0004, kBlack},
    {7, 4, "DofBegin", 5, 0x0002, kBlack},     {7, 5, "BCWorking", 5, 0x0001, kBlack},
    {8, 0, "BlackBox", 4, 0x0400, kBlack},     {8, 1, "DefautD", 4, 0x0200, kBlue},
    {8, 2, "GearDisable", 4, 0x0100, kBlack},  {8, 3, "EABSBegin", 4, 0x0040, kBlue},
    {8, 4, "Weak", 4, 0x0008, kBlue},          {8, 5, "360", 3, 0x0080, kBlue},
    {9, 0, "NeedAL", 3, 0x0040, kBlack},       {9, 1, "AL", 3, 0x0020, kBlue},
    {9, 2, "DataErr", 3, 0x0010, kBlue},       {9, 3, "zNorReched", 6, 0x0080, kBlue},
    {9, 4, "LastRunDir", 3, 0x0004, kBlue},    {9, 5, "P-AB Broken", 6, 0x4000, kBlue},
    {10, 0, "MagnetLoss", 6, 0x1000, kBlue},   {10, 1, "P Broken", 6, 0x0800, kBlue},
    {10, 2, "Z Broken", 6, 0x0400, kBlue},     {10, 3, "AB Broken", 6, 0x0200, kBlue},
    {10, 4, "AngleEror", 6, 0x8000, kBlue},    {10, 5, "Z-AB Broken", 6, 0x2000, kBlue},
};

// A drawn cell as text, colour and the cell it stands in (its left and right
// edges and its bottom), for readable differences.
std::string CellText(const std::string& text, Rgb colour, int left, int right, int bottom) {
    return text + " in " + Describe(colour) + " at x " + std::to_string(left) + ".." +
           std::to_string(right) + " bottom " + std::to_string(bottom);
}

// What the table says the page shows for these status words.
std::vector<std::string> CellsShown(const std::array<int, 7>& status) {
    std::vector<std::string> shown;
    for (const StatusCellRow& cell : kStatusCells) {
        const bool set = (status[cell.word] & cell.mask) != 0;
        const bool direction = std::string(cell.text) == "Dir1";
        if (!set && !direction)
            continue;
        const int left = 50 + 100 * cell.column;
        shown.push_back(
            CellText(set ? cell.text : "Dir0", cell.colour, left, left + 100, 112 + 30 * cell.row));
    }
    return shown;
}

TEST_F(ScreenTables, StatusCellsShowTheirBitInTheirColourAndPlace) {
    ASSERT_EQ(std::size(kStatusCells), 66u);
    auto check = [&](const std::array<int, 7>& status) {
        for (int w = 0; w < 7; ++w) view.m_ctrl.m_anStatus[w] = status[w];
        RecordingCanvas canvas;
        view.DrawStatusFlags(canvas);
        std::vector<std::string> drawn;
        for (const drawn::Text& t : canvas.All<drawn::Text>()) {
            drawn.push_back(CellText(t.text, t.colour, t.rect.left, t.rect.right, t.rect.bottom));
            // Centred in its cell, between the cell's top and bottom.
            EXPECT_EQ(t.align, TextAlign::Centre) << t.text;
            EXPECT_GE(t.rect.top, t.rect.bottom - 30) << t.text;
            EXPECT_LT(t.rect.top, t.rect.bottom) << t.text;
        }
        EXPECT_EQ(drawn, CellsShown(status));
    };
    // Each bit of each word alone, the bits above the low sixteen included.
    for (int word = 0; word < 7; ++word) {
        for (int bit = 0; bit < 20; ++bit) {
            SCOPED_TRACE("word " + std::to_string(word) + " bit " + std::to_string(bit));
            std::array<int, 7> status{};
            status[word] = 1 << bit;
            check(status);
        }
    }
    SCOPED_TRACE("every bit of every word");
    std::array<int, 7> all;
    all.fill(-1);
    check(all);
}

// ---- Scope and acceleration curves --------------------------------------

struct ScopeRow {
    const char* name;
    Rgb pen;
    int firstY, laterY;  // heights of sample 0 and of the samples after it, zoom 2
};

// Sample 0 and the samples after it, per channel.
struct ChannelFill {
    int16_t first, later;
};

void FillCapture(CKestroView& view, const ChannelFill (&fill)[kScopeChannels]) {
    for (int c = 0; c < kScopeChannels; ++c) {
        view.m_ctrl.m_asScope[c].fill(fill[c].later);
        view.m_ctrl.m_asScope[c][0] = fill[c].first;
    }
}

// A scope trace starts at its first sample on the plot's left edge.
struct ScopeSeen {
    Rgb pen;
    Point first;
    int laterY;
    bool operator==(const ScopeSeen&) const = default;
};

void PrintTo(const ScopeSeen& t, std::ostream* os) {
    *os << "pen " << Describe(t.pen) << " first (" << t.first.x << ", " << t.first.y << ") later y "
        << t.laterY;
}

void ExpectTraces(const std::vector<drawn::Polyline>& traces, const std::vector<ScopeRow>& rows) {
    ASSERT_EQ(traces.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k].name);
        ASSERT_GE(traces[k].points.size(), 2u);
        EXPECT_EQ(
            (ScopeSeen{traces[k].colour, traces[k].points.front(), traces[k].points.back().y}),
            (ScopeSeen{rows[k].pen, {40, rows[k].firstY}, rows[k].laterY}));
    }
}

TEST_F(ScreenTables, ScopeTracesDrawTheirChannelInTheirPenAndScale) {
    view.m_bScopeMode = 1;
    // Raw samples: v * G * 320 / 2048 or (v - 1296) * G * 320 / 2592 above 260.
    const ChannelFill fill[kScopeChannels] = {
        {1296, 2268},  // 0
        {1863, 891},   // 1
        {768, -128},   // 2
        {512, -256},   // 3
        {256, -512},   // 4
        {1539, 729},   // 5
    };
    FillCapture(view, fill);
    const std::vector<ScopeRow> rows = {
        {"black, channel 3", kBlack, 100, 340}, {"red, channel 1", kRed, 120, 360},
        {"gold, channel 4", kGold, 180, 420},   {"blue, channel 2", kBlue, 20, 300},
        {"green, channel 5", kGreen, 200, 400}, {"cyan, channel 0", kCyan, 260, 20},
    };
    ExpectTraces(Traces([&](ICanvas& dc) { view.DrawScopeTraces(dc); }), rows);
}

struct AccelerationScales {
    const char* name;
    int highSpeed;
    double maxLineCurrent;
    int redFirstY, blueFirstY, blueLaterY;
};

TEST_F(ScreenTables, AccelerationTracesDrawTheirChannelInTheirPenAndScale) {
    view.m_bScopeMode = 0;
    const ChannelFill fill[kScopeChannels] = {
        {-63, 64},                                                     // 0: half and lowest bit
        {2500, 5000},                                                  // 1: speed
        {1500, 250},                                                   // 2: current
        {125, -125},                                                   // 3
        {125, 375},                                                    // 4
        {0x2040, static_cast<int16_t>(static_cast<uint16_t>(0x8010))}  // 5: two bytes
    };
    FillCapture(view, fill);
    // The speed scale S and the current scale D follow the controller.
    const AccelerationScales scales[] = {
        {"S 10000, D 4000", 0, 600, 260, 180, 380},
        {"S 20000, D 6000", 1, 1200, 340, 260, 393},
        {"S 10000, D 2000", 0, 400, 260, -60, 340},
    };
    for (const AccelerationScales& s : scales) {
        SCOPED_TRACE(s.name);
        view.m_ctrl.m_bHighSpeed = s.highSpeed;
        view.m_ctrl.m_dMaxlinecurr = s.maxLineCurrent;
        const std::vector<ScopeRow> rows = {
            // 260 - (v >> 1) * G * 160 / 256: -63 >> 1 is -32
            {"magenta, channel 0 halved", kMagenta, 300, 220},
            // 260 - v * G * 160 / 250
            {"black, channel 3", kBlack, 100, 420},
            // 420 - v * G * 320 / S
            {"red, channel 1", kRed, s.redFirstY, s.highSpeed ? 260 : 100},
            // 420 - v * G * 160 / 500
            {"gold, channel 4", kGold, 340, 180},
            // 420 - v * G * 320 / D
            {"blue, channel 2", kBlue, s.blueFirstY, s.blueLaterY},
            // 260 - low byte * G * 160 / 128
            {"green, channel 5 low byte", kGreen, 100, 220},
            // 260 - high byte * G * 160 / 256
            {"navy, channel 5 high byte", kNavy, 220, 100},
            // 260 - lowest bit * G * 160 / 5
            {"cyan, channel 0 lowest bit", kCyan, 196, 260},
        };
        ExpectTraces(Traces([&](ICanvas& dc) { view.DrawScopeTraces(dc); }), rows);
    }
}

}  // namespace
