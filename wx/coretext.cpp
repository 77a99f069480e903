/*
 * Converts the core's bytes to screen text and typed text back to bytes, settling the encoding by
 * trial. Decoding tries strict UTF-8, then GBK for the whole text, then GBK character by
 * character; encoding tries GBK and falls back to UTF-8. Both directions share one converter and
 * take an empty result from a non-empty text as a failed conversion.
 */
#include "wx/coretext.h"

#include <wx/strconv.h>

#include "link/wipe.h"

namespace {

// The lead byte tells how many bytes follow and holds the code point's top bits; each following
// byte adds six more. E2 84 83 goes from 2 to 0x84 to 0x2103, the sign ℃. An empty text is valid.
bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        size_t extra;
        char32_t cp;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte, so a sequence cut off by the end is
        // refused before s[i + k] is read.
        if (i + extra >= s.size())
            return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

wxCSConv& Gbk() {
    static wxCSConv conv("GBK");
    return conv;
}

// The slow path for a text GBK cannot decode as a whole: one character at a time.
wxString DecodeGbkPiecewise(std::string_view s) {
    wxString out;
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            out += wxUniChar(lead);
            ++i;
            continue;
        }
        if (lead >= 0x81 && lead <= 0xFE && i + 1 < s.size()) {
            const std::string pair(s.substr(i, 2));
            const wxString ch(pair.c_str(), Gbk());
            if (!ch.empty()) {
                out += ch;
                i += 2;
                continue;
            }
        }
        // Gives up one byte only, so the byte after it is tried as a character of its own.
        out += wxUniChar(0xFFFD);
        ++i;
    }
    return out;
}

}  // namespace

wxString CoreText(std::string_view bytes) {
    if (IsValidUtf8(bytes))
        return wxString::FromUTF8(bytes.data(), bytes.size());
    const std::string text(bytes);  // the converter wants a terminated string
    const wxString decoded(text.c_str(), Gbk());
    // Empty means failure here: an empty text has already returned above as valid UTF-8.
    if (!decoded.empty())
        return decoded;
    return DecodeGbkPiecewise(bytes);
}

std::string ControllerBytes(const wxString& text) {
    // Typed text may be a password: the converter's own buffer is wiped.
    wxCharBuffer gbk = text.mb_str(Gbk());
    std::string bytes;
    if (gbk.length() > 0 || text.empty())
        bytes.assign(gbk.data(), gbk.length());
    else
        bytes = text.utf8_string();
    // Comes after the copy, since bytes may be filled from this buffer.
    WipeSecret(gbk.data(), gbk.length());
    return bytes;
}
