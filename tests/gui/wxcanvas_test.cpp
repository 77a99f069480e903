// The program's canvas puts the pixels where the screens expect them.
#include "wx/wxcanvas.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <map>
#include <vector>

#include "app/steppixels.h"
#include "app/textfit.h"
#include "support/textmetrics.h"
#include "wx/coretext.h"
#include "wx/textlayouts.h"

namespace {

class Images : public IImageSource {
  public:
    const RgbImage* FindImage(const std::string& name) const override {
        auto it = images.find(name);
        return it == images.end() ? nullptr : &it->second;
    }
    std::map<std::string, RgbImage> images;
};

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

struct Surface {
    explicit Surface(const IImageSource* images = nullptr, wxSize size = {200, 100})
        : cache(images), bitmap(size.x, size.y) {
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    wxImage Finish() {
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    WxCanvasCache cache;
    wxBitmap bitmap;
    wxMemoryDC dc;
};

TEST(WxCanvas, FillsAndLinesLandOnTheirPixels) {
    Surface s;
    WxCanvas canvas(s.dc, s.cache);
    EXPECT_EQ(canvas.Width(), 200);
    canvas.FillRect({10, 10, 30, 20}, {220, 223, 241});
    canvas.Line({0, 50}, {100, 50}, {255, 0, 0}, 1);
    canvas.FillPolygon({{150, 10}, {190, 10}, {170, 40}}, {0, 0, 255});
    const wxImage image = s.Finish();
    EXPECT_EQ(PixelAt(image, 15, 15), wxColour(220, 223, 241));
    EXPECT_EQ(PixelAt(image, 35, 15), *wxWHITE);  // right edge is exclusive
    EXPECT_EQ(PixelAt(image, 50, 50), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 170, 20), wxColour(0, 0, 255));
}

// A line of steps sets exactly the pixels of its steps, each worked out on
// its own (app/steppixels), in its colour; a wide pen widens every one.
TEST(WxCanvas, ALineOfStepsSetsThePixelsOfItsSteps) {
    const std::vector<Point> trace = {{10, 60}, {11, 20}, {12, 90}, {13, 90}, {14, 30},
                                      {60, 40}, {61, 40}, {61, 70}, {20, 75}};
    for (int width : {1, 3}) {
        Surface s;
        WxCanvas canvas(s.dc, s.cache);
        canvas.Polyline(trace, {0, 128, 0}, width);
        const wxImage image = s.Finish();
        std::vector<Rect> boxes;
        for (size_t i = 0; i + 1 < trace.size(); ++i)
            AppendStepPixels(trace[i], trace[i + 1], width, {0, 0, 200, 100}, boxes);
        const auto inBoxes = [&](int x, int y) {
            for (const Rect& b : boxes)
                if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
                    return true;
            return false;
        };
        int differing = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                differing +=
                    PixelAt(image, x, y) != (inBoxes(x, y) ? wxColour(0, 128, 0) : *wxWHITE);
        EXPECT_EQ(differing, 0) << "pen width " << width;
    }
}

TEST(WxCanvas, TextIsCutOffAtItsRectangle) {
    Surface s;
    WxCanvas canvas(s.dc, s.cache);
    canvas.Text({10, 10, 40, 40}, "Please Open Comm", FontSpec{}, {0, 0, 0}, TextAlign::Left);
    const wxImage image = s.Finish();
    bool inside = false, outside = false;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            if (PixelAt(image, x, y) == *wxWHITE)
                continue;
            (x >= 10 && x < 40 && y >= 10 && y < 40 ? inside : outside) = true;
        }
    EXPECT_TRUE(inside);
    EXPECT_FALSE(outside);
}

bool SamePixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// A text of one word comes out as the toolkit's own text drawing sets it:
// the canvas lays texts out itself, with the same fonts.
TEST(WxCanvas, AWordDrawsAsTheToolkitDrawsIt) {
    const struct {
        const char* text;
        FontSpec font;
    } cases[] = {
        {"Received", FontSpec{}},
        {"Frame1619", FontSpec{"Arial", 25, 700}},
        {"\xE2\x84\x83", FontSpec{"Arial", 14, 400}},  // the degree sign of a temperature
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Surface ours;
        WxCanvas canvas(ours.dc, ours.cache);
        canvas.Text({5, 5, 200, 100}, c.text, c.font, {20, 40, 200}, TextAlign::Left);
        Surface theirs;
        theirs.dc.SetFont(theirs.cache.Font(c.font));
        theirs.dc.SetTextForeground(wxColour(20, 40, 200));
        theirs.dc.GetGraphicsContext()->DrawText(wxString::FromUTF8(c.text), 5, 5);
        EXPECT_TRUE(SamePixels(ours.Finish(), theirs.Finish()));
    }
}

// The kept picture redraws a changed status line only from where it changed,
// clipped: a line drawn strip by strip, each strip under a clip of its own,
// is the line drawn whole, whatever the strips' width. A right-aligned line
// ends where its measured width says.
TEST(WxCanvas, ALineDrawnInStripsIsTheLineDrawnWhole) {
    const std::string line = "ProfessionalRunningReceived Frame1619 Code0  Save Forbidden";
    const Rect rect{3, 20, 200, 60};
    for (TextAlign align : {TextAlign::Left, TextAlign::Right}) {
        Surface whole;
        {
            WxCanvas canvas(whole.dc, whole.cache);
            canvas.Text(rect, line, FontSpec{"Arial", 12, 400}, {0, 0, 0}, align);
        }
        const wxImage expected = whole.Finish();
        for (int strip : {1, 3, 7, 40}) {
            SCOPED_TRACE(strip);
            Surface parts;
            WxCanvas canvas(parts.dc, parts.cache);
            for (int x = 0; x < 200; x += strip) {
                parts.dc.SetClippingRegion(x, 0, strip, 100);
                canvas.Text(rect, line, FontSpec{"Arial", 12, 400}, {0, 0, 0}, align);
                parts.dc.DestroyClippingRegion();
            }
            EXPECT_TRUE(SamePixels(parts.Finish(), expected));
        }
    }
}

// Live texts bring new pieces all the time (a counter's digits are pieces of
// their own, a controller's alarm texts are not): the laid-out pieces are let
// go now and then rather than piling up for as long as the program runs.
TEST(WxCanvas, LaidOutPiecesDoNotPileUp) {
    Surface s;
    WxCanvas canvas(s.dc, s.cache);
    for (int frame = 0; frame < 5000; ++frame) {
        std::string word = "Alarm";
        for (int n = frame; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
        canvas.Text({0, 0, 200, 20}, "Received " + word + " Frame" + std::to_string(frame),
                    FontSpec{}, {0, 0, 0}, TextAlign::Left);
    }
    EXPECT_GT(s.cache.Layouts().Kept(), 0u);
    EXPECT_LE(s.cache.Layouts().Kept(), 2048u);
}

TEST(WxCanvas, StretchesANamedPicture) {
    Images images;
    images.images["two"] = RgbImage{2, 1, {255, 0, 0, 0, 255, 0}};  // red | green
    Surface s(&images);
    WxCanvas canvas(s.dc, s.cache);
    canvas.StretchImage("two", {0, 0, 2, 1}, {0, 0, 100, 50});
    canvas.StretchImage("missing", {0, 0, 2, 1}, {100, 0, 200, 50});  // draws nothing
    const wxImage image = s.Finish();
    EXPECT_EQ(PixelAt(image, 10, 10), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 90, 40), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(image, 150, 10), *wxWHITE);
}

// Under a clip every kind of call sets pixels inside it only, and inside it
// the pixels it sets unclipped; a call after the clip is taken away draws
// anywhere again.
TEST(WxCanvas, AClipKeepsEveryCallInsideIt) {
    Images images;
    RgbImage& tile = images.images["tile"];
    tile.width = tile.height = 2;
    tile.pixels.assign(12, 40);
    const Rect clip{50, 20, 150, 80};
    const auto draw = [](ICanvas& dc) {
        dc.FillRect({0, 0, 60, 30}, {220, 223, 241});
        dc.Line({0, 50}, {199, 50}, {255, 0, 0}, 1);
        dc.Polyline({{40, 10}, {41, 95}, {100, 95}, {101, 5}, {190, 70}}, {0, 128, 0}, 1);
        dc.FillPolygon({{140, 10}, {199, 10}, {170, 60}}, {0, 0, 255});
        dc.EllipseOutline({60, -20, 240, 120}, {128, 0, 128}, 1);
        dc.FillEllipse({130, 60, 170, 99}, {0, 0, 0});
        dc.Text({100, 60, 200, 90}, "ThrottleVoltage", FontSpec{}, {0, 0, 0}, TextAlign::Left);
        dc.StretchImage("tile", {0, 0, 2, 2}, {0, 60, 55, 99});
    };
    Surface whole(&images);
    {
        WxCanvas canvas(whole.dc, whole.cache);
        draw(canvas);
    }
    Surface clipped(&images);
    {
        WxCanvas canvas(clipped.dc, clipped.cache);
        canvas.SetClip(clip);
        draw(canvas);
        canvas.SetClip(std::nullopt);
        canvas.Line({0, 99}, {199, 99}, {255, 0, 0}, 1);
    }
    const wxImage all = whole.Finish();
    const wxImage cut = clipped.Finish();
    int outside = 0, differing = 0, drawnInside = 0;
    for (int y = 0; y < 99; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool in = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
            if (!in)
                outside += PixelAt(cut, x, y) != *wxWHITE;
            else
                differing += PixelAt(cut, x, y) != PixelAt(all, x, y);
            drawnInside += in && PixelAt(cut, x, y) != *wxWHITE;
        }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawnInside, 400);
    EXPECT_EQ(PixelAt(cut, 10, 99), wxColour(255, 0, 0)) << "unclipped again";
}

// The canvas measures a text as it draws it: its ink stays inside the box it
// reports, and the recording canvas of the core's tests measures the same.
// At the screens' weight: a bold the fonts lack (Chinese) is made by
// thickening the glyphs, whose ink then reaches past the box pango gives.
TEST(WxCanvas, MeasuresTextsAsItDrawsThemAndAsTheCoreTestsMeasure) {
    const char* const texts[] = {
        "ThrottleVoltage",
        "MTPAAngle",
        "\xE7\xBB\x99\xE5\xAE\x9AIS",
        "-12345.6A",
        "6000rpm",
        "Syetem OK",
        "FLASH No CopyProfessionalRunningReceived Frame429 Code0 No Access",
        "\xB5\xCD\xD1\xB9\xBF\xD8\xD6\xC6",
        "\xE2\x80\xA6",
        " "};
    for (const char* text : texts) {
        for (const FontSpec& font : {FontSpec{"Arial", 18, 400}, FontSpec{"Arial", 10, 400},
                                     FontSpec{"Arial", 13, 400}, FontSpec{"Arial", 25, 400}}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(font.height));
            Surface s(nullptr, {700, 60});
            WxCanvas canvas(s.dc, s.cache);
            const TextExtent extent = canvas.MeasureText(text, font);
            EXPECT_EQ(extent, MeasureScreenText(text, font)) << "the core tests' measure";
            EXPECT_EQ(extent,
                      s.cache.Layouts().Measure(
                          static_cast<cairo_t*>(s.dc.GetGraphicsContext()->GetNativeContext()),
                          "direct", s.cache.Font(font).GetNativeFontInfo()->description,
                          CoreText(text).utf8_string()))
                << "measured on the picture it is drawn on";
            canvas.Text({10, 10, 700, 60}, text, font, {0, 0, 0}, TextAlign::Left);
            const wxImage image = s.Finish();
            int stray = 0;
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 700; ++x)
                    stray += PixelAt(image, x, y) != *wxWHITE &&
                             !(x >= 10 + extent.ink.left && x < 10 + extent.ink.right &&
                               y >= 10 + extent.ink.top && y < 10 + extent.ink.bottom);
            EXPECT_EQ(stray, 0) << "ink outside the measured box";
        }
    }
}

TEST(WxCanvas, ArialIsLiberationSans) {
    EXPECT_EQ(WxCanvasCache::FaceFor("Arial"), "Liberation Sans");
    EXPECT_EQ(WxCanvasCache::FaceFor("Courier New"), "Courier New");
}

}  // namespace
