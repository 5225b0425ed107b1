#pragma once
// The back end of the batch program: no screen and no keyboard. Screen memory
// is kept but never shown, every key read is Esc, and the command processor
// only understands "echo off" and "echo on". Its clock is virtual: a wait moves
// it forward and takes no time, so a step that pauses costs nothing. The date
// and time of day are the real ones.

#include "platform/platform.h"

namespace batch {

class HeadlessBackend : public platform::Backend {
public:
    void present(const platform::ScreenMemory&, std::uint16_t, int, int, int) override {}
    std::uint16_t read_key() override;
    std::uint8_t shift_state() override { return 0; }
    std::int64_t clock_millis() override { return now_ms_; }
    platform::DateTime local_time() override;
    void sleep_millis(int ms) override;
    int detected_video_mode() override { return 3; }
    int execute(const std::string& command) override;
    [[noreturn]] void end(int status) override;

private:
    std::int64_t now_ms_ = 0;
};

} // namespace batch
