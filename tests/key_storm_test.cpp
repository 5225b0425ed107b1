// Seeded storms of random keys through the whole program on the scripted back
// end: bursts of keys after steering to each menu command in turn, ending on
// File > Exit. At every key read the screen, the field texts and the
// calculation block are checked. The program runs in a child process whose
// file system is read-only apart from a scratch directory, because the storm
// saves files, changes directories and writes the setup and defaults files.

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keymap.h"
#include "platform/scripted/scripted.h"
#include "shell/menu_bar.h"
#include "shell/shell.h"
#include "tests/state_checks.h"
#include "tests/support.h"

namespace {

using namespace platform::keys;

constexpr std::uint16_t F5 = 0x3F00, F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F11 = 0x8500;
constexpr std::uint8_t kShift = 0x03;

// A check failed at a key read.
struct StormFault {
    std::string what;
};

struct Weighted {
    int weight;
    std::uint16_t code;
};

// Every key the terminal delivers, weighted so that the storm moves about more
// than it types; F9 ends the program at once in several places, so it is rare.
constexpr Weighted kKeys[] = {
    {60, Enter}, {25, Esc},   {35, Up},    {45, Down},   {25, Left},  {25, Right}, {12, Tab},
    {8, ShiftTab}, {8, Home}, {8, End},    {8, PgUp},    {8, PgDn},   {8, Ins},    {8, Del},
    {12, Backspace}, {20, F2}, {4, F1},    {4, F3},      {4, F4},     {2, F5},     {2, F6},
    {2, F7},     {2, F8},     {4, F10},    {2, F11},     {1, F9},
};

// Texts a user types: numbers at the edges of what fields take, names from the
// pick lists, and a sensor model.
const char* const kPhrases[] = {
    "qa01 10 h t2", "6", "sch 40", "std", "liquid", "gas", "steam", "Water", "Air",
    "200000", "100", "psi", "gauge", "70", "°F", "in h2o", "62.3", "0", "-1", "1e38",
    "-1e38", "1e-38", "99999999999999999999", "N/A", "RNG", ".", "-", "e", "0.0001", "36",
    "1500", "5000", "saturated", "metric", "us", "1e39", "1e999", "-1e999",
};

std::string screen_dump() {
    std::string text;
    for (const std::string& row : platform::screen_text()) text += "  |" + row + "|\n";
    return text;
}

class Storm : public platform::ScriptedBackend {
public:
    Storm(std::uint32_t seed, long keys) : rng_(seed), storm_keys_(keys) {}

    long keys_read() const { return read_; }
    int restarts = 0;
    bool ending() const { return ending_; }
    // The screen when the storm turned to File > Exit.
    const std::string& screen_at_end() const { return screen_at_end_; }

    std::uint16_t read_key() override {
        check();
        if (queue_.empty()) refill();
        if (queue_.empty()) throw platform::ScriptExhausted();
        auto [code, shift] = queue_.front();
        queue_.erase(queue_.begin());
        shift_ = shift;
        history_.push_back(code | static_cast<std::uint32_t>(shift) << 16);
        if (history_.size() > 80) history_.erase(history_.begin());
        ++read_;
        return code;
    }
    std::uint8_t shift_state() override { return shift_; }

    // The last keys read, as hex codes (a Shift shows as "s").
    std::string recent_keys() const {
        std::string text;
        char buf[12];
        for (std::uint32_t k : history_) {
            std::snprintf(buf, sizeof buf, "%s%04X ", k >> 16 ? "s" : "", k & 0xFFFF);
            text += buf;
        }
        return text;
    }

private:
    void push(std::uint16_t code, std::uint8_t shift = 0) { queue_.push_back({code, shift}); }

    std::uint32_t next(std::uint32_t bound) { return static_cast<std::uint32_t>(rng_() % bound); }

    // Out of anything to the menu bar, then the File > Exit sequence; the discard
    // question, when it comes, answered OK. Esc alone cannot leave a pick field
    // holding a text that is not in its list (it opens the list again), so Enter
    // takes the list's choice now and then.
    void push_exit() {
        for (int i = 0; i < 12; ++i) push(Esc), push(Esc), push(Enter);
        for (int i = 0; i < 4; ++i) push(Esc);
        for (int i = 0; i < kTitleCount; ++i) push(Left);
        push(Enter);
        for (int i = 0; i < 8; ++i) push(Up);
        for (int i = 0; i < 5; ++i) push(Down);
        push(Enter);
        push(Left);
        push(Enter);
    }

    // To one menu command by the keys a user would press.
    void push_steer() {
        int title = static_cast<int>(next(kTitleCount));
        int items = 0;
        while (menu_items[title][items]) ++items;
        int item = static_cast<int>(next(static_cast<std::uint32_t>(items)));
        for (int i = 0; i < 6; ++i) push(Esc), push(Esc), push(Enter);
        for (int i = 0; i < 4; ++i) push(Esc);
        for (int i = 0; i < kTitleCount; ++i) push(Left);
        for (int i = 0; i < title; ++i) push(Right);
        push(Enter);
        for (int i = 0; i < item; ++i) push(Down);
        // Sometimes the Shift form of the command (Print to a file, the K override).
        push(Enter, next(6) == 0 ? kShift : 0);
    }

    void push_random_key() {
        std::uint32_t kind = next(100);
        if (kind < 55) {
            static const int total = [] {
                int t = 0;
                for (const Weighted& w : kKeys) t += w.weight;
                return t;
            }();
            int pick = static_cast<int>(next(static_cast<std::uint32_t>(total)));
            for (const Weighted& w : kKeys) {
                if (pick < w.weight) {
                    push(w.code, next(12) == 0 ? kShift : 0);
                    return;
                }
                pick -= w.weight;
            }
        } else if (kind < 75) { // digits and the characters of numbers
            static constexpr char kNumber[] = "0123456789012345.-eE+";
            push(platform::char_key(static_cast<unsigned char>(kNumber[next(sizeof kNumber - 1)])));
        } else if (kind < 87) { // any printable character
            push(platform::char_key(static_cast<unsigned char>(0x20 + next(0x5F))));
        } else if (kind < 90) { // code page 437 characters typed as Unicode
            push(static_cast<std::uint16_t>(0x7F + next(0x81)));
        } else if (kind < 92) { // Ctrl with a letter
            push(platform::char_key(static_cast<unsigned char>(1 + next(26))));
        } else if (kind < 93) { // the PC's glyphs below the space, typed as Unicode
            push(static_cast<std::uint16_t>(1 + next(31)));
        } else {
            const std::string text = cp437::from_utf8(kPhrases[next(std::size(kPhrases))]);
            for (char c : text) push(platform::char_key(static_cast<unsigned char>(c)));
            push(Enter);
        }
    }

    void refill() {
        if (ending_) return;
        if (read_ >= storm_keys_) {
            ending_ = true;
            screen_at_end_ = screen_dump();
            push_exit();
            return;
        }
        push_steer();
        long burst = 5 + static_cast<long>(next(250));
        for (long i = 0; i < burst; ++i) push_random_key();
    }

    void check() const {
        if (std::string fault = program_state_fault(); !fault.empty()) throw StormFault{fault};
    }

    std::mt19937 rng_;
    long storm_keys_;
    long read_ = 0;
    bool ending_ = false;
    std::uint8_t shift_ = 0;
    std::vector<std::pair<std::uint16_t, std::uint8_t>> queue_;
    std::vector<std::uint32_t> history_;
    std::string screen_at_end_;
};

std::string run_key_storm(std::uint32_t seed, long keys, const std::string& scratch) {
    Storm storm(seed, keys);
    for (;;) {
        reset_program_state();
        if (chdir(scratch.c_str()) != 0) return "cannot enter the scratch directory";
        try {
            startup();
            menu_loop();
        } catch (const platform::ProgramEnded& end) {
            if (end.status != 0) return "the program ended with status " + std::to_string(end.status);
            if (storm.ending()) return "";
            ++storm.restarts; // F9 or File > Exit during the storm: start again
        } catch (const platform::ScriptExhausted&) {
            return "the keyboard ran dry after " + std::to_string(storm.keys_read()) +
                   " keys: File > Exit did not end the program\nlast keys: " +
                   storm.recent_keys() + "\nwhen the exit keys began:\n" + storm.screen_at_end() +
                   "at the end:\n" + screen_dump();
        } catch (const StormFault& fault) {
            return fault.what + " after " + std::to_string(storm.keys_read()) +
                   " keys\nlast keys: " + storm.recent_keys() + "\n" + screen_dump();
        }
    }
}

// A private mount namespace with every mount read-only and a scratch tmpfs: no
// key of the storm can write outside it. False when the system does not allow it.
bool enter_jail(const std::string& scratch) {
    if (unshare(CLONE_NEWNS) != 0) return false;
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    struct {
        std::uint64_t attr_set, attr_clr, propagation, userns_fd;
    } attr = {1 /* MOUNT_ATTR_RDONLY */, 0, 0, 0};
    constexpr unsigned kAtRecursive = 0x8000;
    if (syscall(SYS_mount_setattr, -1, "/", kAtRecursive, &attr, sizeof attr) != 0) return false;
    return mount("tmpfs", scratch.c_str(), "tmpfs", 0, "size=64m") == 0;
}

struct Outcome {
    bool jailed = true;
    std::string failure; // empty: passed
};

// Runs the storm in a child process; a crash, a sanitizer report or a hang
// (ten minutes) in the child fails the storm.
Outcome storm_in_child(std::uint32_t seed, long keys) {
    std::string scratch = std::filesystem::temp_directory_path() /
                          ("qtx-storm-" + std::to_string(getpid()) + "-" + std::to_string(seed));
    std::filesystem::create_directories(scratch);
    int pipe_fd[2];
    if (pipe(pipe_fd) != 0) return {true, "no pipe"};
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        close(pipe_fd[0]);
        std::string message;
        int code = 0;
        if (!enter_jail(scratch)) {
            code = 2;
        } else {
            alarm(600);
            message = run_key_storm(seed, keys, scratch);
            code = message.empty() ? 0 : 1;
        }
        for (std::size_t done = 0; done < message.size();) {
            ssize_t n = write(pipe_fd[1], message.data() + done, message.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        std::fflush(nullptr);
        _exit(code);
    }
    close(pipe_fd[1]);
    std::string message;
    char buf[4096];
    for (ssize_t n; (n = read(pipe_fd[0], buf, sizeof buf)) > 0;)
        message.append(buf, static_cast<std::size_t>(n));
    close(pipe_fd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return {false, ""};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {true, ""};
    if (WIFSIGNALED(status))
        return {true, "the program was ended by signal " + std::to_string(WTERMSIG(status)) +
                          " (14: it hung)"};
    return {true, message.empty() ? "the storm failed (exit " + std::to_string(WEXITSTATUS(status)) + ")"
                                  : message};
}

class KeyStorm : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(KeyStorm, HundredThousandKeysEndThroughFileExit) {
    std::uint32_t seed = GetParam();
    Outcome outcome = storm_in_child(seed, 100'000);
    if (!outcome.jailed) GTEST_SKIP() << "needs a private mount namespace (run as root)";
    EXPECT_TRUE(outcome.failure.empty()) << "key storm seed " << seed << ": " << outcome.failure;
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStorm, ::testing::Values(1u, 2u, 3u, 4u, 5u));

// More seeds or keys than CI runs, e.g. QTX_STORM_SEEDS=1-500 QTX_STORM_KEYS=1000000
// ./build/qtx_tests --gtest_also_run_disabled_tests --gtest_filter='KeyStormSweep.*'
TEST(KeyStormSweep, DISABLED_SeedsFromTheEnvironment) {
    const char* seeds = std::getenv("QTX_STORM_SEEDS");
    const char* keys = std::getenv("QTX_STORM_KEYS");
    unsigned long first = 1, last = 100;
    if (seeds && std::sscanf(seeds, "%lu-%lu", &first, &last) == 1) last = first;
    long count = keys ? std::atol(keys) : 100'000;
    for (unsigned long seed = first; seed <= last; ++seed) {
        Outcome outcome = storm_in_child(static_cast<std::uint32_t>(seed), count);
        if (!outcome.jailed) GTEST_SKIP() << "needs a private mount namespace (run as root)";
        EXPECT_TRUE(outcome.failure.empty()) << "key storm seed " << seed << ": " << outcome.failure;
    }
}

} // namespace
