// qtx-batch --from cut short at random moments, by an ending signal or by
// SIGKILL of every process of the run, and then run again without --force:
// an application file is never left without its sheet, and the run again
// gives every row both.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <array>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/csv_support.h"
#include "tests/store_support.h"

namespace {

constexpr int kRows = 60;

// The liquid line of the README's example index kRows times, FT-001 on.
std::string plant_index() {
    const std::string text = csv_test::readme_index();
    const std::size_t header_end = text.find('\n') + 1;
    const std::string line = text.substr(header_end, text.find('\n', header_end) + 1 - header_end);
    std::string index = text.substr(0, header_end);
    for (int i = 1; i <= kRows; ++i) {
        char tag[16];
        std::snprintf(tag, sizeof tag, "FT-%03d", i);
        std::string row = line;
        row.replace(row.find("FT-101"), 6, tag);
        index += row;
    }
    return index;
}

struct Ended {
    int status = 0; // as waitpid gives it
    std::string csv;
};

// A run in its own process group; after its first row and delay_us, sig goes
// to the driver alone or to the whole group. No signal for sig 0.
Ended run(const std::string& dir, int sig, bool group, int delay_us) {
    int out[2];
    if (::pipe(out) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        if (::chdir(dir.c_str()) != 0) ::_exit(127);
        std::freopen("/dev/null", "w", stderr);
        ::execl(QTX_BATCH_BINARY, QTX_BATCH_BINARY, "--from", "plant.csv", "--dir", "sheets", "-j", "4",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(pid, pid);
    ::close(out[1]);
    Ended ended;
    bool signalled = sig == 0;
    char chunk[65536];
    for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) {
        ended.csv.append(chunk, static_cast<std::size_t>(n));
        if (!signalled && std::count(ended.csv.begin(), ended.csv.end(), '\n') >= 2) {
            ::usleep(static_cast<useconds_t>(delay_us));
            ::kill(group ? -pid : pid, sig);
            signalled = true;
        }
    }
    ::close(out[0]);
    ::waitpid(pid, &ended.status, 0);
    if (group) ::kill(-pid, SIGKILL); // no worker outlives its run
    return ended;
}

// The rows whose application file is there without its sheet.
std::vector<std::string> apps_without_sheets(const std::string& dir) {
    std::vector<std::string> names = dir_names(dir), lone;
    const std::set<std::string> all(names.begin(), names.end());
    for (const std::string& n : names)
        if (n.ends_with(".app") && !all.contains(n.substr(0, n.size() - 4) + ".pdf")) lone.push_back(n);
    return lone;
}

} // namespace

TEST(BatchRows, ARunCutShortThenRunAgainGivesEveryRowItsFileAndSheet) {
    TempDir dir;
    csv_test::put_text_file(dir.file("plant.csv"), plant_index());
    const std::string sheets = dir.file("sheets");
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> delay_us(0, 60000);
    int cut_short = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove_all(sheets);
        const int sig = std::array{SIGTERM, SIGINT, SIGHUP, SIGKILL, SIGINT}[round % 5];
        // Ctrl+C reaches every process of the run, as from a terminal; SIGKILL too.
        const bool group = sig == SIGKILL || round % 2 == 1;
        Ended first = run(dir.path(), sig, group, delay_us(random));
        if (!WIFEXITED(first.status) || WEXITSTATUS(first.status) != 0) ++cut_short;
        EXPECT_EQ(apps_without_sheets(sheets), std::vector<std::string>{});
        // Cut short again while it makes the rest.
        run(dir.path(), SIGTERM, false, delay_us(random) / 4);
        EXPECT_EQ(apps_without_sheets(sheets), std::vector<std::string>{});

        Ended again = run(dir.path(), 0, false, 0);
        EXPECT_TRUE(WIFEXITED(again.status) && WEXITSTATUS(again.status) == 0) << again.status;
        const std::vector<std::vector<std::string>> rows = csv_test::records_of(again.csv);
        ASSERT_EQ(rows.size(), kRows + 1u);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            const std::string status = rows[i][static_cast<std::size_t>(app_column_index("status"))];
            EXPECT_TRUE(status == "done" || status == "skipped") << rows[i][0] << ": " << status;
        }
        for (int i = 1; i <= kRows; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "FT-%03d", i);
            EXPECT_TRUE(batch::exists(sheets + "/" + name + ".app")) << name;
            EXPECT_TRUE(batch::exists(sheets + "/" + name + ".pdf")) << name;
        }
    }
    EXPECT_GE(cut_short, 5);
}
