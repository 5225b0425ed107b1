/*
 * Keeps the program's text screen, video mode and cursor in memory and hands everything that
 * touches the outside world to the installed back end. Writing to the screen changes only the
 * cells; they are shown when the program waits for a key, sleeps, runs a command or ends, since
 * each of these presents first. A back end must be installed before any of those calls.
 */
#include "platform/platform.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

ScreenMemory g_cells;
int g_mode = 3;
std::uint16_t g_cursor_shape = 0x0607; // the colour adapter's power-on underline
int g_cursor_row = 1;
int g_cursor_col = 1;
Backend* g_backend = nullptr;

void present() {
    backend().present(g_cells, g_cursor_shape, g_cursor_row, g_cursor_col, g_mode);
}

void blank_all(std::uint8_t attr) {
    for (Cell& c : g_cells) c = Cell{' ', attr};
}

// Copying from the top down reads each row before it is overwritten. The bottom row still holds
// its old cells after the copy, so the blanks take the attribute of its first cell.
void scroll_up_one() {
    for (int i = 0; i < (kRows - 1) * kCols; ++i) g_cells[i] = g_cells[i + kCols];
    std::uint8_t attr = g_cells[(kRows - 1) * kCols].attr;
    for (int c = 0; c < kCols; ++c) g_cells[(kRows - 1) * kCols + c] = Cell{' ', attr};
}

} // namespace

ScreenMemory& video_memory() { return g_cells; }

int video_mode() { return g_mode; }

void set_video_mode(int mode) {
    // Any mode other than 7 counts as 3. The screen is blanked and the cursor sent home, but its
    // shape stays.
    g_mode = mode == 7 ? 7 : 3;
    blank_all(0x07);
    g_cursor_row = g_cursor_col = 1;
}

std::uint16_t cursor_shape() { return g_cursor_shape; }
void set_cursor_shape(std::uint16_t shape) { g_cursor_shape = shape; }
int cursor_row() { return g_cursor_row; }
int cursor_col() { return g_cursor_col; }

// Row and column count from 1. teletype writes straight to this position, so it must lie within
// kRows and kCols.
void set_cursor_pos(int row, int col) {
    g_cursor_row = row;
    g_cursor_col = col;
}

void scroll_clear(std::uint8_t attr) { blank_all(attr); }

// Teletype output as the BIOS does it: CR and LF move the cursor, BEL and BS
// act, every other byte is written with the attribute already in the cell.
void teletype(const char* text) {
    for (const char* p = text; *p; ++p) {
        auto ch = static_cast<std::uint8_t>(*p);
        if (ch == '\n') {
            ++g_cursor_row;
        } else if (ch == '\r') {
            g_cursor_col = 1;
        } else if (ch == 8) {
            if (g_cursor_col > 1) --g_cursor_col;
        } else if (ch != 7) {
            Cell& c = cell(g_cursor_row, g_cursor_col);
            c.ch = ch;
            // Writing in the last column wraps at once to the start of the next row.
            if (++g_cursor_col > kCols) {
                g_cursor_col = 1;
                ++g_cursor_row;
            }
        }
        // Checked after every byte, so that the next character finds the cursor on a real row
        // again.
        if (g_cursor_row > kRows) {
            scroll_up_one();
            g_cursor_row = kRows;
        }
    }
}

// The C library's "\n" on the PC console is CR LF; keep that meaning.
void teletype_printf(const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    // Output beyond 1023 bytes is cut off; the carriage returns are added afterwards and do not
    // count towards this.
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    std::string text;
    for (const char* p = buf; *p; ++p) {
        // teletype's line feed keeps the column, so the carriage return is what brings the next
        // line back to column 1.
        if (*p == '\n') text += '\r';
        text += *p;
    }
    teletype(text.c_str());
}

std::uint16_t read_key() {
    present();
    return backend().read_key();
}

std::uint8_t shift_state() { return backend().shift_state(); }

std::int64_t clock_seconds() { return backend().clock_millis() / 1000; }

DateTime local_time() { return backend().local_time(); }

void sleep_until_next_second() {
    present();
    std::int64_t ms = backend().clock_millis();
    // At 12340 ms this sleeps 660 ms; exactly on a second it sleeps the full 1000.
    backend().sleep_millis(static_cast<int>(1000 - ms % 1000));
}

int run_command(const std::string& command) {
    present();
    return backend().execute(command);
}

void end_program(int status) {
    present();
    backend().end(status);
    std::abort(); // a back end's end never comes back
}

// Only the pointer is kept and nothing here deletes it, so the object must outlive its use.
void install_backend(Backend* b) { g_backend = b; }

Backend& backend() {
    if (!g_backend) std::abort();
    return *g_backend;
}

// Unlike set_video_mode this also resets the cursor shape; the installed back end stays.
void reset_screen_state() {
    g_mode = 3;
    blank_all(0x07);
    g_cursor_shape = 0x0607;
    g_cursor_row = g_cursor_col = 1;
}

} // namespace platform
