// The dashboard page drawn into a recording canvas: needle angles and texts
// of the nine gauges at the edges of their scales, the icon choices, the
// background layout, and the pictures the page names.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/dashimages.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "support/recordingcanvas.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using Gauge = void (CKestroView::*)(ICanvas&);

// Each test gets a fresh frame, view and canvas. A test sets fields of view.m_ctrl, runs a drawing
// method on the canvas and reads back the recorded calls, which are kept in the order drawn, so
// both content and layering can be checked.
class DashboardTest : public ::testing::Test {
  protected:
    // Draws one gauge and returns its needle, which is drawn last.
    drawn::FillPolygon Needle(Gauge gauge) {
        // Calls left from an earlier drawing would be counted with this one, and the check for a
        // single needle would fail.
        canvas.calls.clear();
        (view.*gauge)(canvas);
        const auto polygons = canvas.All<drawn::FillPolygon>();
        EXPECT_EQ(polygons.size(), 1u);
        EXPECT_TRUE(std::holds_alternative<drawn::FillPolygon>(canvas.calls.back()))
            << "the needle comes after the texts";
        // With no polygon recorded an empty one is returned, so back() is not called on an empty
        // list; the angle test checks for seven points before it reads the tip.
        return polygons.empty() ? drawn::FillPolygon{} : polygons.back();
    }

    // The needle's angle as the dial reads it (90 up, -30 lower left), from
    // the tip's direction seen from the centre.
    static double AngleOf(const drawn::FillPolygon& needle, Point centre) {
        const Point tip = needle.points.at(2);
        // Screen y grows downward, so the difference is taken as centre minus tip to get an
        // ordinary upward angle.
        const double dir = std::atan2(centre.y - tip.y, tip.x - centre.x) * 180 / kPi;
        // Mirrors the angle so that left is 0, up is 90 and right is 180. A tip at the lower left
        // has dir -150, which gives 330, the same direction as -30.
        return 180 - dir;
    }

    bool Drew(const std::string& text) const {
        for (const std::string& t : canvas.Texts())
            if (t == text)
                return true;
        return false;
    }

    // Must stay declared before view, which is built from it: members are constructed in
    // declaration order and destroyed in reverse.
    CMainFrame frame;
    CKestroView view{frame};
    RecordingCanvas canvas;
};

TEST_F(DashboardTest, NeedleGeometry) {
    // The first two arguments are offsets from (500, 250), so the centre here is (600, 160); the
    // angle and the length follow. At 90 degrees the tip's y is 160 - 100 = 60.
    view.DrawNeedle(100, -90, 90, 100, canvas);
    const auto needle = canvas.All<drawn::FillPolygon>().at(0);
    EXPECT_EQ(needle.colour, (Rgb{255, 0, 0}));
    ASSERT_EQ(needle.points.size(), 7u);
    EXPECT_EQ(needle.points[2], (Point{600, 60})) << "straight up, full length";
    // Point 5 at -c - 90 degrees: 100 x 7 / 120 = 5.83 pixels left of the centre.
    EXPECT_EQ(needle.points[4], (Point{594, 160}));

    canvas.calls.clear();
    view.DrawNeedle(0, 0, -30, 40, canvas);  // lower left: 210 degrees
    const Point tip = canvas.All<drawn::FillPolygon>().at(0).points[2];
    // 500 - 34.64 and 250 + 19.99999 (the sine of 210 degrees falls just
    // short of a half), each truncated toward zero.
    EXPECT_EQ(tip, (Point{465, 269}));
}

// One gauge at one reading: set writes the controller fields, gauge draws them, the needle's
// direction about centre must match angle in the dial's own degrees, and text must be drawn in
// full.
struct AngleCase {
    const char* name;
    std::function<void(CKestroView&)> set;
    Gauge gauge;
    Point centre;
    double angle;
    std::string text;
};

TEST_F(DashboardTest, NeedleAnglesAndReadoutsAtTheScaleEdges) {
    // The angles follow from the scales. Speed is shown as speed x 4 / pole pairs: 3000 x 4 / 20 =
    // 600 rpm, a quarter of a 2400 rpm scale, so -30 + 60 = 30 degrees. Current moves half a
    // degree per ampere around 90; -400 A would be -110, but the needle stops at -80. Voltage
    // moves 4 degrees per volt from -30 at 40 V and is not held at 210: 130 V gives 330.
    const AngleCase cases[] = {
        {"3000 rpm, 4 pole pairs",
         [](CKestroView& v) { v.m_ctrl.m_nSpeed = 3000, v.m_ctrl.m_nPolePairs = 4; },
         &CKestroView::DrawSpeedGauge,
         {600, 160},
         90,
         "3000rpm"},
        {"3000 rpm, 20 pole pairs",
         [](CKestroView& v) { v.m_ctrl.m_nSpeed = 3000, v.m_ctrl.m_nPolePairs = 20; },
         &CKestroView::DrawSpeedGauge,
         {600, 160},
         30,
         "600rpm"},
        {"power 6000 W",
         [](CKestroView& v) { v.m_ctrl.m_fPower = 6000; },
         &CKestroView::DrawPowerGauge,
         {160, 160},
         90,
         "6000W"},
        {"motor -40 degrees",
         [](CKestroView& v) { v.m_ctrl.m_nMotorTemp = -40; },
         &CKestroView::DrawMotorTempGauge,
         {380, 60},
         -80,
         "Mot Temp-40\xC2\xB0"},
        {"motor 240 degrees",
         [](CKestroView& v) { v.m_ctrl.m_nMotorTemp = 240; },
         &CKestroView::DrawMotorTempGauge,
         {380, 60},
         225,
         "Mot Temp240\xC2\xB0"},
        {"controller 120 degrees",
         [](CKestroView& v) { v.m_ctrl.m_nControllerTemp = 120; },
         &CKestroView::DrawControllerTempGauge,
         {380, 260},
         225,
         "FOC Temp120\xC2\xB0"},
        {"controller -20 degrees",
         [](CKestroView& v) { v.m_ctrl.m_nControllerTemp = -20; },
         &CKestroView::DrawControllerTempGauge,
         {380, 260},
         -80,
         "FOC Temp-20\xC2\xB0"},
        {"current -240 A",
         [](CKestroView& v) { v.m_ctrl.m_fLineCurrent = -240; },
         &CKestroView::DrawCurrentGauge,
         {180, 380},
         -30,
         "Current-240A"},
        {"current +240 A",
         [](CKestroView& v) { v.m_ctrl.m_fLineCurrent = 240; },
         &CKestroView::DrawCurrentGauge,
         {180, 380},
         210,
         "Current240A"},
        {"current -400 A",
         [](CKestroView& v) { v.m_ctrl.m_fLineCurrent = -400; },
         &CKestroView::DrawCurrentGauge,
         {180, 380},
         -80,
         "Current-400A"},
        {"throttle 256",
         [](CKestroView& v) { v.m_ctrl.m_nThrottle = 256; },
         &CKestroView::DrawThrottleGauge,
         {300, 380},
         210,
         "Throttle256"},
        {"throttle 128",
         [](CKestroView& v) { v.m_ctrl.m_nThrottle = 128; },
         &CKestroView::DrawThrottleGauge,
         {300, 380},
         90,
         "Throttle128"},
        {"throttle 255",
         [](CKestroView& v) { v.m_ctrl.m_nThrottle = 255; },
         &CKestroView::DrawThrottleGauge,
         {300, 380},
         207,
         "Throttle255"},
        {"voltage 40 V",
         [](CKestroView& v) { v.m_ctrl.m_fVoltage = 40; },
         &CKestroView::DrawVoltageGauge,
         {60, 380},
         -30,
         "Voltage40.0V"},
        {"voltage 100 V",
         [](CKestroView& v) { v.m_ctrl.m_fVoltage = 100; },
         &CKestroView::DrawVoltageGauge,
         {60, 380},
         210,
         "Voltage100.0V"},
        {"voltage 130 V, past the end",
         [](CKestroView& v) { v.m_ctrl.m_fVoltage = 130; },
         &CKestroView::DrawVoltageGauge,
         {60, 380},
         330,
         "Voltage130.0V"},
        {"phase A 600 A",
         [](CKestroView& v) {
             // Needle and figure come from two fields, so they can be given unrelated values: 600
             // turns the needle to -30 + 600 x 0.4 = 210, while 423.56 is rounded to 423.6 in the
             // text.
             v.m_ctrl.m_dPhaseACurrentNeedle = 600, v.m_ctrl.m_dPhaseACurrentText = 423.56;
         },
         &CKestroView::DrawPhaseACurrentGauge,
         {580, 380},
         210,
         "A-Phase423.6A"},
        {"phase C 300 A",
         [](CKestroView& v) {
             v.m_ctrl.m_dPhaseCCurrentNeedle = 300, v.m_ctrl.m_dPhaseCCurrentText = 212.1;
         },
         &CKestroView::DrawPhaseCCurrentGauge,
         {700, 380},
         90,
         "C-Phase212.1A"},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The view is shared by all the cases and keeps what earlier ones set, so a case has to
        // set each field that its own expected angle and text depend on.
        c.set(view);
        const auto needle = Needle(c.gauge);
        // Ends the test if the needle is missing, since AngleOf reads point 2 with at(), which
        // would throw.
        ASSERT_EQ(needle.points.size(), 7u);
        // Directions compare modulo a turn (330 is drawn where -30 is); whole
        // pixels leave the tip of a 40-pixel needle up to 2 degrees off.
        EXPECT_NEAR(std::remainder(AngleOf(needle, c.centre) - c.angle, 360), 0, 2.0);
        EXPECT_TRUE(Drew(c.text)) << c.text;
    }
}

TEST_F(DashboardTest, LargeDialFiguresFollowThePolePairs) {
    view.m_ctrl.m_nPolePairs = 4;
    Needle(&CKestroView::DrawSpeedGauge);
    EXPECT_TRUE(Drew("60"));
    EXPECT_FALSE(Drew("24"));
    view.m_ctrl.m_nPolePairs = 16;
    // Needle clears the canvas first, so the "60" from the drawing with 4 pole pairs cannot be
    // found here. Drew compares whole texts, so a longer text containing these digits does not
    // count.
    Needle(&CKestroView::DrawSpeedGauge);
    EXPECT_TRUE(Drew("24"));
    EXPECT_FALSE(Drew("60"));
    // Figure 0 at -30 degrees: left = 590 - 77.94, top = 150 + 44.99999 (the
    // sine falls just short of a half), bottom = top + 20, each truncated.
    const auto texts = canvas.All<drawn::Text>();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "0");
    EXPECT_EQ(texts[0].rect, (Rect{512, 194, 532, 214}));
    EXPECT_EQ(texts[0].colour, (Rgb{255, 255, 255}));
}

TEST_F(DashboardTest, DistanceReadoutUnderTheCurrentDial) {
    view.m_ctrl.m_nOdometer = 1234;
    Needle(&CKestroView::DrawCurrentGauge);
    const auto texts = canvas.All<drawn::Text>();
    ASSERT_GE(texts.size(), 2u);
    // The odometer counts tenths of a kilometre: 1234 is 123.4.
    EXPECT_EQ(texts[1].text, "123.4Km");
    EXPECT_EQ(texts[1].rect, (Rect{390, 400, 490, 420}));
    EXPECT_EQ(texts[1].align, TextAlign::Centre);
}

TEST_F(DashboardTest, GearIconChoice) {
    using namespace dashimage;
    // Bit 1 of status word 2 wins over both gear and boost. After it the gear decides, and bit 2
    // of status word 5 turns gear 1 into boost but leaves gear 2 as reverse. In gear 1, levels 0
    // and 1 have their own icons, while 2 and 7 share one. Gears 3 and -1 fall back to the low
    // drive icon. 0xFFFD sets every bit except bit 1, which shows that no neighbouring bit is
    // taken for it.
    struct Case {
        int gear, level, status2, status5;
        std::string icon;
    } cases[] = {
        {0, 2, 0, 0, kGearNeutral},   {1, 0, 0, 0, kGearDriveLow}, {1, 1, 0, 0, kGearDriveMid},
        {1, 2, 0, 0, kGearDrive},     {1, 7, 0, 0, kGearDrive},    {1, 0, 0, 0x4, kGearBoost},
        {2, 2, 0, 0x4, kGearReverse}, {3, 2, 0, 0, kGearDriveLow}, {-1, 2, 0, 0, kGearDriveLow},
        {0, 2, 0x2, 0, kGearXh},      {1, 0, 0x2, 0x4, kGearXh},   {2, 2, 0xFFFD, 0, kGearReverse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gear " << c.gear << " level " << c.level);
        view.m_ctrl.m_nGear = c.gear;
        view.m_ctrl.m_nSpeedLevel = c.level;
        view.m_ctrl.m_anStatus[2] = c.status2;
        view.m_ctrl.m_anStatus[5] = c.status5;
        EXPECT_EQ(view.GearIconName(), c.icon);
    }
}

TEST_F(DashboardTest, BackgroundLayoutWithParkDirectionAndFaultIcons) {
    using namespace dashimage;
    view.m_ctrl.m_nParkState = 0;
    view.m_ctrl.m_nRunDir = -1;
    view.m_ctrl.m_bFault = 0;
    view.DrawDashboardBackground(canvas);
    auto images = canvas.All<drawn::StretchImage>();
    // Thirteen pictures without the park icon, fourteen with it. The park icon goes in at index 2,
    // so later pictures move up by one: direction from 8 to 9, fault from 12 to 13. The count is
    // asserted because the indexes below rely on it.
    ASSERT_EQ(images.size(), 13u) << "no park icon";
    for (const auto& i : images) EXPECT_NE(i.name, kPark);
    EXPECT_EQ(images[8].name, kDirReverse);
    EXPECT_EQ(images[8].source, (Rect{0, 0, 60, 70})) << "bottom ten rows cut";
    // Source and destination are both 60 x 70, so the icon is cut and not squeezed.
    EXPECT_EQ(images[8].dest, (Rect{380, 320, 440, 390}));
    EXPECT_EQ(images[12].name, kFaultNone);
    EXPECT_EQ(images[12].dest, (Rect{440, 320, 500, 390}));
    EXPECT_EQ(images[5].source, (Rect{0, 0, 320, 267})) << "small dials use the face's top rows";

    canvas.calls.clear();
    view.m_ctrl.m_nParkState = 1;
    // A run direction of 5 shows the reverse icon just as -1 does; 0 and 1 have icons of their
    // own.
    view.m_ctrl.m_nRunDir = 5;
    view.m_ctrl.m_bFault = 1;
    view.DrawDashboardBackground(canvas);
    images = canvas.All<drawn::StretchImage>();
    ASSERT_EQ(images.size(), 14u);
    EXPECT_EQ(images[2].name, kPark);
    EXPECT_EQ(images[2].dest, (Rect{380, 120, 440, 200}));
    EXPECT_EQ(images[9].name, kDirReverse);
    EXPECT_EQ(images[13].name, kFaultAlarm);

    view.m_ctrl.m_nRunDir = 0;
    EXPECT_STREQ(view.DirectionIconName(), kDirStop);
    view.m_ctrl.m_nRunDir = 1;
    EXPECT_STREQ(view.DirectionIconName(), kDirForward);
}

TEST_F(DashboardTest, PageDrawsTheNineGaugesInOrderOverItsBackground) {
    view.DrawDashboard(canvas);
    const auto needles = canvas.All<drawn::FillPolygon>();
    // In drawing order: speed, power, motor temperature, current, voltage, phase A, phase C,
    // controller temperature, throttle. Adding or reordering a gauge on the page changes this
    // list.
    const Point centres[9] = {{600, 160}, {160, 160}, {380, 60},  {180, 380}, {60, 380},
                              {580, 380}, {700, 380}, {380, 260}, {300, 380}};
    ASSERT_EQ(needles.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // Point 5 lies a base radius (under 6 pixels) from the centre.
        EXPECT_LE(std::abs(needles[i].points[4].x - centres[i].x), 6);
        EXPECT_LE(std::abs(needles[i].points[4].y - centres[i].y), 6);
    }
    // The background has to come first, because later calls paint over earlier ones.
    EXPECT_TRUE(std::holds_alternative<drawn::StretchImage>(canvas.calls.front()));
}

TEST(DashboardImagesTest, EveryPictureTheDashboardNamesExistsAtItsSize) {
    using namespace dashimage;
    const DashboardImages& images = TheDashboardImages();
    struct Case {
        const char* name;
        int width, height;
    } cases[] = {
        {kDialFace, 320, 320},
        {kMotorTempDial, 120, 100},
        {kControllerTempDial, 120, 100},
        {kGearNeutral, 60, 80},
        {kGearDrive, 60, 80},
        {kGearDriveLow, 60, 80},
        {kGearDriveMid, 60, 80},
        {kGearBoost, 60, 80},
        {kGearReverse, 60, 80},
        {kGearXh, 60, 80},
        {kPark, 60, 80},
        {kDirStop, 60, 80},
        {kDirForward, 60, 80},
        {kDirReverse, 60, 80},
        {kFaultNone, 60, 80},
        {kFaultAlarm, 60, 80},
        {kDistanceFrame, 120, 40},
    };
    // Equal counts mean that the store holds no picture beyond this table, so a new picture needs
    // a row here.
    EXPECT_EQ(images.Count(), std::size(cases));
    std::set<std::vector<uint8_t>> distinct;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RgbImage* image = images.FindImage(c.name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, c.height);
        // Three bytes a pixel with no padding at the row ends: 320 x 320 x 3 = 307200 for the dial
        // face.
        EXPECT_EQ(image->pixels.size(), static_cast<size_t>(c.width * c.height * 3));
        // Identical pixel buffers collapse into one entry, so the set is as large as the table
        // when no two pictures are the same.
        distinct.insert(image->pixels);
    }
    EXPECT_EQ(distinct.size(), std::size(cases)) << "every picture is its own";
    EXPECT_EQ(images.FindImage("no such picture"), nullptr);

    // The dial face: black face inside a rim, a hub in the centre.
    const RgbImage& face = *images.FindImage(kDialFace);
    auto at = [&](int x, int y) {
        // Pixels lie row by row: (160, 100) begins at byte (100 x 320 + 160) x 3 = 96480.
        const uint8_t* p = &face.pixels[(static_cast<size_t>(y) * face.width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(160, 100), (Rgb{12, 12, 14}));
    EXPECT_NE(at(160, 160), (Rgb{12, 12, 14}));
    EXPECT_NE(at(160, 3), (Rgb{255, 255, 255}));
}

}  // namespace
