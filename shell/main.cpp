/*
 * Answers --help and --version on standard output and refuses other arguments with status 2.
 * Without arguments it starts the terminal, runs the start-up and enters the menu loop, in that
 * order.
 */
#include <cstdio>
#include <cstring>

#include "platform/terminal/terminal.h"
#include "qtx_version.h"
#include "shell/shell.h"

namespace {

constexpr char kUsage[] =
    "usage: qtx [--help | --version]\n"
    "Sizes an averaging-pitot-tube flow sensor, full screen, in a terminal of at\n"
    "least 80 x 25; it takes no other arguments and keeps its files in the\n"
    "directory it is started in.\n"
    "  --help     this text, on standard output\n"
    "  --version  the version\n";

int print(const char* text) {
    // The flush makes a failed write show in the exit status: fputs alone may only fill the
    // buffer.
    return std::fputs(text, stdout) == EOF || std::fflush(stdout) != 0 ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    // Answered before the terminal is touched.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return print(kUsage);
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        char line[64];
        std::snprintf(line, sizeof line, "qtx %s\n", qtx::kVersion);
        return print(line);
    }
    // Also reached by --help with a second argument, since the tests above want argc to be exactly
    // 2.
    if (argc > 1) {
        std::fprintf(stderr, "qtx: no arguments expected\n%s", kUsage);
        return 2;
    }
    platform::start_terminal();
    startup();
    menu_loop();
}
