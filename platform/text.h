#pragma once
// Texts of fields and cells without the blanks that pad them; UTF-8 at the edges.

#include <string>
#include <string_view>

namespace platform {

// The blanks that pad a field or a cell: spaces, and the tabs a spreadsheet
// or a typed port may leave (a field never holds a typed tab).
inline constexpr std::string_view kBlanks = " \t";

// text without blanks at either end.
constexpr std::string_view trimmed(std::string_view text) {
    const std::size_t a = text.find_first_not_of(kBlanks);
    if (a == std::string_view::npos) return {};
    return text.substr(a, text.find_last_not_of(kBlanks) - a + 1);
}

// A letter A to Z in lower case; every other byte (code page 437 or UTF-8) as it is.
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string ascii_lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

// Well-formed UTF-8: every sequence complete, no overlong form, no surrogate,
// nothing beyond U+10FFFF.
constexpr bool valid_utf8(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= t.size() + (extra == 0)) return false;
        char32_t u = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return false;
            u = (u << 6) | (c & 0x3F);
        }
        constexpr char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (u < least[extra] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

// The longest start of UTF-8 text of at most size bytes that ends on a character boundary.
constexpr std::string_view utf8_prefix(std::string_view t, std::size_t size) {
    if (t.size() <= size) return t;
    while (size > 0 && (static_cast<unsigned char>(t[size]) & 0xC0) == 0x80) --size;
    return t.substr(0, size);
}

} // namespace platform
