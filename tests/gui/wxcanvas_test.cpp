// The program's canvas puts the pixels where the screens expect them.
#include "wx/wxcanvas.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <map>
#include <vector>

#include "app/steppixels.h"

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
    explicit Surface(const IImageSource* images = nullptr) : cache(images), bitmap(200, 100) {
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

TEST(WxCanvas, ArialIsLiberationSans) {
    EXPECT_EQ(WxCanvasCache::FaceFor("Arial"), "Liberation Sans");
    EXPECT_EQ(WxCanvasCache::FaceFor("Courier New"), "Courier New");
}

}  // namespace
