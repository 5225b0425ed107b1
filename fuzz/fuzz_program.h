#pragma once
// What every fuzz target does around one input: the program-wide state back
// to its built-in values, a scripted keyboard that answers the message boxes
// and closes the reports, and the state checks of the key storm afterwards.

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/scripted/scripted.h"
#include "tests/state_checks.h"
#include "tests/support.h"

class FuzzRun {
public:
    FuzzRun() {
        reset_program_state();
        for (int i = 0; i < 24; ++i) io.keys({platform::keys::Enter, platform::keys::Esc});
    }
    // Runs a step of the program; a step that wants more keys than the script
    // holds stops there (a test would fail, a fuzz input just ends).
    template <typename Step> void run(Step step) {
        try {
            step();
        } catch (const platform::ScriptExhausted&) {
        } catch (const platform::ProgramEnded&) {
        }
    }
    // The checks that hold whatever a file holds.
    ~FuzzRun() {
        if (std::string fault = program_state_fault(false); !fault.empty()) {
            std::fprintf(stderr, "state check failed: %s\n", fault.c_str());
            std::abort();
        }
    }
    platform::ScriptedBackend io;
};

inline std::span<const std::byte> bytes_of(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const std::byte*>(data), size};
}
