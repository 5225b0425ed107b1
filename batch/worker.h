#pragma once
// A worker process of a batch run: forked from the driver, it runs the jobs it
// is sent one at a time and sends back each job's row. A worker that crashes
// or hangs takes only its own job with it.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/job.h"

namespace batch {

class Worker {
public:
    // Forks the worker; false (errno set) when it cannot be started. Every
    // descriptor in close_in_child (the other workers' sockets) is closed in it.
    bool start(JobSource& jobs, const Options& options, const std::vector<int>& close_in_child);
    pid_t pid() const { return pid_; }
    // The driver's end of the worker's socket: readable when a row (or the end) comes.
    int fd() const { return fd_; }

    // Sends job i; false when the worker has gone.
    bool send(std::size_t job);
    bool busy() const { return busy_; }
    std::size_t job() const { return job_; }
    std::int64_t started_ms() const { return started_ms_; }
    void set_started(std::int64_t ms) { started_ms_ = ms; }

    enum class Read { nothing, row, ended };
    // Reads what is waiting; a whole row is then in row().
    Read read();
    Row take_row() { return std::move(row_); }

    // Closes the socket (a worker waiting for a job then ends) and waits for
    // the process, killing it when it has not ended in a grace time (it may
    // be stopped); its wait status. killed_outright is called first when the
    // process died of SIGKILL.
    int finish(const std::function<void()>& killed_outright = {});

    // Set when the worker has been told to end (its job too long, or the run
    // stopping), and when it will be killed outright.
    bool ending = false;
    std::int64_t kill_at_ms = 0;

private:
    pid_t pid_ = -1;
    int fd_ = -1;
    bool busy_ = false;
    std::size_t job_ = 0;
    std::int64_t started_ms_ = 0;
    std::string inbox_;
    Row row_;
};

// A row as bytes and back: the failed flag, the field count, each field's
// length and bytes, after the whole message's length.
std::string encode_row(const Row& row);
// The row of a whole message at the front of bytes, and its length; nothing
// when bytes do not yet hold one.
std::optional<Row> decode_row(const std::string& bytes, std::size_t& used);

// Ends the worker process of the current job on SIGINT, SIGTERM, SIGHUP and a
// crash, its output in flight removed first. Called in each worker.
void guard_worker();

} // namespace batch
