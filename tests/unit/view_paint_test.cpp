// The view's paint: the page by connection state and screen mode, the order
// the screens are drawn in, and the three status lines with their colours,
// texts and rectangles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gbktext.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/statuslines.h"
#include "support/recordingcanvas.h"

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kBand{220, 223, 241};

// These are 12 bytes in UTF-8 but 8 in GBK, and the status line's width is reckoned from the 8.
const std::string kLowVoltageControl = "\xE4\xBD\x8E\xE5\x8E\x8B\xE6\x8E\xA7\xE5\x88\xB6";

// A connected view whose status words report nothing special.
class ViewPaint : public ::testing::Test {
  protected:
    // Runs before each test on a new frame and view. The words must be cleared, because as
    // constructed words 3, 4 and 6 are all ones and would put the running, auto-learn, flash and
    // low-voltage notices into the paint.
    void SetUp() override {
        frame.m_bCommOn = 1;
        view.m_ctrl.m_anStatus.fill(0);
        view.m_ctrl.m_bFault = 0;
        view.m_ctrl.m_nAccessState = ACCESS_SAVE_PERMITTED;
        // Each screen leaves a marker text, so the order of the whole paint
        // can be read from the canvas.
        const auto marker = [](const char* name) {
            // The name is captured by value, as the returned function is called after marker has
            // returned. The leading < is what tells a screen's text from the view's own in Steps
            // and PaintTexts.
            return [name](ICanvas& dc) { dc.Text({}, std::string("<") + name + ">", {}, {}); };
        };
        view.m_pages.dashboard = marker("dashboard");
        view.m_pages.curveGrid = marker("curveGrid");
        view.m_pages.curveTraces = marker("curveTraces");
        view.m_pages.statusFlags = marker("statusFlags");
        view.m_pages.scopeGrid = marker("scopeGrid");
        view.m_pages.scopeTraces = marker("scopeTraces");
        view.m_pages.valueTable = marker("valueTable");
        view.m_pages.idIqDiagram = [](ICanvas& dc, int top) {
            dc.Text({}, "<idIq top=" + std::to_string(top) + ">", {}, {});
        };
    }

    // The paint as a list: fills by colour, screens by marker, other texts as written.
    std::vector<std::string> Steps(const RecordingCanvas& canvas) {
        // Calls stay in drawing order and none is dropped: a fill of unexpected size becomes
        // "fill?" and a call that is neither fill nor text becomes "other", so stray drawing also
        // breaks the comparison.
        std::vector<std::string> steps;
        for (const DrawCall& call : canvas.calls) {
            if (const auto* fill = std::get_if<drawn::FillRect>(&call)) {
                // The band is known by colour and rectangle together and is 2000 wide whatever the
                // canvas, while the page background must match the canvas size exactly.
                if (fill->colour == kBand && fill->rect == Rect{0, 0, 2000, 75})
                    steps.push_back("band");
                else if (fill->rect == Rect{0, 0, canvas.Width(), canvas.Height()})
                    steps.push_back(fill->colour == kWhite ? "white" : "black");
                else
                    steps.push_back("fill?");
            } else if (const auto* text = std::get_if<drawn::Text>(&call)) {
                steps.push_back(text->text.starts_with("<") ? text->text : "text");
            } else {
                steps.push_back("other");
            }
        }
        return steps;
    }

    // Paints on a canvas of its own and drops the screens' markers. What is left of a connected
    // paint is the frame line at 0, the product-number line at 1 and the status line at 2.
    std::vector<drawn::Text> PaintTexts() {
        RecordingCanvas canvas;
        view.OnDraw(canvas);
        std::vector<drawn::Text> texts;
        for (const auto& t : canvas.All<drawn::Text>())
            if (!t.text.starts_with("<"))
                texts.push_back(t);
        return texts;
    }

    // Declared before view, which is constructed from it: members are built in this order and
    // destroyed in the reverse.
    CMainFrame frame;
    CKestroView view{frame};
};

struct ModeCase {
    int mode;
    std::vector<std::string> steps;
};

TEST_F(ViewPaint, EachScreenModeDrawsItsPageThenTheStatusLines) {
    const std::vector<std::string> lines{"text", "text", "text"};
    // Takes the page by value so it can be edited: "<dashboard>" becomes white, <dashboard>, text,
    // text, text.
    const auto with = [&](std::vector<std::string> page) {
        page.insert(page.begin(), "white");
        page.insert(page.end(), lines.begin(), lines.end());
        return page;
    };
    const ModeCase cases[] = {
        {VIEWMODE_DASHBOARD, with({"<dashboard>"})},
        {VIEWMODE_RECORDER, with({"band", "<curveGrid>", "<curveTraces>", "<valueTable>"})},
        {VIEWMODE_STATUS, with({"band", "<statusFlags>", "<valueTable>"})},
        {VIEWMODE_SCOPE, with({"band", "<scopeGrid>", "<scopeTraces>", "<valueTable>"})},
        {VIEWMODE_TEST, with({"<valueTable>"})},
        // A mode no screen knows shows the status table.
        {5, with({"band", "<statusFlags>", "<valueTable>"})},
        {-1, with({"band", "<statusFlags>", "<valueTable>"})},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        view.m_nViewMode = c.mode;
        RecordingCanvas canvas(1200, 900);
        view.OnDraw(canvas);
        EXPECT_EQ(Steps(canvas), c.steps);
    }
}

// The band and the status lines are the view's own, so they remain when the screens are reset; a
// screen that is not set must be passed over.
TEST_F(ViewPaint, ScreensThatDoNotExistYetLeaveThePageBackground) {
    view.m_pages = {};
    view.m_nViewMode = VIEWMODE_RECORDER;
    RecordingCanvas canvas;
    view.OnDraw(canvas);
    EXPECT_EQ(Steps(canvas), (std::vector<std::string>{"white", "band", "text", "text", "text"}));
}

// The three status lines are absent from this page. The right edge of both texts is 20 pixels a
// byte, 9 * 20 = 180 and 16 * 20 = 320, with the left edge of 10 not added.
TEST_F(ViewPaint, WithoutALinkTheNotConnectedPageIsDrawn) {
    frame.m_bCommOn = 0;
    RecordingCanvas canvas(640, 480);
    view.OnDraw(canvas);

    EXPECT_EQ(Steps(canvas), (std::vector<std::string>{"black", "text", "text", "<idIq top=0>"}));
    const auto texts = canvas.All<drawn::Text>();
    EXPECT_EQ(texts[0].text, "Holvesten");
    EXPECT_EQ(texts[0].rect, (Rect{10, 350, 180, 370}));
    EXPECT_EQ(texts[1].text, "Please Open Comm");
    EXPECT_EQ(texts[1].rect, (Rect{10, 50, 320, 70}));
    for (int i : {0, 1}) {
        EXPECT_EQ(texts[i].colour, kGrey);
        EXPECT_EQ(texts[i].font, (FontSpec{"Arial", 18, 400}));
    }
}

TEST_F(ViewPaint, PaintBindsTheFrameToTheView) {
    RecordingCanvas canvas;
    view.OnDraw(canvas);
    EXPECT_EQ(frame.m_pView, &view);
}

struct FrameLineCase {
    const char* what;
    int access;
    int word3;
    int word6;
    std::string text;
    Rgb colour;
};

// The parts keep a fixed order: flash notice, Professional, Running, frame count, auto-learn,
// code, access. In word 3, 0x2000 adds Running and 0x0020 the bracketed phase offset; in word 6,
// 0x0002 adds the flash notice. Blue needs access state 2 without the flash flag, which turns the
// line red even when saving is permitted.
TEST_F(ViewPaint, FrameLineJoinsItsPartsWithoutSeparators) {
    view.m_ctrl.m_nRxFrameCount = 42;
    view.m_ctrl.m_nCode = 3;
    view.m_ctrl.m_nPhaseOffset = 120;
    const FrameLineCase cases[] = {
        {"save permitted", 2, 0, 0, "ProfessionalReceived Frame42 Code3 Save permitted", kBlue},
        {"running", 2, 0x2000, 0, "ProfessionalRunningReceived Frame42 Code3 Save permitted",
         kBlue},
        {"auto-learn", 1, 0x0020, 0,
         "ProfessionalReceived Frame42 [AutoLearn PhaseOffset120] Code3 Password Protected", kRed},
        {"save forbidden", 0, 0, 0, "ProfessionalReceived Frame42 Code3 Save Forbidden", kRed},
        {"access state 7", 7, 0, 0, "ProfessionalReceived Frame42 Code3 No Access", kRed},
        {"flash flag", 2, 0, 0x0002,
         "FLASH No CopyProfessionalReceived Frame42 Code3 Save permitted", kRed},
    };
    // The rows share one view, so each sets all three inputs, zeros included; otherwise the flags
    // of one row would show up in the next.
    for (const FrameLineCase& c : cases) {
        SCOPED_TRACE(c.what);
        view.m_ctrl.m_nAccessState = c.access;
        view.m_ctrl.m_anStatus[3] = c.word3;
        view.m_ctrl.m_anStatus[6] = c.word6;
        const auto texts = PaintTexts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].colour, c.colour);
        EXPECT_EQ(texts[0].rect, (Rect{20, 450, 600, 490}));
        // The product-number line follows in the frame line's colour.
        EXPECT_EQ(texts[1].colour, c.colour);
    }
}

// All ones in word 3 set both the running and the auto-learn bit. The fault is cleared because it
// would win over the low-voltage bit in word 4, and the third line would then show the status text
// instead of the notice.
TEST_F(ViewPaint, BeforeAnyStatusDataTheLinesShowTheConstructedWords) {
    CKestroView fresh{frame};  // status words as constructed: 3, 4 and 6 all ones
    fresh.m_ctrl.m_bFault = 0;
    RecordingCanvas canvas;
    fresh.OnDraw(canvas);
    const auto texts = canvas.All<drawn::Text>();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text,
              "FLASH No CopyProfessionalRunningReceived Frame0 [AutoLearn PhaseOffset0] Code0 "
              "No Access");
    EXPECT_EQ(texts[0].colour, kRed);
    EXPECT_EQ(texts[1].text, "0 XXXX-XXXxx0000010100:XXXX-XXXxx0000010100");
    EXPECT_EQ(texts[1].rect, (Rect{20, 490, 1000, 510}));
    EXPECT_EQ(texts[2].text, kLowVoltageControl);
    EXPECT_EQ(texts[2].colour, kRed);
}

struct StatusCase {
    const char* what;
    int fault;
    int word4;
    std::string status;
    std::string drawn;
    Rgb colour;
};

// A fault shows the status text in red; failing that, 0x0020 in word 4 puts the notice in its
// place, also red; otherwise the status text is blue. The width is 20 pixels per GBK byte of the
// text drawn: motorHot has 10 and runs from 20 to 220, the notice has 8 and ends at 180, and an
// empty text ends at 20 with no width.
TEST_F(ViewPaint, StatusTextIsSizedByWhatIsDrawn) {
    const std::string motorHot = "Motor 90\xE2\x84\x83";  // 8 ASCII bytes and a two-byte sign
    const StatusCase cases[] = {
        {"plain", 0, 0, motorHot, motorHot, kBlue},
        {"fault", 1, 0, motorHot, motorHot, kRed},
        {"fault wins over low voltage", 1, 0x0020, motorHot, motorHot, kRed},
        {"low voltage with a status text", 0, 0x0020, motorHot, kLowVoltageControl, kRed},
        // The rectangle follows the notice, so it is seen even without a status text.
        {"low voltage without a status text", 0, 0x0020, "", kLowVoltageControl, kRed},
        {"nothing to say", 0, 0, "", "", kBlue},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.what);
        view.m_ctrl.m_bFault = c.fault;
        view.m_ctrl.m_anStatus[4] = c.word4;
        view.m_ctrl.m_strStatus = c.status;
        const auto texts = PaintTexts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[2].text, c.drawn);
        EXPECT_EQ(texts[2].colour, c.colour);
        EXPECT_EQ(texts[2].rect,
                  (Rect{20, 470, 20 + 20 * static_cast<int>(GbkByteLength(c.drawn)), 490}));
        EXPECT_EQ(view.m_rgbText, c.colour) << "the next screen draws in the colour left";
    }
    // The last row left word 4 at zero, so the notice has to be switched on again.
    // BuildStatusLines gives the rectangle without a paint: 8 * 20 = 160.
    view.m_ctrl.m_bFault = 0;
    view.m_ctrl.m_anStatus[4] = 0x0020;
    view.m_ctrl.m_strStatus = "";
    EXPECT_EQ(BuildStatusLines(view).status.rect.Width(), 160);
}

// Valid UTF-8 is counted as the bytes it has after conversion to GBK, so the length going in does
// not settle the result: three bytes give 2 for the degree Celsius sign but 1 for the euro.
TEST(GbkText, CountsBytesOfTheEightBitText) {
    struct Case {
        std::string text;
        size_t bytes;
    };
    const Case cases[] = {
        {"", 0},
        {"Please Open Comm", 16},
        {"\xE4\xBD\x8E\xE5\x8E\x8B\xE6\x8E\xA7\xE5\x88\xB6", 8},  // four Chinese characters
        {"\xE2\x84\x83", 2},                                      // degree Celsius
        {"\xE2\x88\xA0", 2},                                      // angle sign
        {"\xC2\xB0", 2},                                          // degree sign
        {"\xE2\x82\xAC", 1},                                      // euro: GBK's single 0x80
        {"\xF0\x9F\x98\x80", 1},  // outside GBK: the conversion's "?"
        {"a\xFF", 2},             // a stray byte counts as itself
    };
    for (const Case& c : cases) EXPECT_EQ(GbkByteLength(c.text), c.bytes) << c.text;
    // Nine bytes at 20 pixels each, the same measure the status line's rectangle uses.
    EXPECT_EQ(TextSpanPixels("Holvesten"), 180);
}

}  // namespace
