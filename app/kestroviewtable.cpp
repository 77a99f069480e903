// The live value table at the top of every connected page but the
// dashboard: fifteen label and value cells in five column groups.
#include <string>

#include "app/kestroview.h"
#include "app/screentext.h"
#include "app/textfit.h"

namespace {

using namespace screen;

constexpr int kGroups = 5;
constexpr int kRowsPerGroup = 3;
// A label column and a value column of 70 pixels each; five groups fill the 700 pixels between x
// 10 and 710.
constexpr int kGroupWidth = 140;
constexpr int kLabelWidth = 70;
// Six pixels short of the group's right edge, so right-aligned values don't touch the red line.
constexpr int kValueRight = 134;  // from the group's left edge
// Rows start at y 10, 30 and 50, matching the frames, whose coordinates are written out in
// DrawValueTable; change both together.
constexpr int kRowHeight = 20;
constexpr int kTableLeft = 10;
constexpr int kTableTop = 10;

// "给定IS": the commanded stator current.
const char* const kIsCommandLabel =
    "\xE7\xBB\x99\xE5\xAE\x9A"
    "IS";

// The value owns its text, which keeps formatted figures alive until they are drawn; the label
// only points at a string literal.
struct ValueCell {
    const char* label;
    std::string value;
};

}  // namespace

void CKestroView::DrawValueTable(ICanvas& dc) {
    // One unbroken stroke: round the frame of the upper two rows, down the left edge to y 29, then
    // across and back as the double line between them.
    dc.Polyline({{10, 10},
                 {710, 10},
                 {710, 48},
                 {10, 48},
                 {10, 10},
                 {10, 29},
                 {710, 29},
                 {710, 30},
                 {10, 30}},
                kRed);
    dc.Polyline({{10, 50}, {710, 50}, {710, 68}, {10, 68}, {10, 50}}, kRed);
    // Nine inner lines at x 80 to 640; each is drawn in two pieces to leave the gap between y 48
    // and 50 open.
    for (int i = 1; i <= 9; ++i) {
        const int x = 10 + 70 * i;
        dc.Line({x, 10}, {x, 48}, kRed);
        dc.Line({x, 50}, {x, 68}, kRed);
    }

    // Column group by column group, top to bottom.
    const ValueCell cells[kGroups][kRowsPerGroup] = {
        {{"idin", m_ctrl.m_strIdIn},
         {"iqin", m_ctrl.m_strIqIn},
         {"Speed", FormatText("%drpm", DisplayedSpeed())}},
        {{"idout", m_ctrl.m_strIdOut},
         {"iqout", m_ctrl.m_strIqOut},
         {"Voltage", m_ctrl.m_strVoltage}},
        {{"ModRatio", m_ctrl.m_strModRatio},
         {kIsCommandLabel, FormatText("%.1fA", m_ctrl.m_dIsCommand)},
         {"Current", m_ctrl.m_strCurrent}},
        {{"MTPAAngle", m_ctrl.m_strMtpaAngle},
         {"WorkStat", m_ctrl.m_strWorkStat},
         {"A-Phase", m_ctrl.m_strPhaseA}},
        {{"ThrottleVoltage", FormatText("%.2fV", static_cast<double>(m_ctrl.m_fThrottleVoltage))},
         {"BrakeVoltage", FormatText("%.2fV", static_cast<double>(m_ctrl.m_fBrakeVoltage))},
         {"C-Phase", m_ctrl.m_strPhaseC}},
    };
    // Group 2, row 1, for example, starts at x 290, y 30: its label takes x 290 to 360 and its
    // value 360 to 424.
    for (int k = 0; k < kGroups; ++k) {
        const int x0 = kTableLeft + kGroupWidth * k;
        for (int r = 0; r < kRowsPerGroup; ++r) {
            const int y0 = kTableTop + kRowHeight * r;
            const ValueCell& cell = cells[k][r];
            DrawFittedText(dc, {x0, y0, x0 + kLabelWidth, y0 + kRowHeight}, cell.label, kScreenFont,
                           kBlack, TextAlign::Centre);
            DrawFittedText(dc, {x0 + kLabelWidth, y0, x0 + kValueRight, y0 + kRowHeight},
                           cell.value, kScreenFont, kBlue, TextAlign::Right);
        }
    }
    m_rgbText = kBlue;
}
