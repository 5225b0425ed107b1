#pragma once
// Editing one text field in place.

#include <cstdint>
#include <functional>

inline constexpr std::uint16_t kEditEsc = 1;
inline constexpr std::uint16_t kEditEnter = 13;

// Edits the NUL-terminated text t (room for width + 1 characters) shown at
// (row, col). Returns 1 after Esc (text as on entry), 13 after Enter, or the
// scan code of the extended key that ended editing. F1 does not end editing:
// it shows help (the caller's, with the keys of its place and field; without
// one, the keys of a text field) and editing goes on as before.
std::uint16_t line_edit(char* t, int width, int row, int col,
                        const std::function<void()>& help = {});
