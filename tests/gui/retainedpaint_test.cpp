// The kept picture is always the picture the page's calls draw in order,
// whatever changes from one paint to the next.
#include "wx/retainedpaint.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "wx/viewwindow.h"

namespace {

class OnePicture : public IImageSource {
  public:
    OnePicture() {
        picture.width = 8;
        picture.height = 8;
        for (int i = 0; i < 64; ++i)
            picture.pixels.insert(picture.pixels.end(),
                                  {static_cast<uint8_t>(i * 4), 90, static_cast<uint8_t>(255 - i)});
    }
    const RgbImage* FindImage(const std::string& name) const override {
        return name == "tile" ? &picture : nullptr;
    }
    RgbImage picture;
};

// A small page with what the screens have: a background, pictures, fixed
// labels, readouts that change, a needle that moves under a fixed label.
struct Page {
    int reading = 0;  // changes every paint
    int setting = 1;  // changes now and then
    int needle = 10;  // moves now and then, under the scale label
    bool parked = false;

    void Draw(ICanvas& dc) const {
        dc.FillRect({0, 0, dc.Width(), dc.Height()}, {255, 255, 255});
        dc.StretchImage("tile", {0, 0, 8, 8}, {10, 10, 74, 74});
        if (parked)
            dc.StretchImage("tile", {0, 0, 8, 4}, {80, 10, 100, 30});
        dc.FillEllipse({100, 10, 160, 70}, {0, 0, 0});
        dc.Text({20, 80, 120, 100}, "reading " + std::to_string(reading), FontSpec{}, {0, 0, 255},
                TextAlign::Left);
        dc.FillPolygon({{130, 40}, {130 + needle, 20}, {135 + needle, 24}}, {255, 0, 0});
        dc.Text({120, 30, 190, 50}, "scale", FontSpec{}, {255, 255, 255}, TextAlign::Centre);
        dc.Text({20, 100, 190, 120}, "setting " + std::to_string(setting), FontSpec{}, {255, 0, 0},
                TextAlign::Right);
        dc.Line({0, 125}, {200, 125}, {0, 128, 0}, 2);
        // A trace and a curve that swing past their plot, clipped to it, and
        // a readout drawn after them unclipped.
        {
            CanvasClip clip(dc, {30, 40, 170, 110});
            std::vector<Point> trace;
            for (int x = 20; x < 180; x += 3)
                trace.push_back({x, ((x + reading * 7) / 9) % 2 ? 0 : 129});
            dc.Polyline(trace, {0, 160, 160}, 1);
            dc.EllipseOutline({40 + needle, 30, 200 + needle, 140}, {128, 0, 128}, 1);
        }
        dc.Text({150, 110, 200, 130}, std::to_string(reading % 7), FontSpec{}, {0, 0, 0},
                TextAlign::Right);
    }
};

// The picture the calls draw in order, into a fresh bitmap.
wxImage Direct(wxSize size, WxCanvasCache& cache, const std::function<void(ICanvas&)>& painter) {
    wxBitmap bitmap(size.x, size.y);
    PaintOffScreen(bitmap, cache, painter);
    return bitmap.ConvertToImage();
}

wxImage Direct(const Page& page, WxCanvasCache& cache) {
    return Direct({200, 130}, cache, [&](ICanvas& dc) { page.Draw(dc); });
}

// What the window does with a paint's result: copies the changed areas.
void CopyChanged(const std::vector<Rect>& changed, wxBitmap& target, wxBitmap& screen) {
    wxMemoryDC to(screen);
    wxMemoryDC from;
    from.SelectObjectAsSource(target);
    for (const Rect& r : changed)
        to.Blit(r.left, r.top, r.Width(), r.Height(), &from, r.left, r.top);
}

int DifferingPixels(const wxImage& a, const wxImage& b) {
    int differ = 0;
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; ++i) differ += pa[i] != pb[i];
    return differ;
}

TEST(RetainedPaint, EveryPaintEqualsTheCallsDrawnInOrder) {
    OnePicture pictures;
    WxCanvasCache cache(&pictures);
    RetainedPaint retained;
    wxBitmap target(200, 130);
    Page page;
    for (int paint = 0; paint < 60; ++paint) {
        page.reading = paint;
        if (paint % 17 == 5)
            page.setting += 1;
        if (paint % 13 == 7)
            page.needle += 9;
        page.parked = (paint / 20) % 2 == 1;
        retained.Paint(target, cache, [&](ICanvas& dc) { page.Draw(dc); });
        ASSERT_EQ(DifferingPixels(target.ConvertToImage(), Direct(page, cache)), 0)
            << "paint " << paint;
    }
    // The steady calls went into the base; the changing reading never did,
    // and a handful of rebuilds followed the changes.
    const auto& base = retained.BaseCalls();
    EXPECT_GE(base.size(), 4u);
    for (const DrawOp& op : base) EXPECT_EQ(op.text.find("reading"), std::string::npos);
    EXPECT_LT(retained.BaseBuilds(), 20);
}

TEST(RetainedPaint, ANewSizeOrNewPicturesStartAfresh) {
    OnePicture pictures;
    WxCanvasCache cache(&pictures);
    RetainedPaint retained;
    Page page;
    wxBitmap target(200, 130);
    for (int paint = 0; paint < 15; ++paint)
        retained.Paint(target, cache, [&](ICanvas& dc) { page.Draw(dc); });
    EXPECT_FALSE(retained.BaseCalls().empty());

    OnePicture brighter;
    for (auto& byte : brighter.picture.pixels) byte = static_cast<uint8_t>(255 - byte);
    cache.SetImageSource(&brighter);
    retained.Paint(target, cache, [&](ICanvas& dc) { page.Draw(dc); });
    EXPECT_EQ(DifferingPixels(target.ConvertToImage(), Direct(page, cache)), 0);

    wxBitmap smaller(120, 90);
    retained.Paint(smaller, cache, [&](ICanvas& dc) { page.Draw(dc); });
    EXPECT_EQ(DifferingPixels(smaller.ConvertToImage(),
                              Direct({120, 90}, cache, [&](ICanvas& dc) { page.Draw(dc); })),
              0);
}

// The screen copy of the view gets only the areas each paint reports as
// changed, starting from a picture of something else.
TEST(RetainedPaint, CopyingTheChangedAreasBringsTheScreenToEveryNewPicture) {
    OnePicture pictures;
    WxCanvasCache cache(&pictures);
    RetainedPaint retained;
    wxBitmap target(200, 130);
    wxBitmap screen(200, 130);
    {
        wxMemoryDC dc(screen);
        dc.SetBackground(*wxGREY_BRUSH);
        dc.Clear();
    }
    Page page;
    int smallCopies = 0;
    for (int paint = 0; paint < 60; ++paint) {
        page.reading = paint;
        if (paint % 17 == 5)
            page.setting += 1;
        if (paint % 13 == 7)
            page.needle += 9;
        page.parked = (paint / 20) % 2 == 1;
        const std::vector<Rect> changed =
            retained.Paint(target, cache, [&](ICanvas& dc) { page.Draw(dc); });
        CopyChanged(changed, target, screen);
        ASSERT_EQ(DifferingPixels(screen.ConvertToImage(), Direct(page, cache)), 0)
            << "paint " << paint;
        int area = 0;
        for (const Rect& r : changed) area += r.Width() * r.Height();
        smallCopies += paint >= 10 && area < 200 * 130 / 2;
    }
    // Once the page has settled, most paints change only its changing parts.
    EXPECT_GE(smallCopies, 30);
}

// A plot like the recorder's: a grid, traces across it that take a new
// sample now and then, one of them running off the top through a label, one
// swinging between the plot's edges so that its steps turn back over each
// other, and a readout that changes with every paint.
struct Plot {
    int samples = 0;  // samples written so far; the rest of each trace is flat
    int reading = 0;

    std::vector<Point> Trace(int channel) const {
        std::vector<Point> points{{10, 60}};
        for (int i = 0; i < 180; ++i) {
            int y = 60 - ((i * (channel + 3)) % 37) + channel * 5;
            if (channel == 2 && i < 3)
                y = -20;
            if (channel == 3)
                y = (i % 2 == 0 ? 22 : 98) + (i * 7) % 5;
            points.push_back({10 + i, i < samples ? y : 60});
        }
        return points;
    }
    void Draw(ICanvas& dc) const {
        dc.FillRect({0, 0, dc.Width(), dc.Height()}, {255, 255, 255});
        for (int x = 10; x <= 190; x += 30) dc.Line({x, 20}, {x, 100}, {222, 222, 222}, 1);
        const Rgb pens[] = {{255, 0, 0}, {0, 0, 255}, {0, 0, 0}, {0, 160, 0}};
        for (int channel = 0; channel < 4; ++channel) dc.Polyline(Trace(channel), pens[channel], 1);
        dc.Text({0, 0, 60, 18}, "idin", FontSpec{}, {0, 0, 0}, TextAlign::Centre);
        dc.Text({60, 105, 200, 125}, "frame " + std::to_string(reading), FontSpec{}, {0, 0, 255},
                TextAlign::Left);
    }
};

TEST(RetainedPaint, TracesThatGrowAndAReadoutThatMovesComeOutAsDrawnInOrder) {
    WxCanvasCache cache;
    RetainedPaint retained;
    wxBitmap target(200, 130);
    wxBitmap screen(200, 130);
    Plot plot;
    int readoutOnly = 0;
    int newSampleOnly = 0;
    for (int paint = 0; paint < 80; ++paint) {
        plot.reading = paint;
        if (paint % 2 == 0)
            ++plot.samples;
        const std::vector<Rect> changed =
            retained.Paint(target, cache, [&](ICanvas& dc) { plot.Draw(dc); });
        CopyChanged(changed, target, screen);
        const wxImage expected = Direct({200, 130}, cache, [&](ICanvas& dc) { plot.Draw(dc); });
        ASSERT_EQ(DifferingPixels(target.ConvertToImage(), expected), 0) << "paint " << paint;
        ASSERT_EQ(DifferingPixels(screen.ConvertToImage(), expected), 0) << "paint " << paint;
        int area = 0;
        for (const Rect& r : changed) area += r.Width() * r.Height();
        if (paint >= 20) {
            readoutOnly += paint % 2 == 1 && area <= 140 * 20;
            // A new sample changes a few columns of the plot, not the plot.
            newSampleOnly += paint % 2 == 0 && area <= 140 * 20 + 4 * 12 * 100;
        }
    }
    // A paint that only moves the readout draws the readout again, nothing else.
    EXPECT_GE(readoutOnly, 25);
    EXPECT_GE(newSampleOnly, 25);
}

// The status line's frame counter moves on every paint: only the digits
// that changed are drawn again, unless the count grows a digit and the rest
// of the line moves; the picture is the line drawn whole either way.
TEST(RetainedPaint, ACounterThatMovesRedrawsTheDigitsThatChanged) {
    WxCanvasCache cache;
    RetainedPaint retained;
    wxBitmap target(400, 60);
    wxBitmap screen(400, 60);
    int frame = 950;
    const auto draw = [&](ICanvas& dc) {
        dc.FillRect({0, 0, dc.Width(), dc.Height()}, {240, 240, 240});
        dc.Text(
            {5, 10, 395, 30},
            "ProfessionalRunningReceived Frame" + std::to_string(frame) + " Code0 Save Forbidden",
            FontSpec{"Arial", 14, 400}, {0, 0, 0}, TextAlign::Left);
        dc.Text({5, 35, 395, 55}, std::to_string(frame * 7) + " rpm", FontSpec{}, {0, 0, 160},
                TextAlign::Centre);
    };
    int narrow = 0;
    for (int paint = 0; paint < 40; ++paint, frame += 5) {
        const std::vector<Rect> changed = retained.Paint(target, cache, draw);
        CopyChanged(changed, target, screen);
        const wxImage expected = Direct({400, 60}, cache, draw);
        ASSERT_EQ(DifferingPixels(target.ConvertToImage(), expected), 0) << "paint " << paint;
        ASSERT_EQ(DifferingPixels(screen.ConvertToImage(), expected), 0) << "paint " << paint;
        int widest = 0;
        for (const Rect& r : changed) widest = std::max(widest, r.Width());
        narrow += paint > 0 && widest <= 40;  // three digits of the counter, with margins
    }
    // Every paint but the first, the one where the count reached 1000 and the
    // ones where the speed grew a digit changed only a few digits.
    EXPECT_GE(narrow, 35);
}

}  // namespace
