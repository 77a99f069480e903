/*
 * Cuts lines into pieces, keeps one pango layout for each font and piece, and measures or draws a
 * line by adding up the advances. Advance, Measure, Draw and Pieces first call Follow, which
 * brings the shared context to the cairo target, then walk the line with ForEachPiece. That gets
 * each piece from Lookup, which measures it again when the context's serial has changed. Running
 * positions stay in pango units (PANGO_SCALE to a pixel), so rounding errors do not pile up from
 * piece to piece.
 */
#include "wx/textlayouts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace {

// Live texts bring new pieces now and then (a controller's alarm and status
// texts; a counter's digits are pieces kept already): the layouts are let go
// all at once now and then rather than kept for ever.
constexpr size_t kMaxKeptPieces = 2048;

// Ink that antialiasing spreads past pango's own ink box, in pixels.
constexpr double kInkMargin = 2.0;

}  // namespace

// Turns the stored ink edges from pango units into pixels and widens them on each side. With x =
// 10 and inkLeft = 1024 the left edge is 10 + 1 - 2 = 9.
TextLayouts::Piece::Box TextLayouts::Piece::InkAt(double x, double y) const {
    constexpr double kUnit = PANGO_SCALE;
    return {x + inkLeft / kUnit - kInkMargin, y + inkTop / kUnit - kInkMargin,
            x + inkRight / kUnit + kInkMargin, y + inkBottom / kUnit + kInkMargin};
}

void TextLayouts::PieceDeleter::operator()(Piece* piece) const {
    if (piece->layout)
        g_object_unref(piece->layout);
    delete piece;
}

TextLayouts::TextLayouts()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default())) {}

// Each layout holds its own reference to the context, so the unref here gives up just this
// object's. The options are still null if Follow has never run.
TextLayouts::~TextLayouts() {
    m_pieces.clear();
    g_object_unref(m_context);
    if (m_followedOptions)
        cairo_font_options_destroy(m_followedOptions);
}

void TextLayouts::Follow(cairo_t* cr) {
    // Pango counts every update of a context as a change and lays every
    // layout of it out again: the context is updated only when what it
    // follows (the target's font options, the context's own, its
    // transformation) is no longer what it was.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    cairo_font_options_t* own = cairo_font_options_create();
    cairo_get_font_options(cr, own);
    // Settings made on the cairo context itself win over those of its target surface.
    cairo_font_options_merge(options, own);
    cairo_font_options_destroy(own);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const bool same = m_followedOptions && cairo_font_options_equal(options, m_followedOptions) &&
                      matrix.xx == m_followedMatrix.xx && matrix.yx == m_followedMatrix.yx &&
                      matrix.xy == m_followedMatrix.xy && matrix.yy == m_followedMatrix.yy &&
                      matrix.x0 == m_followedMatrix.x0 && matrix.y0 == m_followedMatrix.y0;
    if (same) {
        cairo_font_options_destroy(options);
        return;
    }
    pango_cairo_update_context(cr, m_context);
    if (m_followedOptions)
        cairo_font_options_destroy(m_followedOptions);
    // The member takes over options and frees them at the next change or in the destructor; the
    // unchanged path above frees them itself.
    m_followedOptions = options;
    m_followedMatrix = matrix;
}

// Finds or makes the layout of one piece. The font is read only when the piece is made, so a key
// reused for another font would return the old font's layout. The reference holds until the next
// Lookup, which may clear the whole map; visitors must not keep it.
const TextLayouts::Piece& TextLayouts::Lookup(std::string_view fontKey,
                                              const PangoFontDescription* font,
                                              std::string_view piece) {
    m_key.assign(fontKey);
    // The NUL keeps font and text apart: without it, font "a" with text "bc" would share a key
    // with font "ab" and text "c".
    m_key.push_back('\0');
    m_key.append(piece);
    auto it = m_pieces.find(m_key);
    if (it == m_pieces.end()) {
        // Clearing comes before the new piece is added, so the map never holds more than
        // kMaxKeptPieces.
        if (m_pieces.size() >= kMaxKeptPieces)
            m_pieces.clear();
        PiecePtr made(new Piece);
        made->layout = pango_layout_new(m_context);
        pango_layout_set_font_description(made->layout, font);
        pango_layout_set_text(made->layout, piece.data(), static_cast<int>(piece.size()));
        it = m_pieces.emplace(m_key, std::move(made)).first;
    }
    Piece& kept = *it->second;
    const unsigned serial = pango_context_get_serial(m_context);
    if (!kept.measured || kept.contextSerial != serial) {
        // A layout lays itself out again for a changed context; its sizes follow.
        PangoRectangle ink, logical;
        pango_layout_get_extents(kept.layout, &ink, &logical);
        kept.advance = logical.width;
        kept.inkLeft = ink.x;
        kept.inkTop = ink.y;
        // Edges are stored rather than widths: ink.x = 512 with a width of 3072 gives 3584, or 3.5
        // pixels.
        kept.inkRight = ink.x + ink.width;
        kept.inkBottom = ink.y + ink.height;
        kept.contextSerial = serial;
        kept.measured = true;
    }
    return kept;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where the piece that starts at start ends: before a digit, and after a
// run of spaces. Both are ASCII, never inside a UTF-8 character.
size_t PieceEnd(std::string_view line, size_t start) {
    // Starting one past start gives every piece at least one byte, so the walk over a line always
    // ends. "T: 25  ok" splits into "T: ", "2", "5  " and "ok": a digit keeps what follows it up
    // to the next break.
    size_t end = start + 1;
    while (end < line.size() && !IsDigit(line[end]) && !(line[end - 1] == ' ' && line[end] != ' '))
        ++end;
    return end;
}

}  // namespace

template <typename Visit>
void TextLayouts::ForEachPiece(std::string_view fontKey, const PangoFontDescription* font,
                               std::string_view line, Visit&& visit) {
    // The left edge of the current piece, which is the sum of the advances before it. An empty
    // line makes no visit, so callers' totals stay 0.
    int left = 0;
    for (size_t start = 0; start < line.size();) {
        const size_t end = PieceEnd(line, start);
        const std::string_view text = line.substr(start, end - start);
        const Piece& piece = Lookup(fontKey, font, text);
        visit(piece, left, text);
        left += piece.advance;
        start = end;
    }
}

int TextLayouts::Advance(cairo_t* cr, std::string_view fontKey, const PangoFontDescription* font,
                         std::string_view line) {
    Follow(cr);
    int total = 0;
    ForEachPiece(fontKey, font, line, [&total](const Piece& piece, int left, std::string_view) {
        total = left + piece.advance;
    });
    // Rounds to the nearest pixel once, at the end: two pieces of 700 units make 1400 and give 1,
    // where rounding each first would give 2.
    return PANGO_PIXELS(total);
}

TextExtent TextLayouts::Measure(cairo_t* cr, std::string_view fontKey,
                                const PangoFontDescription* font, std::string_view line) {
    Follow(cr);
    int total = 0;
    // Pango units: whole pixels are taken outwards once, from the union.
    bool inked = false;
    int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;
    ForEachPiece(fontKey, font, line, [&](const Piece& piece, int left, std::string_view) {
        total = left + piece.advance;
        // Spaces have no ink: they count towards the advance but must not stretch the box.
        if (piece.inkRight <= piece.inkLeft || piece.inkBottom <= piece.inkTop)
            return;
        const int l = left + piece.inkLeft, r = left + piece.inkRight;
        // The first inked piece sets the box and later ones widen it; starting from the zeros
        // would wrongly pull the line's origin into it.
        inkLeft = inked ? std::min(inkLeft, l) : l;
        inkTop = inked ? std::min(inkTop, piece.inkTop) : piece.inkTop;
        inkRight = inked ? std::max(inkRight, r) : r;
        inkBottom = inked ? std::max(inkBottom, piece.inkBottom) : piece.inkBottom;
        inked = true;
    });
    TextExtent extent;
    extent.advance = PANGO_PIXELS(total);
    if (inked) {
        constexpr double kUnit = PANGO_SCALE;
        // Floor and ceil work on doubles because integer division rounds towards zero: an inkLeft
        // of -300 must become -1, not 0.
        extent.ink = {static_cast<int>(std::floor(inkLeft / kUnit)),
                      static_cast<int>(std::floor(inkTop / kUnit)),
                      static_cast<int>(std::ceil(inkRight / kUnit)),
                      static_cast<int>(std::ceil(inkBottom / kUnit))};
    }
    return extent;
}

void TextLayouts::Draw(cairo_t* cr, std::string_view fontKey, const PangoFontDescription* font,
                       std::string_view line, int x, int y, Rgb colour) {
    Follow(cr);
    double clipLeft, clipTop, clipRight, clipBottom;
    // The clip comes back in user coordinates, the same as x and y, so it compares directly with
    // the ink boxes. An empty clip returns before any piece is looked up.
    cairo_clip_extents(cr, &clipLeft, &clipTop, &clipRight, &clipBottom);
    if (clipRight <= clipLeft || clipBottom <= clipTop)
        return;
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
    ForEachPiece(fontKey, font, line, [&](const Piece& piece, int left, std::string_view) {
        const double pieceX = x + static_cast<double>(left) / PANGO_SCALE;
        const Piece::Box ink = piece.InkAt(pieceX, y);
        // A piece outside the clip has still been looked up, since the pieces after it need its
        // advance.
        const bool shows = ink.left < clipRight && ink.right > clipLeft && ink.top < clipBottom &&
                           ink.bottom > clipTop;
        if (shows) {
            cairo_move_to(cr, pieceX, y);
            pango_cairo_show_layout(cr, piece.layout);
        }
    });
}

// Appends to pieces without clearing it, and copies each text because the view points into the
// caller's line.
void TextLayouts::Pieces(cairo_t* cr, std::string_view fontKey, const PangoFontDescription* font,
                         std::string_view line, int x, std::vector<TextPiece>& pieces) {
    Follow(cr);
    ForEachPiece(fontKey, font, line, [&](const Piece& piece, int left, std::string_view text) {
        const double pieceX = x + static_cast<double>(left) / PANGO_SCALE;
        // Only the left and right edges are used below, so any y would do.
        const Piece::Box ink = piece.InkAt(pieceX, 0);
        // The position stays in pango units: x = 10 and left = 512 give 10752, or 10.5 pixels. The
        // ink edges are whole pixels rounded outwards, with the antialiasing margin included.
        pieces.push_back({std::string(text), static_cast<long>(x) * PANGO_SCALE + left,
                          static_cast<int>(std::floor(ink.left)),
                          static_cast<int>(std::ceil(ink.right))});
    });
}
