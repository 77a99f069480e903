/*
 * Paints a fixed set of pictures in memory and hands them out by name. The constructor calls a
 * helper per picture or paints directly: a Painter starts with a background, takes shapes from
 * back to front, and gives up its image through Take. Later shapes overwrite earlier ones, so the
 * order of the calls is the layering. Both kinds of dial turn a needle angle n into the direction
 * 180 - n, which makes growing values run clockwise. The map is not changed after construction, so
 * pointers from FindImage hold as long as the object does.
 */
#include "app/dashimages.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

struct Pt {
    double x, y;
};
using Stroke = std::vector<Pt>;  // a polyline in a unit box, y downward
using Glyph = std::vector<Stroke>;

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};

// A minimal painter on an RGB picture: solid shapes with hard edges.
class Painter {
  public:
    Painter(int width, int height, Rgb background) {
        m_image.width = width;
        m_image.height = height;
        m_image.pixels.resize(static_cast<size_t>(width) * height * 3);
        Fill(0, 0, width, height, background);
    }

    void Set(int x, int y, Rgb c) {
        // The shape methods rely on this check and do not clip for themselves. The temperature
        // dial's disc, for example, reaches down to y = 110 on a picture 100 rows high and is
        // simply cut off.
        if (x < 0 || y < 0 || x >= m_image.width || y >= m_image.height)
            return;
        uint8_t* p = &m_image.pixels[(static_cast<size_t>(y) * m_image.width + x) * 3];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }

    void Fill(int left, int top, int right, int bottom, Rgb c) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Set(x, y, c);
    }

    // Pixels whose centre lies at a distance in [inner, outer) from (cx, cy)
    // and, when a span is given, whose direction (degrees, anticlockwise from
    // +x with y upward) lies in [from, to].
    template <typename ColourAt>
    void Band(double cx, double cy, double inner, double outer, ColourAt colourAt,
              double from = -1000, double to = 1000) {
        // The box around the outer circle is rounded outwards, so no pixel of the band is missed;
        // the distance test below does the exact selection.
        const int x0 = static_cast<int>(std::floor(cx - outer));
        const int x1 = static_cast<int>(std::ceil(cx + outer));
        const int y0 = static_cast<int>(std::floor(cy - outer));
        const int y1 = static_cast<int>(std::ceil(cy + outer));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double dx = x + 0.5 - cx;
                // Subtracted the other way round from dx, because rows count downward while the
                // angles here take y as upward.
                const double dy = cy - (y + 0.5);
                const double r = std::hypot(dx, dy);
                // The half-open range lets neighbouring shapes meet without overlap or gap: on the
                // large dial a pixel at exactly 148 belongs to the rim and not to the face.
                if (r < inner || r >= outer)
                    continue;
                // atan2 gives -180 to 180, so the angle is moved by whole turns into the 360
                // degrees that start at from. For from = -45, a direction of -90 becomes 270 and
                // is dropped when to is 225. With the default span, 0 becomes -720, so a colourAt
                // used without a span must give the same colour for angles a full turn apart.
                double a = std::atan2(dy, dx) / kDeg;
                while (a < from) a += 360;
                while (a > from + 360) a -= 360;
                if (a > to)
                    continue;
                Set(x, y, colourAt(r, a));
            }
        }
    }

    void Disc(double cx, double cy, double radius, Rgb c) {
        // An inner radius of 0 excludes nothing, which turns the band into a filled disc.
        Band(cx, cy, 0, radius, [c](double, double) { return c; });
    }

    void Ring(double cx, double cy, double inner, double outer, Rgb c) {
        Band(cx, cy, inner, outer, [c](double, double) { return c; });
    }

    // A line of the given width with round ends.
    void Line(Pt a, Pt b, double width, Rgb c) {
        // Half the width is the reach of the line on every side; the box below is grown by it so
        // that the round ends fit.
        const double h = width / 2;
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - h));
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + h));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - h));
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + h));
        const double vx = b.x - a.x, vy = b.y - a.y;
        const double len2 = vx * vx + vy * vy;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5 - a.x, py = y + 0.5 - a.y;
                // t is the place on the segment nearest to the pixel, from 0 at a to 1 at b.
                // Clamping it makes the ends round: for a line from x = 0 to x = 10, a pixel
                // centre at 12.5 gives 1.25, becomes 1, and is measured 2.5 from the end. A line
                // of zero length has no direction, so t = 0 avoids the division and leaves a dot.
                double t = len2 > 0 ? (px * vx + py * vy) / len2 : 0;
                t = std::clamp(t, 0.0, 1.0);
                const double ex = px - t * vx, ey = py - t * vy;
                if (ex * ex + ey * ey <= h * h)
                    Set(x, y, c);
            }
        }
    }

    // A glyph of unit-box strokes scaled into the box (left, top, width, height).
    void Glyph(const ::Glyph& g, double left, double top, double width, double height, double pen,
               Rgb c) {
        // Each pair of neighbouring points becomes one line, and the round ends close the corners.
        // Writing i + 1 < size keeps an empty stroke from wrapping the unsigned size. The pen is
        // in picture pixels and does not scale with the box, so strokes on the box's border reach
        // half a pen beyond it.
        for (const Stroke& s : g)
            for (size_t i = 0; i + 1 < s.size(); ++i)
                Line({left + s[i].x * width, top + s[i].y * height},
                     {left + s[i + 1].x * width, top + s[i + 1].y * height}, pen, c);
    }

    // Must be the last call on a painter: the pixels move out while width and height keep their
    // values, so a later Set would index an empty vector.
    RgbImage Take() { return std::move(m_image); }

  private:
    RgbImage m_image;
};

// Stroke letters, drawn in a unit box (y downward).
const Glyph kN = {{{0, 1}, {0, 0}, {1, 1}, {1, 0}}};
const Glyph kD = {{{0, 0}, {0, 1}},
                  {{0, 0}, {0.5, 0}, {0.85, 0.15}, {1, 0.5}, {0.85, 0.85}, {0.5, 1}, {0, 1}}};
const Glyph kR = {
    {{0, 1}, {0, 0}, {0.7, 0}, {0.95, 0.12}, {1, 0.27}, {0.95, 0.42}, {0.7, 0.52}, {0, 0.52}},
    {{0.45, 0.52}, {1, 1}}};
const Glyph kL = {{{0, 0}, {0, 1}, {1, 1}}};
const Glyph kM = {{{0, 1}, {0, 0}, {0.5, 0.6}, {1, 0}, {1, 1}}};
const Glyph kB = {{{0, 0}, {0, 1}},
                  {{0, 0}, {0.7, 0}, {0.9, 0.12}, {0.9, 0.38}, {0.7, 0.5}, {0, 0.5}},
                  {{0.7, 0.5}, {1, 0.62}, {1, 0.88}, {0.75, 1}, {0, 1}}};
// Small-letter height: the shape runs from 0.42 to 1, so next to kB it stands on the same
// baseline, and the crossbar of kT at 0.42 meets its top.
const Glyph kS = {
    {{1, 0.42}, {0.2, 0.42}, {0, 0.56}, {0.2, 0.7}, {0.8, 0.7}, {1, 0.85}, {0.8, 1}, {0, 1}}};
const Glyph kT = {{{0.45, 0.1}, {0.45, 0.9}, {0.6, 1}, {0.95, 1}}, {{0, 0.42}, {0.95, 0.42}}};
const Glyph kX = {{{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}};
const Glyph kH = {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0.5}, {1, 0.5}}};
const Glyph kP = {{{0, 1}, {0, 0}, {0.7, 0}, {1, 0.15}, {1, 0.4}, {0.7, 0.55}, {0, 0.55}}};
// 停 (stop), 正 (forward), 反 (reverse).
const Glyph kStop = {{{0.22, 0}, {0, 0.45}},
                     {{0.12, 0.25}, {0.12, 1}},
                     {{0.66, 0}, {0.66, 0.08}},
                     {{0.3, 0.1}, {1, 0.1}},
                     {{0.45, 0.18}, {0.87, 0.18}, {0.87, 0.32}, {0.45, 0.32}, {0.45, 0.18}},
                     {{0.3, 0.5}, {0.3, 0.41}, {1, 0.41}, {1, 0.5}},
                     {{0.42, 0.6}, {0.9, 0.6}},
                     {{0.66, 0.6}, {0.66, 1}, {0.56, 0.94}}};
const Glyph kForward = {{{0.1, 0.04}, {0.9, 0.04}},
                        {{0.5, 0.04}, {0.5, 0.96}},
                        {{0.5, 0.5}, {0.82, 0.5}},
                        {{0.22, 0.4}, {0.22, 0.96}},
                        {{0, 0.96}, {1, 0.96}}};
const Glyph kReverse = {{{0.15, 0.08}, {0.92, 0.04}},
                        {{0.15, 0.08}, {0.15, 0.55}, {0, 0.96}},
                        {{0.22, 0.4}, {0.85, 0.4}, {0.6, 0.75}, {0.28, 0.96}},
                        {{0.38, 0.52}, {0.62, 0.77}, {1, 0.96}}};
const Glyph kTick = {{{0.15, 0.5}, {0.4, 0.76}, {0.85, 0.24}}};
const Glyph kCross = {{{0.2, 0.2}, {0.8, 0.8}}, {{0.8, 0.2}, {0.2, 0.8}}};

constexpr int kIconWidth = 60;
constexpr int kIconHeight = 80;

// A row of glyphs centred on a white icon.
RgbImage LetterIcon(std::vector<std::pair<const Glyph*, Rgb>> letters, double letterWidth,
                    double letterHeight, double pen, double top) {
    Painter p(kIconWidth, kIconHeight, kWhite);
    const double gap = letterWidth * 0.25;
    // There is one gap fewer than letters, so the list must not be empty: size() - 1 is unsigned
    // and would wrap. Three letters of width 14 have gaps of 3.5, a total of 49, and start at 5.5.
    const double total = letters.size() * letterWidth + (letters.size() - 1) * gap;
    double left = (kIconWidth - total) / 2;
    for (const auto& [glyph, colour] : letters) {
        p.Glyph(*glyph, left, top, letterWidth, letterHeight, pen, colour);
        left += letterWidth + gap;
    }
    return p.Take();
}

RgbImage SingleLetter(const Glyph& g, Rgb c) {
    return LetterIcon({{&g, c}}, 30, 44, 7, 18);
}

// A circled sign in the top 70 rows (the dashboard cuts the last ten off).
RgbImage CircledIcon(const Glyph& g, Rgb ring, Rgb fill, Rgb sign) {
    Painter p(kIconWidth, kIconHeight, kWhite);
    const double cx = 30, cy = 35;
    // The smaller disc painted over the larger one leaves a ring 4 pixels wide. Passing the same
    // colour for ring and fill, as the fault icons do, gives a solid disc.
    p.Disc(cx, cy, 27, ring);
    p.Disc(cx, cy, 23, fill);
    p.Glyph(g, cx - 14, cy - 14, 28, 28, 4, sign);
    return p.Take();
}

// Large dial: chrome rim, black face, ticks over the needle's 240 degrees.
RgbImage DialFace() {
    constexpr double c = 160;
    Painter p(320, 320, kWhite);
    p.Band(c, c, 148, 160, [](double r, double a) {
        // Light from the upper left: brighter where the rim faces it.
        const double shade = 0.5 + 0.5 * std::cos((a - 135) * kDeg);
        // 1 in the middle of the rim (r = 154) and 0 at its borders, which makes the flat band
        // look rounded.
        const double edge = 1.0 - std::abs(r - 154) / 6.0;
        // The result lies between 110 on the side away from the light and about 230 where shade
        // and edge are both 1; the clamp keeps the narrowing to a byte valid if the factors are
        // changed.
        const int v = std::clamp(static_cast<int>(110 + 120 * shade * (0.6 + 0.4 * edge)), 0, 255);
        return Rgb{static_cast<uint8_t>(v), static_cast<uint8_t>(v),
                   static_cast<uint8_t>(std::min(255, v + 10))};
    });
    p.Disc(c, c, 148, Rgb{12, 12, 14});
    // Needle angle n points at 180 - n degrees; the scale runs n = -30 .. 210.
    for (int k = 0; k <= 60; ++k) {
        // Ticks stand 4 degrees apart and every fifth is major, so major ticks are 20 degrees
        // apart. n = -30 points to 210 degrees, at the lower left, n = 90 straight up, and n = 210
        // to the lower right.
        const double n = -30 + k * 4.0;
        const double dir = (180 - n) * kDeg;
        const bool major = k % 5 == 0;
        const double r0 = major ? 118 : 128;
        const double r1 = 140;
        // The sine is subtracted because picture rows grow downward.
        p.Line({c + r0 * std::cos(dir), c - r0 * std::sin(dir)},
               {c + r1 * std::cos(dir), c - r1 * std::sin(dir)}, major ? 4 : 2, kWhite);
    }
    p.Disc(c, c, 16, Rgb{150, 150, 155});
    p.Disc(c, c, 11, Rgb{60, 60, 64});
    return p.Take();
}

// Temperature dial: a coloured arc over the needle's 270 degrees
// (n = -45 .. 225) around (60, 60).
struct ArcStop {
    double upTo;  // needle angle where the colour ends
    Rgb colour;
};
RgbImage TemperatureDial(const std::vector<ArcStop>& stops) {
    constexpr double cx = 60, cy = 60;
    Painter p(120, 100, kWhite);
    p.Disc(cx, cy, 50, Rgb{30, 30, 34});
    p.Band(
        cx, cy, 38, 47,
        [&](double, double a) {
            // Back from a direction to a needle angle, the unit of the stops. The first stop that
            // reaches n wins, so stops must be in ascending order: on the motor dial n = 100
            // passes 15 and 75 and takes the colour of 135.
            const double n = 180 - a;
            for (const ArcStop& s : stops)
                if (n <= s.upTo)
                    return s.colour;
            // Catches an angle beyond the last stop; the list must hold at least one entry.
            return stops.back().colour;
        },
        180 - 225, 180 + 45);
    // Seven ticks 45 degrees apart, ending at radius 37, just inside the coloured arc that begins
    // at 38.
    for (int k = 0; k <= 6; ++k) {
        const double dir = (180 - (-45 + k * 45.0)) * kDeg;
        p.Line({cx + 30 * std::cos(dir), cy - 30 * std::sin(dir)},
               {cx + 37 * std::cos(dir), cy - 37 * std::sin(dir)}, 2, kWhite);
    }
    p.Disc(cx, cy, 6, Rgb{150, 150, 155});
    return p.Take();
}

RgbImage DistanceFrame() {
    Painter p(120, 40, Rgb{0, 100, 0});
    // Leaves a border 3 pixels wide of the background colour on each side.
    p.Fill(3, 3, 117, 37, Rgb{225, 225, 225});
    return p.Take();
}

}  // namespace

DashboardImages::DashboardImages() {
    using namespace dashimage;
    const Rgb green{0, 160, 60}, blue{20, 60, 220}, red{220, 20, 20}, orange{245, 140, 0},
        brown{130, 75, 30}, grey{140, 140, 140};
    m_images[kDialFace] = DialFace();
    m_images[kMotorTempDial] = TemperatureDial({{15, Rgb{0, 170, 60}},
                                                {75, Rgb{240, 220, 0}},
                                                {135, orange},
                                                {180, Rgb{250, 130, 170}},
                                                {225, red}});
    m_images[kControllerTempDial] =
        TemperatureDial({{135, Rgb{0, 170, 60}}, {180, orange}, {225, red}});
    m_images[kGearNeutral] = SingleLetter(kN, blue);
    m_images[kGearDrive] = SingleLetter(kD, green);
    m_images[kGearReverse] = SingleLetter(kR, red);
    m_images[kGearDriveLow] = LetterIcon({{&kD, green}, {&kL, orange}}, 20, 36, 5, 22);
    m_images[kGearDriveMid] = LetterIcon({{&kD, green}, {&kM, blue}}, 20, 36, 5, 22);
    m_images[kGearBoost] = LetterIcon({{&kB, orange}, {&kS, orange}, {&kT, orange}}, 14, 32, 4, 24);
    m_images[kGearXh] = LetterIcon({{&kX, green}, {&kH, green}}, 20, 36, 5, 22);
    {
        Painter p(kIconWidth, kIconHeight, kWhite);
        p.Ring(30, 40, 22, 27, brown);
        p.Glyph(kP, 20, 26, 20, 28, 5, brown);
        m_images[kPark] = p.Take();
    }
    m_images[kDirStop] = CircledIcon(kStop, grey, kWhite, grey);
    m_images[kDirForward] = CircledIcon(kForward, blue, kWhite, blue);
    m_images[kDirReverse] = CircledIcon(kReverse, red, kWhite, red);
    m_images[kFaultNone] = CircledIcon(kTick, green, green, kWhite);
    m_images[kFaultAlarm] = CircledIcon(kCross, red, red, kWhite);
    m_images[kDistanceFrame] = DistanceFrame();
}

// Gives null for an unknown name. The picture stays owned by this object, so callers must not
// delete it.
const RgbImage* DashboardImages::FindImage(const std::string& name) const {
    const auto it = m_images.find(name);
    return it == m_images.end() ? nullptr : &it->second;
}

const DashboardImages& TheDashboardImages() {
    // A local static is built by the first call, once even if threads race for it, and then lives
    // until the program ends.
    static const DashboardImages images;
    return images;
}
