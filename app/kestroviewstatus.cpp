// The status table page: 11 rows of 6 cells, each naming one bit of the
// controller's status words when it is set.
#include "app/kestroview.h"
#include "app/screentext.h"
#include "app/textfit.h"

namespace {

using screen::kBlack;
using screen::kBlue;

constexpr Rgb kGridGrey{200, 200, 200};
// Left and top are the grid's outer corner; with the sizes below, the table covers x 50 to 650 and
// y 80 to 412.
constexpr int kLeft = 50;
constexpr int kTop = 80;
constexpr int kCellWidth = 100;
constexpr int kCellHeight = 30;
constexpr int kColumns = 6;
// kRows and kColumns size kCells as well as the drawing loops. A row or cell left out of the
// initialiser would get a null text and a zero mask, and so stay blank on the screen.
constexpr int kRows = 11;
// The rows are separated by double lines; a cell starts below the second.
constexpr int kDoubleLineGap = 2;

// Ties a text to one bit: word is the index into m_ctrl.m_anStatus and must be valid there, mask
// selects the bit in that word. Because clearText defaults to null, a table entry may stop after
// its colour, and then a clear bit shows nothing.
struct StatusCell {
    const char* text;
    int word;
    int mask;
    Rgb colour;
    // Shown while the bit is clear; only the direction cell has one.
    const char* clearText = nullptr;
};

// Row by row, left to right.
const StatusCell kCells[kRows][kColumns] = {
    {{"MOSFETCheck", 0, 0x0080, kBlack},
     {"LowVolRem", 0, 0x0040, kBlue},
     {"ThrottleCtrl", 1, 0x8000, kBlack},
     {"HbarCtrl", 1, 0x4000, kBlue},
     {"NavVtrl", 1, 0x2000, kBlack},
     {"GearCtrl", 1, 0x1000, kBlue}},
    {{"ParkCtrl", 1, 0x0800, kBlack},
     {"BrakeStop", 2, 0x8000, kBlue},
     {"EABS", 2, 0x4000, kBlack},
     {"Broken", 2, 0x2000, kBlack},
     {"ErrStop", 2, 0x0001, kBlack},
     {"AngleFix", 3, 0x8000, kBlack}},
    {{"Lock Motor", 3, 0x4000, kBlack},
     {"MotorRun", 3, 0x2000, kBlue},
     {"Seat", 3, 0x1000, kBlack},
     {"CAN", 6, 0x0008, kBlue},
     {"FDStat", 3, 0x0200, kBlack},
     {"HALLErr", 3, 0x0100, kBlue}},
    {{"Dir1", 3, 0x0002, kBlack, "Dir0"},
     {"LitteErr", 4, 0x8000, kBlue},
     {"BigErr", 4, 0x4000, kBlack},
     {"HighSpeed", 4, 0x2000, kBlue},
     {"MidSpeed", 4, 0x1000, kBlack},
     {"SpeedLimit", 4, 0x0800, kBlue}},
    {{"LowVolCtrl", 4, 0x0020, kBlack},
     {"LowVolOff", 4, 0x0010, kBlue},
     {"InvCtrl", 4, 0x0004, kBlue},
     {"FLASHDir", 4, 0x0001, kBlue},
     {"CommEnable", 6, 0x0008, kBlue},
     {"DeadRgn", 6, 0x0004, kBlue}},
    {{"FLASHNC", 6, 0x0002, kBlue},
     {"VolFLASH", 6, 0x0001, kBlue},
     {"UU-VD", 5, 0x8000, kBlue},
     {"VU-UD", 5, 0x4000, kBlue},
     {"UU-WD", 5, 0x2000, kBlue},
     {"WU-UD", 5, 0x1000, kBlue}},
    {{"VU-WD", 5, 0x0800, kBlue},
     {"ZeroEnable", 5, 0x0400, kBlue},
     {"ShouldBe", 5, 0x0200, kBlue},
     {"WPhaseZeroErr", 5, 0x0100, kBlue},
     {"WU-VD", 5, 0x0080, kBlue},
     {"DogWorking", 5, 0x0040, kBlue}},
    {{"VPhaseZeroErr", 5, 0x0020, kBlue},
     {"SpeedLimit", 5, 0x0010, kBlue},
     {"DogDir", 5, 0x0008, kBlack},
     {"DogOff", 5, 0x0004, kBlack},
     {"DofBegin", 5, 0x0002, kBlack},
     {"BCWorking", 5, 0x0001, kBlack}},
    {{"BlackBox", 4, 0x0400, kBlack},
     {"DefautD", 4, 0x0200, kBlue},
     {"GearDisable", 4, 0x0100, kBlack},
     {"EABSBegin", 4, 0x0040, kBlue},
     {"Weak", 4, 0x0008, kBlue},
     {"360", 3, 0x0080, kBlue}},
    {{"NeedAL", 3, 0x0040, kBlack},
     {"AL", 3, 0x0020, kBlue},
     {"DataErr", 3, 0x0010, kBlue},
     {"zNorReched", 6, 0x0080, kBlue},
     {"LastRunDir", 3, 0x0004, kBlue},
     {"P-AB Broken", 6, 0x4000, kBlue}},
    {{"MagnetLoss", 6, 0x1000, kBlue},
     {"P Broken", 6, 0x0800, kBlue},
     {"Z Broken", 6, 0x0400, kBlue},
     {"AB Broken", 6, 0x0200, kBlue},
     {"AngleEror", 6, 0x8000, kBlue},
     {"Z-AB Broken", 6, 0x2000, kBlue}},
};

}  // namespace

// Draws the empty grid first and the texts over it. Cells keep fixed places whatever the bits are,
// so a flag always appears at the same spot.
void CKestroView::DrawStatusFlags(ICanvas& dc) {
    constexpr int kRight = kLeft + kColumns * kCellWidth;
    // 80 + 2 + 11 * 30 = 412, the second line of the lowest pair; without the gap the vertical
    // lines would stop two pixels short of it.
    constexpr int kBottom = kTop + kDoubleLineGap + kRows * kCellHeight;
    // One line more than there are columns, to close the right edge at x 650.
    for (int k = 0; k <= kColumns; ++k) {
        const int x = kLeft + kCellWidth * k;
        dc.Line({x, kTop}, {x, kBottom}, kGridGrey);
    }
    // Twelve pairs for eleven rows: the first at y 80 and 82, the last at 410 and 412.
    for (int k = 0; k <= kRows; ++k) {
        const int y = kTop + kCellHeight * k;
        dc.Line({kLeft, y}, {kRight, y}, kGridGrey);
        dc.Line({kLeft, y + kDoubleLineGap}, {kRight, y + kDoubleLineGap}, kGridGrey);
    }

    // The canvas places a line of text at the top of its rectangle; started
    // this far down, it stands in the middle of the cell's height.
    constexpr int kTextDrop = (kCellHeight - kScreenFontHeight) / 2;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const StatusCell& cell = kCells[r][c];
            // Set before the blank-cell test, so m_rgbText ends as the last table entry's colour,
            // blue, whichever bits are set.
            m_rgbText = cell.colour;
            // With word 3 holding 0x2002, for instance, MotorRun (0x2000) and Dir1 (0x0002) are
            // both set; with 0x2000 alone the direction cell falls back to Dir0.
            const bool set = (m_ctrl.m_anStatus[cell.word] & cell.mask) != 0;
            const char* text = set ? cell.text : cell.clearText;
            if (!text)
                continue;
            const int left = kLeft + kCellWidth * c;
            // The gap moves the cell below the upper pair of lines: row 0 starts at 82 and row 10
            // at 382, ending on 412.
            const int top = kTop + kDoubleLineGap + kCellHeight * r;
            // Only the top edge is lowered by the text drop; the full cell width stays available
            // for fitting and centring.
            DrawFittedText(dc, {left, top + kTextDrop, left + kCellWidth, top + kCellHeight}, text,
                           kScreenFont, cell.colour, TextAlign::Centre);
        }
    }
}
