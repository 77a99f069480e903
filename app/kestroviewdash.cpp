// The dashboard page: two large dials (power, speed), seven small ones, and
// the gear, park, direction and fault icons with the distance below them.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/canvas.h"
#include "app/dashimages.h"
#include "app/kestroview.h"
#include "app/screentext.h"
#include "app/textfit.h"

namespace {

const Rgb kWhite{255, 255, 255};
const Rgb kYellow{255, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kNeedleRed{255, 0, 0};
const FontSpec kValueFont{};  // Arial, 18 pixels, normal weight

constexpr double kDegToRad = 3.1415926535 / 180;
// A gauge places its needle by an offset from this point: the speed gauge's (100, -90) gives (600,
// 160), the middle of the dial picture at 440..760 by 0..320.
constexpr double kNeedleCentreX = 500;
constexpr double kNeedleCentreY = 250;
constexpr int kLowestSmallDialAngle = -80;  // a needle is never drawn further down
constexpr int kPolePairsRescale = 16;
const char* const kDegreeSign = "\xC2\xB0";  // the canvas takes UTF-8

void WhiteText(ICanvas& dc, const Rect& r, const char* text) {
    DrawFittedText(dc, r, text, kValueFont, kWhite, TextAlign::Left);
}

// The large dials' 13 scale figures around (x, y) at radius r.
void DrawDialFigures(ICanvas& dc, double x, double y, double r, int step) {
    for (int j = 0; j <= 12; ++j) {
        const std::string figure = FormatText("%d", step * j);
        // Figures stand 20 degrees apart, from -30 at the lower left through 90 at the top (j = 6)
        // to 210 at the lower right. The large dials' needles use the same sweep, so the two must
        // change together.
        const double theta = (20.0 * j - 30) * kDegToRad;
        const double left = x - r * std::cos(theta);
        const double top = y - r * std::sin(theta);
        // The figures are plain digits, so size() counts characters, 20 pixels each. The box hangs
        // right and down from its point; callers pass a centre a few pixels up and left of the
        // needle's hub.
        const double right = left + 20.0 * figure.size();
        const double bottom = top + 20;
        DrawFittedText(dc,
                       {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                        static_cast<int>(bottom)},
                       figure, kValueFont, kWhite, TextAlign::Left);
    }
}

// Holds only the low end, for the two temperature gauges and the line current. The type follows
// the argument, so whole-degree angles stay whole. A motor temperature of -40 gives -45 - 45 =
// -90, raised to -80.
template <typename T>
T RaisedToLowest(T angle) {
    return angle < kLowestSmallDialAngle ? T(kLowestSmallDialAngle) : angle;
}

}  // namespace

// With 20 pole pairs a reported 1000 shows as 1000 * 4 / 20 = 200. Multiplying first keeps
// whole-number division from turning 4 / 20 into 0, and the early return keeps a pole-pair count
// of 0 away from the division.
int CKestroView::DisplayedSpeed() const {
    if (m_ctrl.m_nPolePairs < kPolePairsRescale)
        return m_ctrl.m_nSpeed;
    return m_ctrl.m_nSpeed * 4 / m_ctrl.m_nPolePairs;
}

const char* CKestroView::GearIconName() const {
    using namespace dashimage;
    // This bit outranks the gear: while it is set, neither gear, boost nor speed level shows.
    if (m_ctrl.m_anStatus[2] & 0x0002)
        return kGearXh;
    switch (m_ctrl.m_nGear) {
        case 1:
            // Tested before the speed level, so boost hides the level's icon.
            if (m_ctrl.m_anStatus[5] & 0x0004)
                return kGearBoost;
            if (m_ctrl.m_nSpeedLevel == 0)
                return kGearDriveLow;
            if (m_ctrl.m_nSpeedLevel == 1)
                return kGearDriveMid;
            return kGearDrive;
        case 2:
            return kGearReverse;
        case 0:
            return kGearNeutral;
        default:
            // A gear outside 0..2 gets the same icon as gear 1 at speed level 0.
            return kGearDriveLow;
    }
}

const char* CKestroView::DirectionIconName() const {
    if (m_ctrl.m_nRunDir == 0)
        return dashimage::kDirStop;
    if (m_ctrl.m_nRunDir == 1)
        return dashimage::kDirForward;
    // Every value other than 0 and 1 counts as reverse.
    return dashimage::kDirReverse;
}

const char* CKestroView::FaultIconName() const {
    return m_ctrl.m_bFault ? dashimage::kFaultAlarm : dashimage::kFaultNone;
}

// The pictures go down first, since the gauges draw their texts and needles over them; a
// background drawn later would cover both.
void CKestroView::DrawDashboard(ICanvas& dc) {
    DrawDashboardBackground(dc);
    DrawSpeedGauge(dc);
    DrawPowerGauge(dc);
    DrawMotorTempGauge(dc);
    DrawCurrentGauge(dc);
    DrawVoltageGauge(dc);
    DrawPhaseACurrentGauge(dc);
    DrawPhaseCCurrentGauge(dc);
    DrawControllerTempGauge(dc);
    DrawThrottleGauge(dc);
}

void CKestroView::DrawDashboardBackground(ICanvas& dc) {
    using namespace dashimage;
    const Rect dial{0, 0, 320, 320};
    // 267 to 320 is nearly the target's 100 to 120, so the dial shrinks by about 0.375 both ways
    // and stays round.
    const Rect dialTop{0, 0, 320, 267};  // shrunk for the lower small dials
    const Rect smallDial{0, 0, 120, 100};
    const Rect icon{0, 0, 60, 80};
    // 70 rows from 320 end at 390, where the distance frame begins; 80 would run 10 pixels into
    // it.
    const Rect iconCut{0, 0, 60, 70};  // direction and fault lose their bottom rows
    dc.StretchImage(kDialFace, dial, {440, 0, 760, 320});
    dc.StretchImage(GearIconName(), icon, {320, 120, 380, 200});
    if (m_ctrl.m_nParkState == 1)
        dc.StretchImage(kPark, icon, {380, 120, 440, 200});
    dc.StretchImage(kDialFace, dial, {0, 0, 320, 320});
    dc.StretchImage(kMotorTempDial, smallDial, {320, 0, 440, 100});
    dc.StretchImage(kControllerTempDial, smallDial, {320, 200, 440, 300});
    dc.StretchImage(kDialFace, dialTop, {0, 320, 120, 420});
    dc.StretchImage(kDialFace, dialTop, {120, 320, 240, 420});
    dc.StretchImage(kDialFace, dialTop, {240, 320, 360, 420});
    dc.StretchImage(DirectionIconName(), iconCut, {380, 320, 440, 390});
    dc.StretchImage(kDialFace, dialTop, {520, 320, 640, 420});
    dc.StretchImage(kDialFace, dialTop, {640, 320, 760, 420});
    // DrawCurrentGauge writes the distance into this frame.
    dc.StretchImage(kDistanceFrame, {0, 0, 120, 40}, {380, 390, 500, 430});
    dc.StretchImage(FaultIconName(), iconCut, {440, 320, 500, 390});
}

void CKestroView::DrawNeedle(double dx, double dy, double angle, double length, ICanvas& dc) {
    const double cx = kNeedleCentreX + dx;
    const double cy = kNeedleCentreY + dy;
    const double tip = length * 0.9916667;
    const double base = length * 7 / 120;
    // Seven corners in order round the outline: one side of the hub, a shoulder one degree beside
    // the point, the point, the other shoulder, then three corners closing the hub behind.
    // Swapping two would make the edges cross. phi runs counter-clockwise from the right, hence
    // 180 - angle: a needle angle of 90 gives 90, straight up, and -30 gives 210, lower left.
    const struct {
        double phi, r;
    } spokes[7] = {
        {90 - angle, base},  {180 - angle - 1, tip}, {180 - angle, length}, {180 - angle + 1, tip},
        {-angle - 90, base}, {-angle - 30, base},    {-angle + 30, base},
    };
    std::vector<Point> points;
    points.reserve(7);
    for (const auto& s : spokes) {
        const double phi = s.phi * kDegToRad;
        // Screen y grows downward, so the sine is subtracted.
        points.push_back({static_cast<int>(cx + s.r * std::cos(phi)),
                          static_cast<int>(cy - s.r * std::sin(phi))});
    }
    dc.FillPolygon(points, kNeedleRed);
}

void CKestroView::DrawSpeedGauge(ICanvas& dc) {
    const int speed = DisplayedSpeed();
    const bool rescaled = m_ctrl.m_nPolePairs >= kPolePairsRescale;
    // The last figure is 12 steps, in hundreds of rpm: 60 for 6000, or 24 for 2400 when rescaled.
    // The needle's divisor below must match.
    DrawDialFigures(dc, 590, 150, 90, rescaled ? 2 : 5);
    DrawFittedText(dc, {570, 220, 640, 240}, FormatText("%drpm", speed), kValueFont, kYellow,
                   TextAlign::Right);
    WhiteText(dc, {570, 240, 850, 260}, "Speed * 100RPM");
    // Half scale points straight up: 3000 * 240 / 6000 - 30 = 90, or 1200 * 240 / 2400 - 30 = 90
    // when rescaled. Whole-number arithmetic moves the needle one degree per 25 or 10 rpm.
    const int angle = rescaled ? speed * 240 / 2400 - 30 : speed * 240 / 6000 - 30;
    DrawNeedle(100, -90, angle, 100, dc);
}

void CKestroView::DrawPowerGauge(ICanvas& dc) {
    DrawDialFigures(dc, 152, 150, 92, 1);
    DrawFittedText(dc, {130, 220, 190, 240},
                   FormatText("%.0fW", static_cast<double>(m_ctrl.m_fPower)), kValueFont, kYellow,
                   TextAlign::Right);
    DrawFittedText(dc, {120, 240, 210, 260}, "Power*1000W", kValueFont, kWhite, TextAlign::Centre);
    // 12000 W gives 240 - 30 = 210, the place of the figure 12.
    DrawNeedle(-340, -90, m_ctrl.m_fPower * 240 / 12000 - 30, 100, dc);
}

void CKestroView::DrawMotorTempGauge(ICanvas& dc) {
    DrawFittedText(dc, {330, 100, 430, 120},
                   FormatText("Mot Temp%d%s", m_ctrl.m_nMotorTemp, kDegreeSign), kValueFont, kBlue,
                   TextAlign::Centre);
    WhiteText(dc, {348, 70, 418, 90}, "0");
    WhiteText(dc, {385, 70, 455, 90}, "240");
    // This dial sweeps 270 degrees rather than 240: 0 lies at -45, 120 at 135 - 45 = 90 and 240 at
    // 225.
    DrawNeedle(-120, -190, RaisedToLowest(m_ctrl.m_nMotorTemp * 270 / 240 - 45), 40, dc);
}

void CKestroView::DrawControllerTempGauge(ICanvas& dc) {
    DrawFittedText(dc, {330, 300, 430, 320},
                   FormatText("FOC Temp%d%s", m_ctrl.m_nControllerTemp, kDegreeSign), kValueFont,
                   kBlue, TextAlign::Centre);
    WhiteText(dc, {350, 272, 420, 292}, "0");
    WhiteText(dc, {380, 272, 450, 292}, "120");
    // Same sweep as the motor's dial over half the range, so 60 degrees already points straight
    // up.
    DrawNeedle(-120, 10, RaisedToLowest(m_ctrl.m_nControllerTemp * 270 / 120 - 45), 40, dc);
}

void CKestroView::DrawCurrentGauge(ICanvas& dc) {
    DrawFittedText(dc, {130, 420, 240, 440},
                   FormatText("Current%.0fA", static_cast<double>(m_ctrl.m_fLineCurrent)),
                   kValueFont, kBlue, TextAlign::Centre);
    // The odometer counts tenths of a kilometre; dividing by 10.0 rather than 10 keeps the tenth,
    // so 1234 reads 123.4Km.
    DrawFittedText(dc, {390, 400, 490, 420}, FormatText("%.1fKm", m_ctrl.m_nOdometer / 10.0),
                   kValueFont, kBlue, TextAlign::Centre);
    WhiteText(dc, {175, 335, 245, 355}, "0");
    WhiteText(dc, {150, 385, 220, 405}, "-240");
    WhiteText(dc, {190, 385, 260, 405}, "240");
    // Zero stands at the top and the sign picks the side: -240 A gives -120 + 90 = -30, 240 A
    // gives 210. The floor takes hold below -340 A.
    DrawNeedle(-320, 130, RaisedToLowest(m_ctrl.m_fLineCurrent * 120 / 240 + 90), 40, dc);
}

void CKestroView::DrawThrottleGauge(ICanvas& dc) {
    DrawFittedText(dc, {250, 420, 360, 440}, FormatText("Throttle%d", m_ctrl.m_nThrottle),
                   kValueFont, kBlue, TextAlign::Centre);
    WhiteText(dc, {270, 385, 340, 405}, "0");
    WhiteText(dc, {310, 385, 380, 405}, "256");
    // The throttle becomes a whole percentage first, so the needle moves in steps of a percent:
    // 128 gives 50, then 120 - 30 = 90, and 255 gives 99, then 237 - 30 = 207.
    DrawNeedle(-200, 130, (m_ctrl.m_nThrottle * 100 / 256) * 240 / 100 - 30, 40, dc);
}

void CKestroView::DrawPhaseACurrentGauge(ICanvas& dc) {
    DrawFittedText(dc, {530, 420, 640, 440},
                   FormatText("A-Phase%.1fA", m_ctrl.m_dPhaseACurrentText), kValueFont, kBlue,
                   TextAlign::Left);
    WhiteText(dc, {550, 385, 620, 405}, "0");
    WhiteText(dc, {590, 385, 660, 405}, "600");
    // The needle reads its own member, not the one printed above, so both must be kept up to date.
    // 300 A gives 120 - 30 = 90.
    DrawNeedle(80, 130, m_ctrl.m_dPhaseACurrentNeedle * 240 / 600 - 30, 40, dc);
}

void CKestroView::DrawPhaseCCurrentGauge(ICanvas& dc) {
    DrawFittedText(dc, {650, 420, 760, 440},
                   FormatText("C-Phase%.1fA", m_ctrl.m_dPhaseCCurrentText), kValueFont, kBlue,
                   TextAlign::Left);
    WhiteText(dc, {670, 385, 740, 405}, "0");
    WhiteText(dc, {710, 385, 780, 405}, "600");
    // Same scale as phase A with the hub 120 pixels further right; keep the two equal so the
    // needles compare.
    DrawNeedle(200, 130, m_ctrl.m_dPhaseCCurrentNeedle * 240 / 600 - 30, 40, dc);
}

void CKestroView::DrawVoltageGauge(ICanvas& dc) {
    DrawFittedText(dc, {10, 420, 120, 440},
                   FormatText("Voltage%.1fV", static_cast<double>(m_ctrl.m_fVoltage)), kValueFont,
                   kBlue, TextAlign::Left);
    WhiteText(dc, {30, 385, 100, 405}, "40");
    WhiteText(dc, {70, 385, 140, 405}, "100");
    // The scale starts at 40 V, so that is taken off first: 70 V gives 30 * 240 / 60 - 30 = 90,
    // and 100 V gives 210.
    DrawNeedle(-440, 130, (m_ctrl.m_fVoltage - 40) * 240 / 60 - 30, 40, dc);
}
