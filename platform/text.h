#pragma once
// Texts of fields and cells without the blanks that pad them; UTF-8 at the edges.

#include <string_view>

namespace platform {

// text without blanks (the characters of blanks) at either end.
constexpr std::string_view trimmed(std::string_view text, std::string_view blanks = " ") {
    const std::size_t a = text.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    return text.substr(a, text.find_last_not_of(blanks) - a + 1);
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
