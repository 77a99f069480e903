// The kept picture is always the picture the page's calls draw in order,
// whatever changes from one paint to the next.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <string>

#include "wx/retainedpaint.h"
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
    int reading = 0;   // changes every paint
    int setting = 1;   // changes now and then
    int needle = 10;   // moves now and then, under the scale label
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
        dc.Text({20, 100, 190, 120}, "setting " + std::to_string(setting), FontSpec{},
                {255, 0, 0}, TextAlign::Right);
        dc.Line({0, 125}, {200, 125}, {0, 128, 0}, 2);
    }
};

wxImage Direct(const Page& page, WxCanvasCache& cache) {
    wxBitmap bitmap(200, 130);
    PaintOffScreen(bitmap, cache, [&](ICanvas& dc) { page.Draw(dc); });
    return bitmap.ConvertToImage();
}

int DifferingPixels(const wxImage& a, const wxImage& b) {
    int differ = 0;
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    for (int i = 0; i < a.GetWidth() * a.GetHeight() * 3; ++i)
        differ += pa[i] != pb[i];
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
    for (const DrawOp& op : base)
        EXPECT_EQ(op.text.find("reading"), std::string::npos);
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
    for (auto& byte : brighter.picture.pixels)
        byte = static_cast<uint8_t>(255 - byte);
    cache.SetImageSource(&brighter);
    retained.Paint(target, cache, [&](ICanvas& dc) { page.Draw(dc); });
    EXPECT_EQ(DifferingPixels(target.ConvertToImage(), Direct(page, cache)), 0);

    wxBitmap smaller(120, 90);
    retained.Paint(smaller, cache, [&](ICanvas& dc) { page.Draw(dc); });
    wxBitmap direct(120, 90);
    PaintOffScreen(direct, cache, [&](ICanvas& dc) { page.Draw(dc); });
    EXPECT_EQ(DifferingPixels(smaller.ConvertToImage(), direct.ConvertToImage()), 0);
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
        {
            wxMemoryDC to(screen);
            wxMemoryDC from;
            from.SelectObjectAsSource(target);
            for (const Rect& r : changed)
                to.Blit(r.left, r.top, r.Width(), r.Height(), &from, r.left, r.top);
        }
        ASSERT_EQ(DifferingPixels(screen.ConvertToImage(), Direct(page, cache)), 0)
            << "paint " << paint;
        int area = 0;
        for (const Rect& r : changed)
            area += r.Width() * r.Height();
        smallCopies += paint >= 10 && area < 200 * 130 / 2;
    }
    // Once the page has settled, most paints change only its changing parts.
    EXPECT_GE(smallCopies, 30);
}

}  // namespace
