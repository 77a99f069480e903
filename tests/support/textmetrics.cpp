/*
 * Measures a line of text off screen with pango, giving its advance width and the box its ink
 * covers. The text is first brought to UTF-8 and cut to its first line, then split into pieces
 * that are laid out one at a time and placed end to end. A single shared layout serves both the
 * search for a point size and the measuring, so the chosen font has to be set after the search and
 * before the first piece.
 */
#include "support/textmetrics.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string_view>

namespace {

// The face the program's canvas draws a font name in: Linux ships "Arial"
// as the metric-compatible "Liberation Sans".
std::string FaceFor(const std::string& face) {
    return face == "Arial" ? "Liberation Sans" : face;
}

std::string DisplayText(const std::string& text) {
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return text;
    // Bytes that are not valid UTF-8 are read as GBK. If the conversion returns null, one U+FFFD
    // stands for the whole text.
    gchar* converted =
        g_convert_with_fallback(text.data(), static_cast<gssize>(text.size()), "UTF-8", "GBK",
                                "\xEF\xBF\xBD", nullptr, nullptr, nullptr);
    if (!converted)
        return "\xEF\xBF\xBD";
    std::string out(converted);
    g_free(converted);
    return out;
}

std::string FirstLine(const std::string& text) {
    // Without a newline find returns npos, and substr then keeps the whole text.
    return text.substr(0, text.find('\n'));
}

// Where the piece that starts at start ends: before a digit and after a run
// of spaces, as the program's canvas cuts a line.
size_t PieceEnd(std::string_view line, size_t start) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t end = start + 1;
    // "Speed 120 rpm" is cut into "Speed ", "1", "2", "0 " and "rpm". A piece has at least one
    // byte, so the caller's loop moves on, and bytes inside a multi-byte UTF-8 character are
    // neither digits nor spaces, so no character is split.
    while (end < line.size() && !digit(line[end]) && !(line[end - 1] == ' ' && line[end] != ' '))
        ++end;
    return end;
}

// A pango context as the canvas's follows an off-screen picture of the program's.
class Metrics {
  public:
    Metrics() {
        // Nothing is drawn on this one-pixel surface; it gives the pango context a cairo target to
        // take its settings from.
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
        m_cairo = cairo_create(m_surface);
        m_context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_update_context(m_cairo, m_context);
        m_layout = pango_layout_new(m_context);
    }
    ~Metrics() {
        g_object_unref(m_layout);
        g_object_unref(m_context);
        cairo_destroy(m_cairo);
        cairo_surface_destroy(m_surface);
    }
    Metrics(const Metrics&) = delete;
    Metrics& operator=(const Metrics&) = delete;

    TextExtent Measure(const std::string& text, const FontSpec& font) {
        // PointSizeFor leaves the layout at the last size it tried, which may be one too large, so
        // the font is set again with its result.
        UseFont(font, PointSizeFor(font));

        const std::string line = FirstLine(DisplayText(text));
        int left = 0;  // pango units
        double inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
        bool inked = false;
        for (size_t start = 0; start < line.size();) {
            const size_t end = PieceEnd(line, start);
            pango_layout_set_text(m_layout, line.data() + start, static_cast<int>(end - start));
            PangoRectangle ink, logical;
            pango_layout_get_extents(m_layout, &ink, &logical);
            // A piece of blanks has no ink and must not stretch the box, but its logical width
            // still moves the next piece along.
            if (ink.width > 0 && ink.height > 0) {
                const double l = static_cast<double>(left + ink.x) / PANGO_SCALE;
                const double t = static_cast<double>(ink.y) / PANGO_SCALE;
                const double r = static_cast<double>(left + ink.x + ink.width) / PANGO_SCALE;
                const double b = static_cast<double>(ink.y + ink.height) / PANGO_SCALE;
                inkLeft = inked ? std::min(inkLeft, l) : l;
                inkTop = inked ? std::min(inkTop, t) : t;
                inkRight = inked ? std::max(inkRight, r) : r;
                inkBottom = inked ? std::max(inkBottom, b) : b;
                inked = true;
            }
            left += logical.width;
            start = end;
        }
        TextExtent extent;
        // Widths are summed in pango units and rounded once: two pieces of 1434 units (1.4 pixels)
        // make 2868 and round to 3, where rounding them singly would give 2.
        extent.advance = PANGO_PIXELS(left);
        // Left and top round down, right and bottom round up, so ink from 0.3 to 5.2 covers 0 to
        // 6. Text without ink leaves the box at its default.
        if (inked)
            extent.ink = {
                static_cast<int>(std::floor(inkLeft)), static_cast<int>(std::floor(inkTop)),
                static_cast<int>(std::ceil(inkRight)), static_cast<int>(std::ceil(inkBottom))};
        return extent;
    }

  private:
    void UseFont(const FontSpec& font, int points) {
        PangoFontDescription* description = pango_font_description_new();
        pango_font_description_set_family(description, FaceFor(font.face).c_str());
        pango_font_description_set_size(description, points * PANGO_SCALE);
        pango_font_description_set_weight(description, static_cast<PangoWeight>(font.weight));
        pango_layout_set_font_description(m_layout, description);
        pango_font_description_free(description);
    }

    // A font asked for by its pixel height is the largest whole point size
    // whose lines are no higher (as wx sizes a font by pixels on this system).
    int PointSizeFor(const FontSpec& font) {
        int points = 1;
        for (int p = 1; p <= font.height * 2; ++p) {
            UseFont(font, p);
            pango_layout_set_text(m_layout, "g", 1);
            PangoRectangle logical;
            pango_layout_get_extents(m_layout, nullptr, &logical);
            // The height is rounded before comparing, so at height 16 a line of 16.4 pixels still
            // fits and one of 16.5 does not. If nothing fits, or the height is zero or less, the
            // result stays 1.
            if (std::lround(static_cast<double>(logical.height) / PANGO_SCALE) > font.height)
                break;
            points = p;
        }
        return points;
    }

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cairo = nullptr;
    PangoContext* m_context = nullptr;
    PangoLayout* m_layout = nullptr;
};

}  // namespace

TextExtent MeasureScreenText(const std::string& text, const FontSpec& font) {
    // Built on the first call and reused. Measure changes its layout, so calls must not overlap.
    static Metrics metrics;
    return metrics.Measure(text, font);
}
