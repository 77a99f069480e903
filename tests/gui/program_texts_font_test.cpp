// Every character of the texts the program keeps can be drawn with the fonts
// the set-up installs: without a font that covers Chinese, "文件错误" and the
// other Chinese texts show as empty boxes. The texts are collected from the
// program's own files, so a new one is checked as soon as it is written.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/settings.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "support/sourcetexts.h"
#include "wx/coretext.h"
#include "wx/wxcanvas.h"

namespace {

struct ShownText {
    std::string where;  // file:line
    wxString text;      // as the program shows it
};

std::vector<ShownText> ShownProgramTexts() {
    std::vector<ShownText> shown;
    for (const SourceText& t : ProgramTexts(KESTRO_SOURCE_DIR))
        shown.push_back({t.file + ":" + std::to_string(t.line), CoreText(t.bytes)});
    return shown;
}

// Texts written out here in full, which the collection must hold as the
// screen shows them (several are kept as GBK bytes).
TEST(ProgramTextsFont, TheCollectedTextsHoldTheChineseTextsTheProgramShows) {
    const std::vector<ShownText> shown = ShownProgramTexts();
    const char* const expected[] = {
        "文件错误",   "文件格式不对",
        "功能开关",   "刷新",
        "取消",       "升级文件(*.bin)|*.bin|升级文件(*.hex)|*.hex|所有文件 (*.*)|*.*",
        "空档",       "前进",
        "倒车",       "低速",
        "弱磁",  // a loaded set's gear and work state
        "控制器温度", "操作密码错",
        "℃",
    };
    for (const char* text : expected) {
        const wxString wanted = wxString::FromUTF8(text);
        bool found = false;
        for (const ShownText& s : shown) found = found || s.text.Contains(wanted);
        EXPECT_TRUE(found) << text;
    }
}

TEST(ProgramTextsFont, EveryCharacterHasAGlyphInTheWindowAndCanvasFonts) {
    // The first place each character other than plain ASCII appears.
    std::map<wxUniChar::value_type, std::string> characters;
    for (const ShownText& s : ShownProgramTexts())
        for (const wxUniChar c : s.text)
            if (c.GetValue() >= 0x80)
                characters.emplace(c.GetValue(), s.where);
    ASSERT_GT(characters.size(), 100u) << "the program's Chinese texts were not found";

    WxCanvasCache canvasFonts(nullptr);
    const std::pair<const char*, wxFont> fonts[] = {
        {"the windows' font", wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)},
        {"the canvas font", canvasFonts.Font(FontSpec{})},
    };
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoLayout* layout = pango_layout_new(context);
    for (const auto& [name, font] : fonts) {
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        std::string missing;
        for (const auto& [code, where] : characters) {
            const std::string utf8 = wxString(wxUniChar(code)).utf8_string();
            pango_layout_set_text(layout, utf8.c_str(), -1);
            if (pango_layout_get_unknown_glyphs_count(layout) > 0) {
                char codeText[16];
                std::snprintf(codeText, sizeof codeText, " U+%04X ", static_cast<unsigned>(code));
                missing += codeText + utf8 + " (" + where + ")";
            }
        }
        EXPECT_EQ(missing, "") << "no glyph in " << name << " or any fallback for:" << missing;
    }
    g_object_unref(layout);
    g_object_unref(context);
}

}  // namespace
