/*
 * Answers the program's calls for input, time and commands with no user present: sleep_millis()
 * only adds to the counter that clock_millis() reports, and read_key() hands a wait without end
 * over to end().
 */
#include "batch/headless.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace batch {

namespace {

constexpr std::uint16_t kEsc = 0x011B;
// A step that kept asking for keys would otherwise never end.
constexpr long kKeysMax = 100000;

} // namespace

std::uint16_t HeadlessBackend::read_key() {
    static long keys = 0;
    // Counted over the whole process, not for each step: read 100,000 still gives Esc, the next
    // ends the process with status 3.
    if (++keys > kKeysMax) {
        std::fputs("qtx-batch: a step kept waiting for keys\n", stderr);
        end(3);
    }
    return kEsc;
}

void HeadlessBackend::sleep_millis(int ms) {
    if (ms > 0) now_ms_ += ms;
}

platform::DateTime HeadlessBackend::local_time() {
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

int HeadlessBackend::execute(const std::string& command) {
    return command == "echo off" || command == "echo on" ? 0 : 1;
}

void HeadlessBackend::end(int status) { std::exit(status); }

} // namespace batch
