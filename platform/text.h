#pragma once
// Texts of fields and cells without the blanks that pad them.

#include <string_view>

namespace platform {

// text without blanks (the characters of blanks) at either end.
constexpr std::string_view trimmed(std::string_view text, std::string_view blanks = " ") {
    const std::size_t a = text.find_first_not_of(blanks);
    if (a == std::string_view::npos) return {};
    return text.substr(a, text.find_last_not_of(blanks) - a + 1);
}

} // namespace platform
