/*
 * Stands in for keyboard, screen, clock and commands so a program can run unattended. The
 * constructor installs the object as the back end and the destructor uninstalls it. Queued keys
 * are consumed by read_key, time moves only when the program sleeps or a test sets it, and the
 * last presented screen is copied into a history at each key read, sleep and command. Running out
 * of keys and ending the program both surface as exceptions.
 */
#include "platform/scripted/scripted.h"

#include <cstdio>

#include "platform/command_processor.h"
#include "platform/cp437.h"
#include "platform/print/printer_file.h"

namespace platform {

// The virtual clock starts 0.4 s into a second, so a one-second wait shows its
// shortening to the next change of the seconds count.
ScriptedBackend::ScriptedBackend() : now_ms_(1'000'000'400) { install_backend(this); }

ScriptedBackend::~ScriptedBackend() { install_backend(nullptr); }

void ScriptedBackend::keys(std::initializer_list<std::uint16_t> codes) {
    for (std::uint16_t c : codes) script_.push_back({c, 0});
}

void ScriptedBackend::key(std::uint16_t code, std::uint8_t shift) { script_.push_back({code, shift}); }

void ScriptedBackend::type(const std::string& cp_text) {
    // The cast keeps bytes above 127 from turning negative before the key code is looked up.
    for (char c : cp_text) script_.push_back({char_key(static_cast<unsigned char>(c)), 0});
}

std::string ScriptedBackend::presented_row(int row) const { return frame_row(presented_, row); }

void ScriptedBackend::present(const ScreenMemory& cells, std::uint16_t, int, int, int) {
    presented_ = cells;
}

std::uint16_t ScriptedBackend::read_key() {
    // Recorded before the empty check, so a read that throws still leaves the screen it was
    // waiting on as the last frame.
    key_frames_.push_back(presented_);
    if (script_.empty()) throw ScriptExhausted();
    Key k = script_.front();
    script_.pop_front();
    shift_ = k.shift;
    return k.code;
}

// The date is fixed; only the time of day follows the virtual clock, wrapping at 24 hours. The
// starting 1,000,000,400 ms gives s = 1,000,000, which is 13:46:40.
DateTime ScriptedBackend::local_time() {
    std::int64_t s = now_ms_ / 1000;
    return {2026, 12, 22, static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
            static_cast<int>(s % 60)};
}

void ScriptedBackend::sleep_millis(int ms) {
    sleep_frames_.push_back(presented_);
    now_ms_ += ms;
    slept_ms_ += ms;
}

int ScriptedBackend::execute(const std::string& command) {
    commands_.push_back(command);
    command_frames_.push_back(presented_);
    if (real_commands_) return carry_out_command(command);
    ParsedCommand parsed;
    if (parse_command(command, parsed) &&
        (parsed.verb == ParsedCommand::copy || parsed.verb == ParsedCommand::print)) {
        std::string bytes;
        // The result is ignored: with no printer file, an empty entry is still recorded, keeping
        // one entry for each copy or print.
        read_printer_file(bytes);
        printed_.push_back(bytes);
        set_command_failure(print_failure_);
        set_command_outcome(""); // a job that never leaves the test went nowhere to tell
        return print_failure_.empty() ? 0 : 1;
    }
    // "del" and the rest act as in the program; printing only never leaves the test.
    return carry_out_command(command);
}

void ScriptedBackend::end(int status) {
    commands_.push_back("<end>");
    throw ProgramEnded{status};
}

std::string frame_row(const ScreenMemory& frame, int row) {
    std::string text;
    // Rows count from 1 but the cell array from 0, so row 2 starts at index kCols.
    for (int c = 0; c < kCols; ++c) text += static_cast<char>(frame[(row - 1) * kCols + c].ch);
    return cp437::to_utf8(text);
}

std::string screen_row(int row) { return frame_row(video_memory(), row); }

std::vector<std::string> screen_text() {
    std::vector<std::string> rows;
    for (int r = 1; r <= kRows; ++r) rows.push_back(screen_row(r));
    return rows;
}

std::string attr_row(int row) {
    std::string text;
    char buf[4];
    for (int c = 1; c <= kCols; ++c) {
        // Two digits, a space and the terminator fill buf exactly; the last column drops the space
        // so the row has no trailing blank.
        std::snprintf(buf, sizeof buf, c < kCols ? "%02X " : "%02X", cell(row, c).attr);
        text += buf;
    }
    return text;
}

} // namespace platform
