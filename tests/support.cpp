/*
 * Gives each test a clean starting point and compares the emulated screen with expected text or
 * attributes. The two comparison functions walk the rows from 1 and gather each differing row into
 * a report, so one failure shows the whole difference; an empty report means success. They read
 * what the platform layer holds at the moment of the call, so the code under test must have drawn
 * first.
 */
#include "tests/support.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/cp437.h"
#include "screen/screen.h"
#include "shell/program_state.h"

namespace {

// The program opens its setup and defaults files in the current directory: each
// test process works in a directory of its own, emptied of them before every test.
std::string g_work_dir;

// The directory is made on the first call and reused until exit, but chdir runs each time in case
// a test moved elsewhere. Either failure returns before the removals, so files in some other
// directory are not deleted.
void enter_work_dir() {
    if (g_work_dir.empty()) {
        char name[] = "/tmp/qtx-test-XXXXXX";
        if (!::mkdtemp(name)) return;
        g_work_dir = name;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(g_work_dir, ec);
        });
    }
    if (::chdir(g_work_dir.c_str()) != 0) return;
    std::error_code ec;
    // With an error_code, remove does not throw for a file that cannot be deleted, and an absent
    // file is no error.
    for (const char* name : {"qtx.dfl", "qtx.ini"}) std::filesystem::remove(name, ec);
}

} // namespace

void reset_program_state() {
    enter_work_dir();
    reset_program();
}

::testing::AssertionResult screen_matches(const std::vector<std::string>& golden) {
    std::string report;
    for (int r = 1; r <= platform::kRows; ++r) {
        // A golden shorter than the screen stands for blank rows below it; entries past kRows are
        // not looked at.
        std::string want = r <= static_cast<int>(golden.size()) ? golden[r - 1] : "";
        std::string got = platform::screen_row(r);
        // Goldens may leave out trailing blanks.
        while (!got.empty() && got.back() == ' ') got.pop_back();
        while (!want.empty() && want.back() == ' ') want.pop_back();
        if (got != want)
            report += "row " + std::to_string(r) + "\n  want |" + want + "|\n  got  |" + got + "|\n";
    }
    if (report.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report;
}

::testing::AssertionResult attrs_match(const std::vector<std::string>& golden,
                                       const std::string& letters,
                                       const std::vector<unsigned>& attrs) {
    std::string report;
    for (int r = 1; r <= platform::kRows; ++r) {
        std::string got;
        for (int c = 1; c <= platform::kCols; ++c) {
            unsigned a = platform::cell(r, c).attr;
            char letter = '?';
            // There is no break, so a repeated attribute takes its last letter. An attribute
            // outside the legend shows as '?'. The letters must be at least as many as the
            // attributes.
            for (std::size_t i = 0; i < attrs.size(); ++i)
                if (attrs[i] == a) letter = letters[i];
            got += letter;
        }
        // Unlike screen_matches, this needs an entry for every row, since at() throws on a short
        // golden, and trailing blanks count.
        const std::string& want = golden.at(static_cast<std::size_t>(r - 1));
        if (got != want)
            report += "row " + std::to_string(r) + "\n  want |" + want + "|\n  got  |" + got + "|\n";
    }
    if (report.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report;
}

std::string screen_span(int row, int from, int to) {
    std::string text;
    // Cells hold code page 437 bytes, converted together at the end, so the result can have more
    // bytes than columns. It is empty when from exceeds to.
    for (int c = from; c <= to; ++c) text += static_cast<char>(platform::cell(row, c).ch);
    return cp437::to_utf8(text);
}
