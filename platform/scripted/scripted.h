#pragma once
// The scripted back end for tests: keys come from a script, time from a virtual
// clock, and the screen is read back as UTF-8 text and attribute bytes.

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/keymap.h"
#include "platform/platform.h"

namespace platform {

// Thrown by read_key when the script has no key left: the test fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("key script ran out of keys") {}
};

// Thrown where the real program would end; carries the exit status.
struct ProgramEnded {
    int status;
};

class ScriptedBackend : public Backend {
public:
    ScriptedBackend();
    ~ScriptedBackend() override;

    // Keys, in the order the program will read them.
    void keys(std::initializer_list<std::uint16_t> codes);
    void key(std::uint16_t code, std::uint8_t shift = 0);
    void type(const std::string& cp_text); // plain characters with their scan codes
    std::size_t keys_left() const { return script_.size(); }

    void set_detected_mode(int mode) { detected_mode_ = mode; }
    void set_clock_millis(std::int64_t ms) { now_ms_ = ms; }
    std::int64_t slept_millis() const { return slept_ms_; }
    const std::vector<std::string>& commands() const { return commands_; }
    // Commands are only recorded, and the printer file's bytes kept at each copy
    // or print; with the command processor on they are carried out as in the program.
    void use_command_processor(bool on) { real_commands_ = on; }
    const std::vector<std::string>& printed() const { return printed_; }
    // The copy and print commands from now on fail with this reason (CP437).
    void fail_print_commands(std::string reason) { print_failure_ = std::move(reason); }
    // The screen as presented at the start of each sleep, in order.
    const std::vector<ScreenMemory>& sleep_frames() const { return sleep_frames_; }
    // The screen as presented when each command was run, in order.
    const std::vector<ScreenMemory>& command_frames() const { return command_frames_; }
    // The screen as presented when each key was read, in order.
    const std::vector<ScreenMemory>& key_frames() const { return key_frames_; }
    // Screen memory as of the last presentation, in the form tests read.
    std::string presented_row(int row) const;

    void present(const ScreenMemory& cells, std::uint16_t shape, int row, int col,
                 int mode) override;
    std::uint16_t read_key() override;
    std::uint8_t shift_state() override { return shift_; }
    std::int64_t clock_millis() override { return now_ms_; }
    DateTime local_time() override;
    void sleep_millis(int ms) override;
    int detected_video_mode() override { return detected_mode_; }
    int execute(const std::string& command) override;
    [[noreturn]] void end(int status) override;

private:
    struct Key {
        std::uint16_t code;
        std::uint8_t shift;
    };
    std::deque<Key> script_;
    std::uint8_t shift_ = 0;
    std::int64_t now_ms_;
    std::int64_t slept_ms_ = 0;
    int detected_mode_ = 3;
    std::vector<std::string> commands_;
    bool real_commands_ = false;
    std::vector<std::string> printed_;
    std::string print_failure_;
    std::vector<ScreenMemory> sleep_frames_;
    std::vector<ScreenMemory> key_frames_;
    std::vector<ScreenMemory> command_frames_;
    ScreenMemory presented_{};
};

// The current screen memory as text, for goldens.
std::string screen_row(int row);         // UTF-8, 80 glyphs
std::vector<std::string> screen_text();  // 25 rows
std::string frame_row(const ScreenMemory& frame, int row); // UTF-8, 80 glyphs
std::string attr_row(int row);           // two hex digits per cell, space-separated

// Key codes of the PC keyboard.
namespace keys {
inline constexpr std::uint16_t Esc = 0x011B, Backspace = 0x0E08, Tab = 0x0F09, ShiftTab = 0x0F00,
                               Enter = 0x1C0D, F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00,
                               F9 = 0x4300, F10 = 0x4400, Home = 0x4700, Up = 0x4800,
                               PgUp = 0x4900, Left = 0x4B00, Right = 0x4D00, End = 0x4F00,
                               Down = 0x5000, PgDn = 0x5100, Ins = 0x5200, Del = 0x5300;
} // namespace keys


} // namespace platform
