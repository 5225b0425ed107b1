#pragma once
// Texts set on a drawn page: outside bytes made printable, cut to the room.

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/print/drawing.h"

// Outside text may hold control bytes; they print as blanks, as on the sheet.
inline std::string printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    return text;
}

// At most n characters, the cut shown.
inline std::string cut(std::string text, std::size_t n) {
    if (text.size() <= n) return text;
    return n < 3 ? text.substr(0, n) : text.substr(0, n - 3) + "...";
}

// How many characters of a size fit in a width.
inline std::size_t chars_in(double width, double size) {
    return static_cast<std::size_t>(std::max(0.0, width / (platform::kTextAdvance * size)));
}
