// qtx-batch FILE...: sheets and a CSV of results for many application files.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "batch/batch.h"
#include "batch/command_line.h"
#include "batch/headless.h"
#include "batch/index_jobs.h"
#include "batch/job.h"
#include "batch/review_file.h"
#include "qtx_version.h"

namespace {

// Standard input, output and error that are closed get /dev/null, so that no
// file the run opens takes their place; true when standard output was closed.
bool standard_output_closed() {
    bool closed = false;
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1) continue;
        if (fd == STDOUT_FILENO) closed = true;
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) {
            ::dup2(null, fd);
            ::close(null);
        }
    }
    return closed;
}

// Text for standard output; 1 (said on standard error) when it cannot be written.
int print(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "qtx-batch: cannot write: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool no_output = standard_output_closed();
    batch::CommandLine line = batch::parse_command_line(argc, argv);
    switch (line.action) {
    case batch::CommandLine::Action::help: return print(batch::usage());
    case batch::CommandLine::Action::version: return print(std::string("qtx-batch ") + qtx::kVersion + "\n");
    case batch::CommandLine::Action::usage_error:
        std::fprintf(stderr, "qtx-batch: %s\n%s", line.error.c_str(), batch::usage().c_str());
        return 2;
    case batch::CommandLine::Action::run: break;
    }
    if (no_output) {
        std::fprintf(stderr, "qtx-batch: cannot write the CSV: %s\n", std::strerror(EBADF));
        return 1;
    }
    line.options.review_source = batch::review_source(line.index, line.files);
    batch::HeadlessBackend backend;
    platform::install_backend(&backend);
    std::unique_ptr<batch::JobSource> jobs;
    if (line.index.empty()) {
        jobs = batch::file_jobs(line.files, line.options);
    } else {
        std::string error;
        jobs = batch::index_jobs(line.index, line.dir, line.options, error);
        if (!jobs) { // the command line was right: the index's fault, in one line
            std::fprintf(stderr, "qtx-batch: %s (see qtx-batch --help)\n", error.c_str());
            return 2;
        }
    }
    return batch::run_jobs(*jobs, line.options, stdout, ::isatty(STDERR_FILENO) ? stderr : nullptr,
                           line.workers);
}
