/*
 * Shortens a text to a column width, the mark taking one of the columns.
 */
#include "screen/cut_text.h"

#include "screen/screen.h"

std::string cut_text(std::string_view text, int width, CutSide side) {
    if (width <= 0) return {};
    auto w = static_cast<std::size_t>(width);
    if (text.size() <= w) return std::string(text);
    // At width 5, ABCDEFGH becomes ABCD» here and «EFGH below; width 1 leaves the mark alone.
    if (side == CutSide::End) return std::string(text.substr(0, w - 1)) + kCutMarkEnd;
    return kCutMarkStart + std::string(text.substr(text.size() - (w - 1)));
}

int put_text_cut(std::string_view text, int row, int col, int width, std::uint8_t attr,
                 CutSide side) {
    return put_text(cut_text(text, width, side).c_str(), row, col, attr);
}
