// The real program on a pseudo-terminal of 80 x 25, as a user's terminal sees
// it: start-up to the first frame, bytes the ncurses back end writes per
// keystroke, processor time while idle and peak memory after a Quick Calc.
//
//   ./build/qtx_bench --benchmark_filter=Pty

#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// Keys as xterm sends them with the keypad in application mode (TERM=xterm-256color).
constexpr const char* kRight = "\x1bOC";
constexpr const char* kLeft = "\x1bOD";
constexpr const char* kDown = "\x1bOB";
constexpr const char* kUp = "\x1bOA";
constexpr const char* kHome = "\x1bOH";
constexpr const char* kEnter = "\r";
constexpr const char* kEsc = "\x1b";

// The first bytes of the splash screen's logo, "▄█▀" in UTF-8: three distinct
// glyphs, so a repeat-character sequence cannot split them.
constexpr const char* kSplashMark = "\xE2\x96\x84\xE2\x96\x88\xE2\x96\x80";

class PtyProgram {
public:
    PtyProgram() {
        dir_ = std::filesystem::temp_directory_path() / ("qtx-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        winsize ws = {};
        ws.ws_row = 25;
        ws.ws_col = 80;
        started_ = Clock::now();
        pid_ = forkpty(&fd_, nullptr, nullptr, &ws);
        if (pid_ < 0) throw std::runtime_error("forkpty failed");
        if (pid_ == 0) {
            if (chdir(dir_.c_str()) != 0) _exit(127);
            const char* argv[] = {QTX_BINARY, nullptr};
            const char* envp[] = {"TERM=xterm-256color", "LANG=C.UTF-8", "PATH=/usr/bin:/bin",
                                  nullptr};
            execve(QTX_BINARY, const_cast<char**>(argv), const_cast<char**>(envp));
            _exit(127);
        }
    }
    ~PtyProgram() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        close(fd_);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point started() const { return started_; }

    // Reads until the text has arrived; returns the moment it did.
    Clock::time_point wait_for(const std::string& text, int limit_ms = 20'000) {
        auto deadline = Clock::now() + std::chrono::milliseconds(limit_ms);
        while (out_.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                              Clock::now());
            if (left.count() <= 0 || read_some(static_cast<int>(left.count())) == 0)
                throw std::runtime_error("the program never showed " + text);
        }
        auto at = Clock::now();
        out_.clear();
        return at;
    }

    // Reads until the program has been silent for the given time; the byte count.
    std::size_t drain(int quiet_ms = 150) {
        std::size_t total = 0;
        while (std::size_t got = read_some(quiet_ms)) total += got;
        out_.clear();
        return total;
    }

    void send(const char* keys) {
        std::size_t len = std::strlen(keys);
        if (write(fd_, keys, len) != static_cast<ssize_t>(len))
            throw std::runtime_error("write to the terminal failed");
    }

    // A key, then everything the program writes in answer.
    std::size_t key(const char* keys) {
        send(keys);
        return drain();
    }

    void type_line(const char* text) {
        for (const char* c = text; *c; ++c) {
            const char one[2] = {*c, 0};
            send(one);
        }
        key(kEnter);
    }

private:
    std::size_t read_some(int timeout_ms) {
        pollfd p = {fd_, POLLIN, 0};
        if (poll(&p, 1, timeout_ms) <= 0) return 0;
        char buffer[4096];
        ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0) return 0;
        out_.append(buffer, static_cast<std::size_t>(got));
        return static_cast<std::size_t>(got);
    }

    std::filesystem::path dir_;
    Clock::time_point started_;
    pid_t pid_ = -1;
    int fd_ = -1;
    std::string out_;
};

// Started, splash over, on the menu bar with the entry screen behind it.
void wait_for_menu_bar(PtyProgram& qtx) {
    qtx.wait_for("File Name:");
    qtx.drain();
}

void BM_PtyStartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        PtyProgram qtx;
        auto shown = qtx.wait_for(kSplashMark);
        state.SetIterationTime(std::chrono::duration<double>(shown - qtx.started()).count());
    }
}

// Bytes written for each key of a repeated pattern; the keys in `setup` bring
// the program to the place and are not counted.
void bytes_per_key(benchmark::State& state, std::initializer_list<const char*> setup,
                   std::initializer_list<const char*> pattern, const char* between = nullptr) {
    for (auto _ : state) {
        PtyProgram qtx;
        wait_for_menu_bar(qtx);
        for (const char* k : setup) qtx.key(k);
        std::size_t bytes = 0, count = 0;
        for (int round = 0; round < 4; ++round) {
            for (const char* k : pattern) {
                bytes += qtx.key(k);
                ++count;
            }
            if (between) qtx.key(between);
        }
        state.counters["bytes_per_key"] = static_cast<double>(bytes) / static_cast<double>(count);
    }
}

void BM_PtyBytesMenuMove(benchmark::State& state) {
    bytes_per_key(state, {}, {kRight, kRight, kRight, kLeft, kLeft, kLeft});
}

void BM_PtyBytesPullDownMove(benchmark::State& state) {
    bytes_per_key(state, {kEnter}, {kDown, kDown, kDown, kDown, kDown, kUp, kUp, kUp, kUp, kUp});
}

// In the Model field of the entry screen, in overwrite mode; Home between rounds.
void BM_PtyBytesTypedCharacter(benchmark::State& state) {
    bytes_per_key(state, {kRight, kEnter, kEnter}, {"q", "a", "0", "1", "x"}, kHome);
}

void BM_PtyBytesFieldMove(benchmark::State& state) {
    bytes_per_key(state, {kRight, kEnter, kEnter}, {kDown, kDown, kDown, kUp, kUp, kUp});
}

// Processor time the program uses in 20 s on the menu bar with no key typed.
void BM_PtyIdleCpu20s(benchmark::State& state) {
    for (auto _ : state) {
        PtyProgram qtx;
        wait_for_menu_bar(qtx);
        clockid_t cpu;
        if (clock_getcpuclockid(qtx.pid(), &cpu) != 0) {
            state.SkipWithError("no processor clock for the program");
            return;
        }
        timespec before = {}, after = {};
        clock_gettime(cpu, &before);
        qtx.drain(20'000);
        clock_gettime(cpu, &after);
        double ms = static_cast<double>(after.tv_sec - before.tv_sec) * 1e3 +
                    static_cast<double>(after.tv_nsec - before.tv_nsec) / 1e6;
        state.counters["cpu_ms_in_20s"] = ms;
    }
}

long peak_kib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// A liquid application typed in whole, then Flow Calc > Quick Calc.
void BM_PtyPeakMemoryAfterQuickCalc(benchmark::State& state) {
    for (auto _ : state) {
        PtyProgram qtx;
        wait_for_menu_bar(qtx);
        qtx.key(kRight);
        qtx.key(kEnter);
        qtx.key(kEnter);
        for (const char* line : {"qa01 10 h t2", "6", "sch 40"}) qtx.type_line(line);
        qtx.key(kEnter);
        qtx.key(kEnter);
        for (const char* line : {"liquid", "Water"}) qtx.type_line(line);
        qtx.key(kEnter);
        for (const char* line : {"200000", "150000", "80000"}) qtx.type_line(line);
        qtx.key(kEnter);
        for (const char* line : {"100", "100", "100", "psi", "gauge", "70", "70", "70",
                                 "\xC2\xB0"
                                 "F",
                                 "in h2o", "62.3", "62.3", "62.3"})
            qtx.type_line(line);
        qtx.key(kEnter);
        qtx.key(kEsc);
        qtx.key(kRight);
        qtx.key(kEnter);
        qtx.send(kEnter);
        qtx.wait_for("QUICK CALC RESULTS", 5'000);
        qtx.drain();
        state.counters["peak_kib"] = static_cast<double>(peak_kib(qtx.pid()));
    }
}

} // namespace

BENCHMARK(BM_PtyStartupToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PtyBytesMenuMove)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PtyBytesPullDownMove)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PtyBytesTypedCharacter)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PtyBytesFieldMove)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PtyIdleCpu20s)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PtyPeakMemoryAfterQuickCalc)->Iterations(1)->Unit(benchmark::kSecond);
