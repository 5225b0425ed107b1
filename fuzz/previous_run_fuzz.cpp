// Any bytes as the earlier run's CSV of --compare: read, matched with a run's
// header, compared with rows that name its files and tags, and the review's
// lines of the changes made. Each step either reads the bytes or says why not.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/previous_run.h"
#include "interchange/app_columns.h"
#include "report/review_changes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int fd = ::memfd_create("old.csv", MFD_CLOEXEC);
    if (fd < 0) return 0;
    if (::write(fd, data, size) != static_cast<ssize_t>(size)) {
        ::close(fd);
        return 0;
    }
    batch::PreviousRun previous;
    std::string error;
    if (!previous.open("/proc/self/fd/" + std::to_string(fd), error)) {
        if (error.empty()) {
            std::fprintf(stderr, "an earlier run refused without a reason\n");
            std::abort();
        }
    } else {
        std::vector<std::string> header = app_csv_header();
        header.emplace_back("P&ID");
        header.emplace_back(batch::kChangedColumn);
        previous.match(header, true);
        const int file = app_column_index("file"), tag = app_column_index("tag");
        for (const char* name : {"FT-101", "FT-102", "PT-1", ""}) {
            std::vector<std::string> row(header.size(), "1");
            row[static_cast<std::size_t>(file)] = std::string(name) + ".app";
            row[static_cast<std::size_t>(tag)] = name;
            const std::string changed = previous.compare(row);
            if (changed.size() > 100000) std::abort();
        }
        const ReviewChanges changes = previous.changes();
        const std::vector<std::string> lines = change_lines(changes, 160);
        if (lines.empty()) std::abort();
    }
    ::close(fd);
    return 0;
}
