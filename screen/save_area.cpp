/*
 * Copies a screen rectangle to a heap block and back. save_area writes a four-byte header and the
 * cells row by row, and restore_area reads them in the same order, so both loops have to change
 * together.
 */
#include "screen/save_area.h"

#include <cstdlib>

#include "platform/platform.h"

namespace {

bool g_fail_next = false;

bool on_screen(int row, int col) {
    return row >= 1 && row <= platform::kRows && col >= 1 && col <= platform::kCols;
}

// The largest block the heap could still give, found by halving.
unsigned largest_free_block() {
    // Tries 65520 bytes and halves after each failure, so the result is an estimate; 0 means that
    // nothing above 16 bytes was available.
    unsigned size = 0xFFF0;
    while (size > 16) {
        if (void* p = std::malloc(size)) {
            std::free(p);
            return size;
        }
        size /= 2;
    }
    return 0;
}

} // namespace

SavedArea save_area(int row, int col, int rows, int cols) {
    // Two bytes per cell plus the header: 9 rows of 28 columns take 508 bytes.
    unsigned size = static_cast<unsigned>(rows * cols * 2 + 4);
    auto* buf = g_fail_next ? nullptr : static_cast<std::uint8_t*>(std::malloc(size));
    if (!buf) {
        unsigned available = g_fail_next ? 0 : largest_free_block();
        // Cleared here so that the test hook fails one save only.
        g_fail_next = false;
        platform::teletype_printf("\n save_buf failed to allocate %u bytes", size);
        platform::teletype_printf("\n memory available for data = %u bytes", available);
        return nullptr;
    }
    buf[0] = static_cast<std::uint8_t>(row - 1);
    buf[1] = static_cast<std::uint8_t>(col - 1);
    buf[2] = static_cast<std::uint8_t>(rows);
    buf[3] = static_cast<std::uint8_t>(cols);
    std::uint8_t* p = buf + 4;
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c) {
            // Cells off the screen are stored as zeros to keep the positions in step; restore_area
            // skips them.
            platform::Cell cell = on_screen(r, c) ? platform::cell(r, c) : platform::Cell{0, 0};
            *p++ = cell.ch;
            *p++ = cell.attr;
        }
    return SavedArea(buf);
}

void restore_area(SavedArea area) {
    if (!area) return;
    int row = area[0] + 1, col = area[1] + 1, rows = area[2], cols = area[3];
    const std::uint8_t* p = area.get() + 4;
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c, p += 2)
            if (on_screen(r, c)) platform::cell(r, c) = {p[0], p[1]};
}

void fail_next_save_for_test() { g_fail_next = true; }
