/*
 * Holds the screen's colours and the drawing calls that the pop-ups and fields build on. Rows and
 * columns count from 1, and the drawing calls drop cells outside the screen. setup_display sets
 * the video mode first and then derives the four shared attributes from it, so it has to run
 * before anything is drawn with them.
 */
#include "screen/screen.h"

#include "platform/platform.h"

std::uint8_t main_attr = 0x07;
std::uint8_t menu_attr = 0x70;
std::uint8_t input_attr = 0x0F;
std::uint8_t calc_attr = 0x01;

namespace {

constexpr std::uint8_t kBoxTopLeft = 0xC9, kBoxTopRight = 0xBB, kBoxBottomLeft = 0xC8,
                       kBoxBottomRight = 0xBC, kBoxHorizontal = 0xCD, kBoxVertical = 0xBA,
                       kFullBlock = 0xDB;

bool on_screen(int row, int col) {
    return row >= 1 && row <= platform::kRows && col >= 1 && col <= platform::kCols;
}

// A write past the last cell of screen memory is lost, as it would be on the
// adapter's memory beyond the visible page.
void set_cell(int row, int col, std::uint8_t ch, std::uint8_t attr) {
    if (!on_screen(row, col)) return;
    platform::cell(row, col) = {ch, attr};
}

} // namespace

// Writes along screen memory and does not stop at column 80: the third character of a text at row
// 1, column 79 lands on row 2, column 1. The result is the text's length, counting characters that
// fell off the screen.
int put_text(const char* text, int row, int col, std::uint8_t attr) {
    int offset = (row - 1) * platform::kCols + (col - 1);
    int n = 0;
    for (; text[n]; ++n) {
        int at = offset + n;
        if (at >= 0 && at < platform::kRows * platform::kCols)
            platform::video_memory()[at] = {static_cast<std::uint8_t>(text[n]), attr};
    }
    return n;
}

void paint_attr(int row, int col, int rows, int cols, std::uint8_t attr) {
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c)
            if (on_screen(r, c)) platform::cell(r, c).attr = attr;
}

// Sets characters to 0 and keeps the colours; callers paint those separately.
void clear_chars(int row, int col, int rows, int cols) {
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c)
            if (on_screen(r, c)) platform::cell(r, c).ch = 0;
}

// h counts the top border but not the bottom one, and w is the inner width. The frame covers rows
// r to r + h and columns c to c + w + 1, with the shadow one row below and one column to the
// right.
void draw_box(int r, int c, int h, int w, std::uint8_t a) {
    std::uint8_t s = 0x08;
    // The shadow keeps the background found under its lower left cell: attribute 0x17 gives 0x10 |
    // 0x08 = 0x18. It is read before the box is drawn.
    if (on_screen(r + h + 1, c + 1)) s = (platform::cell(r + h + 1, c + 1).attr & 0x70) | 0x08;
    set_cell(r, c, kBoxTopLeft, a);
    for (int k = 1; k <= w; ++k) set_cell(r, c + k, kBoxHorizontal, a);
    set_cell(r, c + w + 1, kBoxTopRight, a);
    for (int k = 1; k <= h - 1; ++k) {
        paint_attr(r + k, c, 1, w + 1, a);
        set_cell(r + k, c, kBoxVertical, a);
        set_cell(r + k, c + w + 1, kBoxVertical, a);
        set_cell(r + k, c + w + 2, kFullBlock, s);
    }
    set_cell(r + h, c, kBoxBottomLeft, a);
    for (int k = 1; k <= w; ++k) set_cell(r + h, c + k, kBoxHorizontal, a);
    set_cell(r + h, c + w + 1, kBoxBottomRight, a);
    set_cell(r + h, c + w + 2, kFullBlock, s);
    for (int k = 1; k <= w + 2; ++k) set_cell(r + h + 1, c + k, kFullBlock, s);
}

std::uint16_t set_cursor_shape(std::uint16_t shape) {
    std::uint16_t previous = platform::cursor_shape();
    platform::set_cursor_shape(shape);
    return previous;
}

void set_cursor_pos(int row, int col) { platform::set_cursor_pos(row, col); }

void clear_screen() { platform::scroll_clear(0x07); }

void set_video_mode(int mode) { platform::set_video_mode(mode); }

bool colour_screen() { return platform::video_mode() == 3; }

void detect_video() {
    int mode = platform::backend().detected_video_mode();
    // Modes 7 and 15 count as monochrome, and everything else is run as colour mode 3.
    set_video_mode(mode == 7 || mode == 15 ? 7 : 3);
}

void setup_display(const MonitorChoice& m) {
    switch (m[1]) {
    case 0: set_video_mode(3); break;
    case 1: set_video_mode(7); break;
    default: detect_video();
    }
    // Asks for the mode just set above; on a monochrome screen the colour choices in m are
    // ignored.
    if (!colour_screen()) {
        main_attr = 0x07;
        menu_attr = 0x70;
        input_attr = 0x0F;
        calc_attr = 0x01;
        return;
    }
    // The arguments are indexes into m. Bold and blink are on when their entry is 0: background 1,
    // foreground 7, bold 0 and blink 1 give 16 + 7 + 8 = 0x1F.
    auto attr = [&](int bg, int fg, int bold, int blink) {
        int a = m[bg] * 16 + m[fg];
        if (m[bold] == 0) a += 0x08;
        if (m[blink] == 0) a += 0x80;
        return static_cast<std::uint8_t>(a);
    };
    main_attr = attr(3, 2, 4, 5);
    menu_attr = attr(7, 6, 8, 9);
    input_attr = attr(3, 10, 11, 12);
    calc_attr = attr(3, 13, 14, 15);
}

// Ends at the n-th change of the seconds count, sleeping in between.
void wait_seconds(int n) {
    // The current second may be nearly over, so n = 1 can return well before a full second has
    // passed; n = 0 returns at once.
    std::int64_t start = platform::clock_seconds();
    while (platform::clock_seconds() - start < n) platform::sleep_until_next_second();
}

std::uint16_t read_key() { return platform::read_key(); }

std::uint8_t read_shift_state() { return platform::shift_state(); }
