#pragma once
// The work of a batch run as jobs: one per application file, or one per row
// of an index. The driver learns every job's files before any is read (so no
// output can replace another job's input or output), then runs the jobs in
// workers and prints their rows in order.

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch.h"

namespace batch {

// The files a job reads and the files it may write, as the user named them.
struct JobFiles {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
};

class JobSource {
public:
    virtual ~JobSource() = default;
    // The CSV header every row follows.
    virtual const std::vector<std::string>& header() const = 0;
    virtual std::size_t count() const = 0;
    // Job i's files; cheap enough to ask for every job before the run.
    virtual JobFiles files(std::size_t i) = 0;
    // Files every job reads (checked once, as inputs of the run).
    virtual std::vector<std::string> shared_inputs() const { return {}; }
    // Why the run must stop before its end (what it reads has changed), or
    // empty; asked as the run goes.
    virtual std::string stop_reason() { return {}; }
    // Runs job i from the program's built-in state and gives its row.
    virtual Row run(std::size_t i, const Options& options) = 0;
    // The row of job i when it cannot run or did not finish: status "failed"
    // and the reason in the error column.
    virtual Row failed_row(std::size_t i, const std::string& reason) = 0;
};

// A job for each application file: NAME.pdf and NAME.lst beside it as the
// options ask.
std::unique_ptr<JobSource> file_jobs(const std::vector<std::string>& paths, const Options& options);

// How many jobs run at a time, each in a worker process of its own (the
// program's state is process-wide), and how long one may take.
struct Workers {
    unsigned count = 1;
    int timeout_ms = 60000; // a job not done by then is ended and its row failed
};

// The processors this process may run on.
unsigned processors();

// Every job: the header and a row each to out in the jobs' order, progress to
// progress (null: none). Jobs whose outputs would replace an input of the run
// or another job's output fail without running. 0 when every job was done or
// skipped, 1 when any failed or out could not be written (said on standard
// error), 128 + the signal when SIGINT, SIGTERM or SIGHUP ended the run. A run
// stopped early (a signal, a stop reason) keeps the rows done and says on
// standard error how many files were not done.
int run_jobs(JobSource& jobs, const Options& options, std::FILE* out, std::FILE* progress,
             const Workers& workers = {});

} // namespace batch
