// qtx-batch FILE...: sheets and a CSV of results for many application files.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/headless.h"

namespace {

constexpr const char* kUsage =
    "usage: qtx-batch [--no-pdf] [--lst] [--force] [--] FILE...\n"
    "  Writes NAME.pdf (and with --lst NAME.lst) beside each application file\n"
    "  and one CSV row of results per file on standard output.\n";

} // namespace

int main(int argc, char** argv) {
    batch::Options options;
    std::vector<std::string> files;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (!options_end && a[0] == '-' && a[1] == '-') {
            if (std::strcmp(a, "--") == 0) options_end = true;
            else if (std::strcmp(a, "--no-pdf") == 0) options.pdf = false;
            else if (std::strcmp(a, "--lst") == 0) options.lst = true;
            else if (std::strcmp(a, "--force") == 0) options.force = true;
            else {
                std::fprintf(stderr, "qtx-batch: unknown option %s\n%s", a, kUsage);
                return 2;
            }
        } else {
            files.emplace_back(a);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    batch::HeadlessBackend backend;
    platform::install_backend(&backend);
    return batch::run_files(files, options, stdout, ::isatty(STDERR_FILENO) ? stderr : nullptr);
}
