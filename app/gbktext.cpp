#include "app/gbktext.h"

namespace {

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 if malformed.
size_t DecodeUtf8(std::string_view text, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return length;
}

// Whether GBK (code page 936) has a double-byte code for the character. The
// ranges cover what GBK encodes: CJK ideographs and their extension A and
// compatibility forms, the punctuation, letterlike symbols, arrows,
// mathematical operators, box drawing and shapes of its symbol rows, Greek,
// Cyrillic, Latin-1 and pinyin letters, kana, bopomofo, and the full-width
// forms. It is deliberately generous within those blocks.
bool InGbkDoubleByte(char32_t cp) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x00A4, 0x01DC},  // Latin-1 signs, pinyin vowels
        {0x02C7, 0x02D9},  // caron, breve, dot above
        {0x0391, 0x03C9},  // Greek
        {0x0401, 0x0451},  // Cyrillic
        {0x2010, 0x203B},  // dashes, quotes, dagger, per mille, reference mark
        {0x2103, 0x2199},  // letterlike symbols (℃), Roman numerals, arrows
        {0x2208, 0x2312},  // mathematical operators, arc
        {0x2460, 0x2642},  // enclosed numbers, box drawing, shapes, stars, gender signs
        {0x3000, 0x33D5},  // CJK punctuation, kana, bopomofo, enclosed and squared forms
        {0x3400, 0x4DB5},  // CJK extension A
        {0x4E00, 0x9FA5},  // CJK unified ideographs
        {0xE000, 0xE765},  // user-defined area GBK maps
        {0xF900, 0xFA2D},  // CJK compatibility ideographs
        {0xFE30, 0xFE6B},  // vertical and small forms
        {0xFF01, 0xFFE5},  // full-width forms
    };
    for (const Range& r : kRanges) {
        if (cp >= r.first && cp <= r.last)
            return true;
    }
    return false;
}

}  // namespace

size_t GbkByteLength(std::string_view utf8) {
    size_t bytes = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const size_t length = DecodeUtf8(utf8, i, cp);
        if (length == 0) {
            ++bytes;
            ++i;
            continue;
        }
        i += length;
        if (cp < 0x80 || cp == 0x20AC)  // the euro sign is GBK's single byte 0x80
            bytes += 1;
        else
            bytes += InGbkDoubleByte(cp) ? 2 : 1;
    }
    return bytes;
}

int TextSpanPixels(std::string_view utf8) {
    return kPixelsPerTextByte * static_cast<int>(GbkByteLength(utf8));
}

bool IsUtf8Text(std::string_view text) {
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = DecodeUtf8(text, i, cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::vector<size_t> CharacterEnds(std::string_view text) {
    std::vector<size_t> ends;
    const bool utf8 = IsUtf8Text(text);
    char32_t cp = 0;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        if (utf8)
            length = DecodeUtf8(text, i, cp);
        else if (static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size())
            length = 2;
        i += length;
        ends.push_back(i);
    }
    return ends;
}
