#pragma once
// The screens size some rectangles by a text's length in the 8-bit code page
// the controller's texts were written for (GBK): ASCII is one byte, a Chinese
// character or a symbol such as "℃" two. The program keeps its texts in
// UTF-8, so the length is counted here rather than taken from size().
#include <cstddef>
#include <string_view>
#include <vector>

// Bytes the UTF-8 text takes in GBK. Characters outside GBK count as the one
// byte ("?") the conversion would put in their place; malformed UTF-8 counts
// one byte per stray byte.
size_t GbkByteLength(std::string_view utf8);

// Pixels a text-sized rectangle spans: 20 per byte of the 8-bit text.
constexpr int kPixelsPerTextByte = 20;
int TextSpanPixels(std::string_view utf8);

// Where each character of a core text ends, in bytes, as the windows read the
// text: UTF-8 characters when the whole text is valid UTF-8, else GBK's (a
// byte from 0x81 up and the byte after it make one character).
std::vector<size_t> CharacterEnds(std::string_view text);
// Whether the windows read text as UTF-8 (else as GBK).
bool IsUtf8Text(std::string_view text);
