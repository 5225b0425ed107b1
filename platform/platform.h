#pragma once
// The stand-in for the PC underneath the program: text screen memory, the BIOS
// video and keyboard services, the calendar clock and the command processor.
// Everything above this header works in code page 437 bytes and 1-based screen
// coordinates; the back end (terminal or scripted) is chosen at link time.

#include <array>
#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kRows = 25;
inline constexpr int kCols = 80;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

using ScreenMemory = std::array<Cell, kRows * kCols>;

// Screen memory, the cells at (row - 1) * 80 + (col - 1).
ScreenMemory& video_memory();
inline Cell& cell(int row, int col) { return video_memory()[(row - 1) * kCols + (col - 1)]; }

// BIOS video services.
int video_mode();                      // 3 colour, 7 monochrome
void set_video_mode(int mode);         // also clears the screen, as the BIOS does
std::uint16_t cursor_shape();          // 0x2020 = hidden
void set_cursor_shape(std::uint16_t shape);
int cursor_row();                      // 1-based
int cursor_col();
void set_cursor_pos(int row, int col); // 1-based
void scroll_clear(std::uint8_t attr);  // blank the whole window to attr
void teletype(const char* text);       // CP437 text at the cursor, with scrolling
void teletype_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// BIOS keyboard services: the key as scan code (high byte) and character (low byte).
std::uint16_t read_key();
std::uint8_t shift_state(); // bit 0 right Shift, bit 1 left Shift

// Calendar clock.
struct DateTime {
    int year, month, day, hour, minute, second;
};
std::int64_t clock_seconds();    // whole seconds, monotonic enough for waits
DateTime local_time();
void sleep_until_next_second();  // sleeps, never spins

// Command processor stand-in; the result is the command's exit status.
int run_command(const std::string& command);

// Ends the process (or, in tests, the scripted program) with the status.
[[noreturn]] void end_program(int status);

// --- The back end's side of the seam ----------------------------------------

class Backend {
public:
    virtual ~Backend() = default;
    // Show the cells that changed since the last presentation; called whenever
    // the program is about to wait.
    virtual void present(const ScreenMemory& cells, std::uint16_t cursor_shape, int cursor_row,
                         int cursor_col, int video_mode) = 0;
    virtual std::uint16_t read_key() = 0;
    virtual std::uint8_t shift_state() = 0;
    virtual std::int64_t clock_millis() = 0;
    virtual DateTime local_time() = 0;
    virtual void sleep_millis(int ms) = 0;
    // The video mode the display is in before the program sets one.
    virtual int detected_video_mode() = 0;
    // The command processor: "echo off" and "echo on" do nothing (the PC's
    // console echo has no meaning here); printing comes through here too.
    virtual int execute(const std::string& command) = 0;
    [[noreturn]] virtual void end(int status) = 0;
};

// Installs the back end used by every service above; the terminal back end's
// start routine and the test fixtures call it.
void install_backend(Backend* backend);
Backend& backend();

// Puts screen memory, cursor and video mode back to power-on values (tests).
void reset_screen_state();

} // namespace platform
