#pragma once
// Text output straight into screen memory, the four colour attributes, the
// cursor and timed waits. Rows 1..25 and columns 1..80 everywhere.

#include <cstdint>

// The colour attributes of the whole run, set only by setup_display.
extern std::uint8_t main_attr;  // entry frame and labels, report views
extern std::uint8_t menu_attr;  // menu bar, pull-downs, dialogs, message line
extern std::uint8_t input_attr; // fields the user enters
extern std::uint8_t calc_attr;  // fields the program calculates

inline constexpr std::uint16_t kCursorHidden = 0x2020;
inline constexpr std::uint16_t kCursorEdit = 0x0708;

// Foreground and background exchanged, bright and blink dropped: the highlight.
constexpr std::uint8_t reverse_attr(std::uint8_t a) {
    return static_cast<std::uint8_t>(((a & 0x70) >> 4) | ((a & 0x07) << 4));
}

int put_text(const char* text, int row, int col, std::uint8_t attr);
void paint_attr(int row, int col, int rows, int cols, std::uint8_t attr);
void clear_chars(int row, int col, int rows, int cols);
void draw_box(int row, int col, int height, int width, std::uint8_t attr);
std::uint16_t set_cursor_shape(std::uint16_t shape);
void set_cursor_pos(int row, int col);
void clear_screen();
void set_video_mode(int mode);
void detect_video();
// The monitor settings, by field of the Display dialog (1 monitor type, then
// colours and yes/no answers as entry numbers; entry 0 unused).
using MonitorChoice = std::uint8_t[16];
// Video mode and the four colour attributes from the monitor settings.
void setup_display(const MonitorChoice& monitor);
void wait_seconds(int n);

// A colour screen is one in video mode 3.
bool colour_screen();

// Keyboard services: the 16-bit key code and the shift state.
std::uint16_t read_key();
std::uint8_t read_shift_state();
inline constexpr std::uint8_t scan_of(std::uint16_t key) { return static_cast<std::uint8_t>(key >> 8); }
inline constexpr std::uint8_t char_of(std::uint16_t key) { return static_cast<std::uint8_t>(key & 0xFF); }

// Scan codes the program acts on. What each does in each place, as F1 shows
// it, is the table of key_help.cpp: a key handled in a new place gets its line there.
namespace scan {
inline constexpr std::uint8_t Esc = 0x01, Backspace = 0x0E, Tab = 0x0F, Enter = 0x1C, F1 = 0x3B,
                              F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F9 = 0x43, F10 = 0x44, Home = 0x47,
                              Up = 0x48, PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F,
                              Down = 0x50, PgDn = 0x51, Ins = 0x52, Del = 0x53;
}
