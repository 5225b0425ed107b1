#pragma once
// Texts longer than the columns they are shown in: cut for the screen with a
// visible mark, while the whole text stays in the program's own buffers.

#include <cstdint>
#include <string>
#include <string_view>

enum class CutSide { End, Start };

inline constexpr char kCutMarkEnd = '\xAF';   // », the name goes on
inline constexpr char kCutMarkStart = '\xAE'; // «, the path began earlier

// The text as it fits in width columns: itself when it fits, otherwise its
// first (or last) width - 1 characters with the mark on the cut side.
std::string cut_text(std::string_view text, int width, CutSide side = CutSide::End);

// Writes cut_text at (row, col) in attr; returns the number of cells written.
int put_text_cut(std::string_view text, int row, int col, int width, std::uint8_t attr,
                 CutSide side = CutSide::End);
