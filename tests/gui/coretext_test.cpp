// The core's 8-bit texts reach the screen readable, whichever code page they
// are in, and typed text goes back to the controller in its own code page.
#include "wx/coretext.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "wx/wxcanvas.h"

namespace {

struct TextCase {
    const char* bytes;
    const wchar_t* shown;
};

TEST(CoreText, ShowsUtf8AsItIsAndControllerTextsFromGbk) {
    const TextCase cases[] = {
        {"Syetem OK", L"Syetem OK"},
        {"", L""},
        {"Mot Temp60\xC2\xB0", L"Mot Temp60\u00B0"},  // our own UTF-8
        {"\xE4\xBD\x8E\xE5\x8E\x8B\xE6\x8E\xA7\xE5\x88\xB6",
         L"\u4F4E\u538B\u63A7\u5236"},  // 低压控制
        {"45\xA1\xE6", L"45\u2103"},    // ℃ from the controller
        {"\xB2\xD9\xD7\xF7\xC3\xDC\xC2\xEB\xB4\xED",
         L"\u64CD\u4F5C\u5BC6\u7801\u9519"},              // 操作密码错
        {"10.0\xA1\xE3 \xA1\xCF", L"10.0\u00B0 \u2220"},  // degree, angle
        {"A\xFF"
         "B",
         L"A\uFFFDB"},          // a byte GBK lacks
        {"C\xB2", L"C\uFFFD"},  // cut after a lead byte
    };
    for (const TextCase& c : cases) EXPECT_EQ(CoreText(c.bytes), wxString(c.shown)) << c.bytes;
}

TEST(CoreText, TypedTextGoesBackAsGbk) {
    EXPECT_EQ(ControllerBytes(L"abc123XYZ"), "abc123XYZ");
    EXPECT_EQ(ControllerBytes(L"\u5BC6\u7801"), "\xC3\xDC\xC2\xEB");  // two characters, four bytes
    EXPECT_EQ(ControllerBytes(L""), "");
    // A character GBK has no code for keeps its UTF-8 bytes, never a cut text.
    EXPECT_EQ(ControllerBytes(L"a\U0001F600"), "a\xF0\x9F\x98\x80");
}

TEST(CoreText, TheCanvasDrawsAControllerTextItCouldNotDrawRaw) {
    // A GBK text read as UTF-8 is no text at all: nothing would be drawn.
    wxBitmap bitmap(200, 40);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    WxCanvasCache cache;
    WxCanvas canvas(dc, cache);
    canvas.Text({0, 0, 200, 40}, "\xB2\xD9\xD7\xF7\xC3\xDC\xC2\xEB\xB4\xED", FontSpec{}, {0, 0, 0},
                TextAlign::Left);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    int dark = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) dark += image.GetRed(x, y) < 128;
    EXPECT_GT(dark, 20);
}

}  // namespace
