// Saves ended by the signals a user or the system sends: a process that keeps
// saving an application, with the handlers the program installs, is ended at
// random moments. Every time the file is the old or the new application,
// whole, and no temporary file of the writer stays.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/fc_editbase.h"
#include "platform/files/atomic_file.h"
#include "platform/print/printer_file.h"
#include "platform/terminal/terminal_restore.h"
#include "store/app_file.h"
#include "tests/store_support.h"
#include "tests/support.h"

namespace {

using AppBytes = std::array<std::byte, kAppFileSize>;

void set_fluid_name(const char* name) {
    char* data = FC_EDITBASE[fc::FluidName].data;
    std::memset(data, 0, sizeof FC_EDITBASE[fc::FluidName].data);
    std::strncpy(data, name, sizeof FC_EDITBASE[fc::FluidName].data - 1);
}

AppBytes encoded(const char* fluid_name) {
    set_fluid_name(fluid_name);
    AppBytes out{};
    app_file_encode(out);
    return out;
}

// Shared with the saving child: whether it is inside a save when it ends.
struct Progress {
    volatile int in_save;
    volatile int saves;
};

[[noreturn]] void keep_saving(const std::string& path, int ready_fd, Progress* progress) {
    platform::terminal::guard_terminal(false);
    ::alarm(10); // a parent that stopped checking does not leave it running
    char go = 1;
    if (::write(ready_fd, &go, 1) != 1) ::_exit(90);
    for (int i = 0; i < 100000; ++i) {
        set_fluid_name(i % 2 == 0 ? "Water" : "Brine");
        progress->in_save = 1;
        if (app_file_write(path.c_str(), 1) != 1) ::_exit(91);
        progress->in_save = 0;
        progress->saves = progress->saves + 1;
    }
    ::_exit(92); // never ended by a signal
}

class SaveSignalsTest : public ProgramTest {};

TEST_F(SaveSignalsTest, SaveEndedBySignalLeavesOldOrNewFileAndNoTemporary) {
    const AppBytes water = encoded("Water"), brine = encoded("Brine");
    ASSERT_NE(water, brine);
    const std::vector<std::byte> as_water(water.begin(), water.end()),
        as_brine(brine.begin(), brine.end());

    TempDir dir;
    const std::string path = dir.file("plant.app");
    auto* progress = static_cast<Progress*>(
        ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(progress, MAP_FAILED);

    std::mt19937 random(20261225); // fixed, so that a failure can be repeated
    std::uniform_int_distribution<long> delay_ns(200'000, 3'000'000); // 0.2 to 3 ms
    constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
    constexpr int kTriesPerSignal = 100;
    int ended_in_save = 0;
    for (int sig : kSignals) {
        for (int t = 0; t < kTriesPerSignal; ++t) {
            SCOPED_TRACE(testing::Message() << "signal " << sig << ", try " << t);
            put_file(path, as_water);
            progress->in_save = 0;
            progress->saves = 0;
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(ready[0]);
                keep_saving(path, ready[1], progress);
            }
            ::close(ready[1]);
            char go = 0;
            ASSERT_EQ(::read(ready[0], &go, 1), 1);
            ::close(ready[0]);
            timespec wait{0, delay_ns(random)};
            ::nanosleep(&wait, nullptr);
            ASSERT_EQ(::kill(pid, sig), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
            ASSERT_EQ(WEXITSTATUS(status), 128 + sig);
            ended_in_save += progress->in_save;

            std::vector<std::byte> now = file_bytes(path);
            ASSERT_TRUE(now == as_water || now == as_brine) << now.size() << " bytes";
            ASSERT_EQ(dir_names(dir.path()), std::vector<std::string>{"plant.app"});
        }
    }
    // The signals must have come in the middle of saves for the test to mean anything.
    EXPECT_GT(ended_in_save, kTriesPerSignal);
    ::munmap(progress, sizeof(Progress));
}

// A print cut short by a signal: the printer file, which lives outside the
// working directory while the sheet goes to the printer, goes with it.
TEST_F(SaveSignalsTest, PrintEndedBySignalLeavesNoPrinterFile) {
    struct Case {
        int sig;
        bool dies_of_it; // else exits with 128 + sig
    };
    const Case cases[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGQUIT, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "signal " << c.sig);
        TempDir tmp;
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            ::setenv("TMPDIR", tmp.path().c_str(), 1);
            ::signal(SIGQUIT, SIG_DFL);
            platform::terminal::guard_terminal(false);
            ::alarm(10);
            std::FILE* f = platform::open_printer_file(false);
            if (!f || std::fputs("sheet", f) < 0 || std::fflush(f) != 0) ::_exit(90);
            char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(91);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(dir_names(tmp.path()).size(), 1u); // the printer file is there
        ASSERT_EQ(::kill(pid, c.sig), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (c.dies_of_it) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
            EXPECT_EQ(WTERMSIG(status), c.sig);
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
            EXPECT_EQ(WEXITSTATUS(status), 128 + c.sig);
        }
        EXPECT_TRUE(dir_names(tmp.path()).empty());
    }
}

} // namespace
