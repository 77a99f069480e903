#pragma once
// Lines of text laid out by pango once and drawn from then on. wx lays a
// text out again on every draw, a pango context and layout of its own each
// time, and a page's status line changes a few digits on every paint: that
// was the largest part of the program's work while a controller streams.
//
// A line is laid out in pieces: a piece ends before a digit and after a run
// of spaces, each piece drawn where the pieces before it end. A changed
// counter then costs no layout at all (its digits are pieces already laid
// out), and a piece a clip leaves out is not drawn. Pieces meet at spaces and
// digits, where the program's fonts set the same glyphs in the same places
// as a line laid out whole (no kerning there, and pango rounds glyph
// positions to whole pixels); every text of the canvas is drawn this way, so
// a line redrawn in part matches the same line drawn whole.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/canvas.h"
#include "wx/drawops.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

class TextLayouts {
  public:
    TextLayouts();
    ~TextLayouts();
    TextLayouts(const TextLayouts&) = delete;
    TextLayouts& operator=(const TextLayouts&) = delete;

    // fontKey names font among the fonts handed in (the same key, the same
    // font); line is UTF-8 and one line.
    // How far line moves the pen, in pixels, drawn by Draw onto cr's target.
    int Advance(cairo_t* cr, std::string_view fontKey, const PangoFontDescription* font,
                std::string_view line);
    // line's advance and the box of its ink, in whole pixels from its top left corner.
    TextExtent Measure(cairo_t* cr, std::string_view fontKey, const PangoFontDescription* font,
                       std::string_view line);
    // Draws line with its top left corner at (x, y) in colour; pieces whose
    // ink lies outside cr's clip are skipped.
    void Draw(cairo_t* cr, std::string_view fontKey, const PangoFontDescription* font,
              std::string_view line, int x, int y, Rgb colour);

    // The pieces Draw would draw line in from x.
    void Pieces(cairo_t* cr, std::string_view fontKey, const PangoFontDescription* font,
                std::string_view line, int x, std::vector<TextPiece>& pieces);

    // Pieces kept laid out now (for tests).
    size_t Kept() const { return m_pieces.size(); }

  private:
    struct Piece {
        PangoLayout* layout = nullptr;
        bool measured = false;
        unsigned contextSerial = 0;
        int advance = 0;                                           // pango units
        int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // pango units

        // The pixels its ink can reach drawn with its top left corner at
        // (x, y), with the room antialiasing takes.
        struct Box {
            double left, top, right, bottom;
        };
        Box InkAt(double x, double y) const;
    };
    struct PieceDeleter {
        void operator()(Piece* piece) const;
    };
    using PiecePtr = std::unique_ptr<Piece, PieceDeleter>;

    // Brings the context to cr's target (font options, transformation).
    void Follow(cairo_t* cr);
    const Piece& Lookup(std::string_view fontKey, const PangoFontDescription* font,
                        std::string_view piece);
    // Calls visit(piece, left edge in pango units, its characters) for each piece of line.
    template <typename Visit>
    void ForEachPiece(std::string_view fontKey, const PangoFontDescription* font,
                      std::string_view line, Visit&& visit);

    PangoContext* m_context = nullptr;
    // What the context was last brought to.
    cairo_font_options_t* m_followedOptions = nullptr;
    cairo_matrix_t m_followedMatrix{};
    std::unordered_map<std::string, PiecePtr> m_pieces;
    std::string m_key;  // reused for lookups
};
