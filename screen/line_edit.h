#pragma once
// Editing one text field in place.

#include <cstdint>

inline constexpr std::uint16_t kEditEsc = 1;
inline constexpr std::uint16_t kEditEnter = 13;

// Edits the NUL-terminated text t (room for width + 1 characters) shown at
// (row, col). Returns 1 after Esc (text as on entry), 13 after Enter, or the
// scan code of the extended key that ended editing.
std::uint16_t line_edit(char* t, int width, int row, int col);
