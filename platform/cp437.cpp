/*
 * Turns whole strings from code page 437 into UTF-8 and back one character at a time, with the
 * header's table deciding every pairing.
 */
#include "platform/cp437.h"

namespace cp437 {

void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // Three bytes hold 4, 6 and 6 bits: U+2550 (═) becomes E2 95 90.
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

std::string to_utf8(std::string_view cp_text) {
    std::string out;
    for (char c : cp_text) append_utf8(out, to_unicode(static_cast<unsigned char>(c)));
    return out;
}

std::string from_utf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        int b = from_unicode(next_utf8(utf8, i));
        if (b >= 0) out += static_cast<char>(b);
    }
    return out;
}

} // namespace cp437
