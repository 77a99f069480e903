// Texts fitted to their rectangles, measured as the program's canvas sets
// them: whole in the font asked for, else in the largest smaller font they
// fit in, else cut after a whole character with an ellipsis in the text's
// own encoding, never past the rectangle's edge.
#include <gtest/gtest.h>

#include <string>

#include "app/gbktext.h"
#include "app/textfit.h"
#include "support/recordingcanvas.h"

namespace {

const FontSpec kFont{"Arial", 18, 400};
// Written out and not computed from kFont, so it has to change along with the height there: 18 *
// 0.55 = 9.9, hence 10.
constexpr int kSmallest = 10;  // 55 % of 18, rounded up

// From best to worst: the text in the font asked for, the whole text at a lower height down to
// kSmallest, a beginning with an ellipsis at exactly kSmallest, and an empty text.
enum class Outcome { Whole, Smaller, Cut, Nothing };

struct FitCase {
    const char* name;
    Rect rect;
    std::string text;
    TextAlign align;
    Outcome outcome;
};

// Each result is measured again from the returned text and font, so the check does not lean on the
// fit's own sums. It then goes both ways: the result must fit, and the next better one, a font a
// pixel higher or a text a character longer, must not.
TEST(TextFit, ATextIsDrawnWholeSmallerOrCutButNeverPastItsRectangle) {
    // Mixes three-byte and one-byte characters, 8 bytes a round, so a cut counted in bytes could
    // end inside a character.
    const std::string isCommand =
        "\xE7\xBB\x99\xE5\xAE\x9A"
        "IS";  // UTF-8
    const std::string lowVoltage =
        "\xB5\xCD\xD1\xB9\xBF\xD8\xD6\xC6";  // GBK, as the controller sends
    const FitCase cases[] = {
        {"fits as it is", {0, 0, 200, 30}, "Speed", TextAlign::Left, Outcome::Whole},
        {"a label wider than its cell",
         {10, 10, 80, 30},
         "ThrottleVoltage",
         TextAlign::Centre,
         Outcome::Smaller},
        {"a descender below a low row",
         {0, 0, 200, 14},
         "MTPAAngle",
         TextAlign::Left,
         Outcome::Smaller},
        {"a value right-aligned",
         {80, 10, 144, 30},
         "-1234.56A",
         TextAlign::Right,
         Outcome::Smaller},
        {"too wide even small",
         {0, 0, 60, 20},
         "a text far wider than its cell",
         TextAlign::Right,
         Outcome::Cut},
        {"Chinese cut between characters",
         {0, 0, 40, 20},
         isCommand + isCommand + isCommand,
         TextAlign::Left,
         Outcome::Cut},
        {"GBK cut between characters",
         {0, 0, 45, 20},
         lowVoltage + lowVoltage,
         TextAlign::Left,
         Outcome::Cut},
        {"no room even for the ellipsis",
         {0, 0, 4, 20},
         "Speed",
         TextAlign::Left,
         Outcome::Nothing},
    };
    RecordingCanvas canvas;
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FittedText fitted = FitText(canvas, c.rect, c.text, kFont, c.align);
        const TextExtent extent = canvas.MeasureText(fitted.text, fitted.font);
        // The alignment is passed on because it decides where in the rectangle the ink falls. An
        // empty text has to pass too.
        EXPECT_TRUE(InkInside(extent, c.rect, c.align))
            << fitted.text << " at " << fitted.font.height << " px: ink " << extent.ink.left << ".."
            << extent.ink.right << " x " << extent.ink.top << ".." << extent.ink.bottom;
        EXPECT_EQ(fitted.font.face, kFont.face);
        EXPECT_EQ(fitted.font.weight, kFont.weight);
        switch (c.outcome) {
            case Outcome::Whole:
                EXPECT_EQ(fitted.text, c.text);
                EXPECT_EQ(fitted.font.height, kFont.height);
                break;
            case Outcome::Smaller: {
                EXPECT_EQ(fitted.text, c.text);
                EXPECT_LT(fitted.font.height, kFont.height);
                EXPECT_GE(fitted.font.height, kSmallest);
                // The largest font it fits in.
                FontSpec larger = fitted.font;
                ++larger.height;
                EXPECT_FALSE(InkInside(canvas.MeasureText(c.text, larger), c.rect, c.align));
                break;
            }
            case Outcome::Cut: {
                EXPECT_EQ(fitted.font.height, kSmallest);
                const bool gbk = !IsUtf8Text(c.text);
                const std::string ellipsis = gbk ? "\xA1\xAD" : "\xE2\x80\xA6";
                // Has to stop the test on failure: with a text shorter than the ellipsis the
                // unsigned subtraction below would wrap.
                ASSERT_TRUE(fitted.text.ends_with(ellipsis)) << fitted.text;
                const std::string kept =
                    fitted.text.substr(0, fitted.text.size() - ellipsis.size());
                EXPECT_FALSE(kept.empty());
                EXPECT_TRUE(c.text.starts_with(kept));
                EXPECT_EQ(IsUtf8Text(fitted.text), !gbk) << "read in the text's own encoding";
                // The GBK sample holds two-byte characters only, so an odd length means one was
                // split.
                if (gbk) {
                    EXPECT_EQ(kept.size() % 2, 0u) << "whole GBK characters";
                }
                // The longest beginning that fits: one more character does not.
                const std::vector<size_t> ends = CharacterEnds(c.text);
                // Finds the first character end beyond the kept bytes. In the UTF-8 sample the
                // characters end at 3, 6, 7, 8 and so on, so with 6 bytes kept next stops at 2 and
                // the longer text takes 7 bytes.
                size_t next = 0;
                while (next < ends.size() && ends[next] <= kept.size()) ++next;
                // A cut text must have left something out; without this stop ends[next] could read
                // past the end.
                ASSERT_LT(next, ends.size());
                const std::string longer = c.text.substr(0, ends[next]) + ellipsis;
                EXPECT_FALSE(InkInside(canvas.MeasureText(longer, fitted.font), c.rect, c.align));
                break;
            }
            case Outcome::Nothing:
                EXPECT_EQ(fitted.text, "");
                break;
        }
    }
}

// This label needs a smaller font in this rectangle, which shows that only the font is adapted:
// rectangle and alignment reach the canvas as given.
TEST(TextFit, DrawnTextIsTheFittedTextInItsRectangleAndColour) {
    RecordingCanvas canvas;
    DrawFittedText(canvas, {10, 10, 80, 30}, "ThrottleVoltage", kFont, {0, 0, 0},
                   TextAlign::Centre);
    const auto texts = canvas.All<drawn::Text>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "ThrottleVoltage");
    EXPECT_EQ(texts[0].rect, (Rect{10, 10, 80, 30})) << "aligned in the rectangle it was given";
    EXPECT_EQ(texts[0].align, TextAlign::Centre);
    EXPECT_LT(texts[0].font.height, kFont.height);
}

// In a width of 61 a line of 20 leaves 41: centred it starts at 10 + 20 = 30, the half dropped,
// and right-aligned at 71 - 20 = 51. A line of 81 overhangs by 10 on both sides and so starts at
// 0; it is not held at the left edge.
TEST(TextFit, TheCanvasAlignsALineAsTheFitReckons) {
    const Rect rect{10, 0, 71, 20};  // an odd width: centred lines start half a pixel left
    EXPECT_EQ(AlignedTextLeft(rect, 20, TextAlign::Left), 10);
    EXPECT_EQ(AlignedTextLeft(rect, 20, TextAlign::Centre), 30);
    EXPECT_EQ(AlignedTextLeft(rect, 20, TextAlign::Right), 51);
    EXPECT_EQ(AlignedTextLeft(rect, 81, TextAlign::Centre), 0) << "wider than the rectangle";
}

}  // namespace
