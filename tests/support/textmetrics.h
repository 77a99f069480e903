#pragma once
// Texts measured as the program's canvas sets them (wx/textlayouts.*), with
// pango and the fonts installed here rather than a window library: the same
// face for a font name, the same pixel height and weight, and a line set in
// the same pieces, each where the ones before it end. A GUI test checks that
// the two agree.
#include <string>

#include "app/canvas.h"

// text's first line; UTF-8, or GBK where it is not valid UTF-8, as the
// program reads the core's texts.
TextExtent MeasureScreenText(const std::string& text, const FontSpec& font);
