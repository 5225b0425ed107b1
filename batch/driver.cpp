// The driver of a batch run: the files checked before any is read, the jobs
// run N at a time in worker processes, and the rows printed in the jobs' order.

#include "batch/job.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "batch/file_checks.h"
#include "batch/previous_run.h"
#include "batch/review_file.h"
#include "batch/worker.h"
#include "platform/files/atomic_file.h"
#include "platform/text.h"
#include "store/csv_text.h"

namespace batch {

namespace {

// EndingSignals keeps the earlier handlers in before_ under the same indexes.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kGraceMs = 2000;    // for a worker told to end, before it is killed
constexpr int kProgressMs = 200;  // between two progress lines

// Written by the handler and read by the driver's loop; volatile sig_atomic_t is the type the
// language allows for that.
volatile std::sig_atomic_t g_signal = 0;
// A pipe to the driver itself: the handler writes to [1], and poll in wait_for_workers watches
// [0]. Both are -1 while there is none.
int g_wake[2] = {-1, -1};

void on_ending_signal(int sig) {
    // The handler can run between a failed call and the reading of its errno, so the value is put
    // back at the end.
    const int e = errno;
    g_signal = sig;
    char c = 0;
    // A failed write needs no answer: when the pipe is full, a wake-up is already waiting in it.
    if (g_wake[1] >= 0 && ::write(g_wake[1], &c, 1) < 0) {
    }
    errno = e;
}

// SIGINT, SIGTERM and SIGHUP end the run for as long as it lasts: the handler
// only notes the signal and wakes the driver; the handlers before come back after.
class EndingSignals {
public:
    EndingSignals() {
        g_signal = 0;
        // Made before the handlers are set, as they write to it. O_NONBLOCK keeps the handler from
        // blocking on a full pipe and lets the draining loop end. Without a pipe the run still
        // works, since poll waits kProgressMs at most before g_signal is looked at again.
        if (::pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) g_wake[0] = g_wake[1] = -1;
        struct sigaction action = {};
        action.sa_handler = on_ending_signal;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], nullptr, &before_[i]);
            // A signal ignored from the start (nohup, a background job) stays ignored.
            if (before_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &action, nullptr);
        }
    }
    ~EndingSignals() {
        // The handlers go back before the pipe is closed, so ours cannot write to a descriptor
        // that is gone.
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            sigaction(kEndingSignals[i], &before_[i], nullptr);
        for (int& fd : g_wake)
            if (fd >= 0) ::close(fd), fd = -1;
    }
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    struct sigaction before_[std::size(kEndingSignals)] = {};
};

std::int64_t now_ms() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, which deadlines and rates rely
    // on.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string seconds(double s) {
    char text[32];
    // %g drops needless zeros: 1.5 gives "1.5 s" and 60.0 gives "60 s".
    std::snprintf(text, sizeof text, "%g s", s);
    return text;
}

std::string clock_text(double s) {
    // 75 seconds give "1:15"; 3725 give "1:02:05", from 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60
    // = 5.
    long t = std::lround(s);
    char text[32];
    if (t >= 3600) std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", t / 3600, t / 60 % 60, t % 60);
    else std::snprintf(text, sizeof text, "%ld:%02ld", t / 60, t % 60);
    return text;
}

// The line on the terminal: files done of all, files a second, the time left.
class Progress {
public:
    explicit Progress(std::FILE* to) : to_(to), start_(now_ms()) {}
    void show(std::size_t done, std::size_t total, bool now = false) {
        if (!to_) return;
        const std::int64_t t = now_ms();
        // Calls closer together than kProgressMs are dropped unless now is set. shown_ starts at
        // -kProgressMs, so the first call is not held back.
        if (!now && t - shown_ < kProgressMs) return;
        shown_ = t;
        const double elapsed = static_cast<double>(t - start_) / 1000;
        std::fprintf(to_, "\r%zu/%zu files", done, total);
        // Keeps both divisions below from dividing by zero. With 10 of 40 files done in 5 seconds
        // the rate is 2.0 files/s, and 30 / 2 gives "0:15 left".
        if (done > 0 && elapsed > 0) {
            const double rate = static_cast<double>(done) / elapsed;
            std::fprintf(to_, ", %.*f files/s, %s left", rate < 10 ? 1 : 0, rate,
                         clock_text(static_cast<double>(total - done) / rate).c_str());
        }
        // Erases to the end of the line, where a longer text from before would still show.
        std::fputs("\x1b[K", to_);
        std::fflush(to_);
    }
    void clear() {
        if (!to_) return;
        std::fputs("\r\x1b[K", to_);
        std::fflush(to_);
    }

private:
    std::FILE* to_;
    std::int64_t start_, shown_ = -kProgressMs;
};

std::string ended_reason(int status, bool timed_out, int timeout_ms) {
    // Tested first, because a worker ended at its deadline would otherwise be reported as having
    // died of the driver's own signal.
    if (timed_out) return "not done in " + seconds(timeout_ms / 1000.0) + ": its worker was ended";
    if (WIFSIGNALED(status))
        return "its worker died of signal " + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "its worker ended with status " + std::to_string(WEXITSTATUS(status));
    return "its worker ended";
}

bool ending_signal(int sig) { return std::find(std::begin(kEndingSignals), std::end(kEndingSignals), sig) != std::end(kEndingSignals); }

class Run {
public:
    Run(JobSource& jobs, const Options& options, std::FILE* out, std::FILE* progress,
        const Workers& workers)
        : jobs_(jobs), options_(options), out_(out), progress_(progress), limits_(workers),
          total_(jobs.count()), out_on_terminal_(progress && ::isatty(::fileno(out)) == 1) {}

    int go() {
        header_ = jobs_.header();
        if (!options_.compare.empty() && !compare_with()) return 2;
        changed_column();
        if (!options_.review.empty()) {
            std::string clash = run_output_clash(jobs_, options_.review);
            if (clash.empty() && !options_.force && exists(options_.review))
                clash = options_.review + " exists (--force replaces it)";
            if (!clash.empty()) {
                std::fprintf(stderr, "qtx-batch: --review: %s\n", clash.c_str());
                return 2;
            }
            review_.emplace(header_, options_.review_source, total_);
        }
        if (previous_) previous_->match(header_, review_.has_value());
        const std::string bom(options_.bom ? kUtf8Bom : "");
        if (put(bom + csv_record(header_)) != Put::written) return write_failed();
        refused_ = refusals(jobs_, [] { return g_signal != 0; });
        if (g_signal) return ended_early(strsignal(g_signal), 128 + g_signal);
        done_ = refused_.size();
        unsigned count = limits_.count ? limits_.count : processors();
        wanted_ = std::min<std::size_t>(count, total_ - refused_.size());
        progress_.show(done_, total_, true);
        while (printed_ < total_ || !workers_.empty()) {
            if (!print_rows() && !signal_) stop(SIGTERM);
            if (g_signal && !signal_) {
                signal_ = g_signal;
                stop(signal_);
            }
            if (!stopping_ && stop_reason_.empty()) {
                stop_reason_ = jobs_.stop_reason();
                if (!stop_reason_.empty()) stop(SIGTERM);
            }
            if (!stopping_) assign();
            if (workers_.empty()) break;
            wait_for_workers();
            progress_.show(done_, total_);
        }
        progress_.clear();
        if (write_error_) return write_failed();
        if (signal_) return ended_early(strsignal(signal_), 128 + signal_);
        if (!stop_reason_.empty()) return ended_early(stop_reason_, 1);
        std::optional<ReviewChanges> changes;
        if (previous_ && review_) changes = previous_->changes();
        if (review_ && !review_->write(options_.review, changes ? &*changes : nullptr)) {
            std::fprintf(stderr, "qtx-batch: cannot write %s: %s\n", options_.review.c_str(),
                         std::strerror(errno ? errno : EIO));
            return 1;
        }
        return any_failed_ ? 1 : 0;
    }

private:
    enum class Put { written, failed, stuck };

    JobSource& jobs_;
    const Options& options_;
    std::FILE* out_;
    Progress progress_;
    Workers limits_;
    const std::size_t total_;
    std::map<std::size_t, std::string> refused_; // jobs that may not run, and why
    std::map<std::size_t, Row> rows_;            // rows done, until they are printed
    std::vector<Worker> workers_;
    std::size_t wanted_ = 0, next_ = 0, printed_ = 0, rows_printed_ = 0, done_ = 0;
    const bool out_on_terminal_;
    bool any_failed_ = false, stopping_ = false, stuck_ = false;
    int signal_ = 0, write_error_ = 0;
    std::string stop_reason_;
    std::optional<ReviewFile> review_; // the few cells of each row printed
    std::vector<std::string> header_;  // the jobs' header, with the changed column when compared
    std::optional<PreviousRun> previous_; // the run compared with
    std::size_t changed_at_ = 0;          // the changed column's place in the header (its size: none)

    // Reads the earlier run's CSV; false, said, when it cannot be compared with.
    bool compare_with() {
        // Standard output as the earlier run's file: the shell emptied it before the run began.
        struct stat out, old;
        if (::fstat(::fileno(out_), &out) == 0 && ::stat(options_.compare.c_str(), &old) == 0 &&
            S_ISREG(old.st_mode) && out.st_dev == old.st_dev && out.st_ino == old.st_ino) {
            std::fprintf(stderr, "qtx-batch: --compare: %s is also the run's CSV (standard output)\n",
                         options_.compare.c_str());
            return false;
        }
        std::string error;
        previous_.emplace();
        if (!previous_->open(options_.compare, error)) {
            std::fprintf(stderr, "qtx-batch: --compare: %s\n", error.c_str());
            return false;
        }
        return true;
    }

    // The changed column: the one an index fed back carries, or one more when
    // compared. Without a comparison the earlier run's cells are left empty:
    // they name changes this run has not looked for.
    void changed_column() {
        const auto it = std::find_if(header_.begin(), header_.end(), [](const std::string& n) {
            return platform::ascii_lowered(platform::trimmed(n)) == kChangedColumn;
        });
        changed_at_ = static_cast<std::size_t>(it - header_.begin());
        if (it == header_.end() && previous_) header_.emplace_back(kChangedColumn);
    }

    // Text to standard output whole. A row of a pipe's atomic size goes in one
    // write, so a signal that interrupts it leaves none of it; once an ending
    // signal has come, a reader that takes nothing for a while gets no more.
    Put put(const std::string& text) {
        if (write_error_) return Put::failed;
        if (stuck_) return Put::stuck;
        const int fd = ::fileno(out_);
        if (fd < 0) { // a stream of the process's own (tests)
            if (std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0)
                return Put::written;
            write_error_ = errno ? errno : EIO;
            return Put::failed;
        }
        for (std::size_t at = 0; at < text.size();) {
            std::size_t chunk = text.size() - at;
            if (g_signal) {
                pollfd writable{fd, POLLOUT, 0};
                if (::poll(&writable, 1, kGraceMs) <= 0) {
                    stuck_ = true;
                    return Put::stuck;
                }
                chunk = std::min<std::size_t>(chunk, PIPE_BUF);
            }
            const ssize_t n = ::write(fd, text.data() + at, chunk);
            if (n < 0 && errno == EINTR) {
                if (at == 0 && g_signal) return Put::stuck; // nothing of it went out
                continue;
            }
            if (n <= 0) {
                write_error_ = n < 0 ? errno : EIO;
                return Put::failed;
            }
            at += static_cast<std::size_t>(n);
        }
        return Put::written;
    }

    int write_failed() {
        std::fprintf(stderr, "qtx-batch: cannot write the CSV: %s\n", std::strerror(write_error_));
        return 1;
    }

    // The row of job i when it is done, whether it ran or was refused.
    std::optional<Row> row_of(std::size_t i) {
        if (auto r = rows_.find(i); r != rows_.end()) {
            Row row = std::move(r->second);
            rows_.erase(r);
            return row;
        }
        if (auto r = refused_.find(i); r != refused_.end()) {
            any_failed_ = true;
            return jobs_.failed_row(i, r->second);
        }
        return std::nullopt;
    }

    bool print(std::size_t i) {
        std::optional<Row> row = row_of(i);
        if (!row) return true;
        if (changed_at_ < header_.size()) {
            row->fields.resize(std::max(row->fields.size(), header_.size()));
            row->fields[changed_at_] = previous_ ? previous_->compare(row->fields) : "";
        }
        if (review_) review_->add(*row);
        switch (put(csv_record(row->fields))) {
        case Put::written: ++rows_printed_; return true;
        case Put::stuck: return true;
        case Put::failed: return false;
        }
        return false;
    }

    // The run stopped before its end (why): the rows done after the first
    // one not done follow it, in order.
    int ended_early(const std::string& why, int status) {
        for (std::size_t i = printed_; i < total_ && !stuck_; ++i)
            if (!print(i)) return write_failed();
        std::fprintf(stderr, "qtx-batch: %zu of %zu files not done (%s)\n", total_ - rows_printed_,
                     total_, why.c_str());
        return status;
    }

    void finished(std::size_t job, Row row) {
        if (job < printed_ || rows_.contains(job)) return;
        any_failed_ = any_failed_ || row.failed;
        rows_.emplace(job, std::move(row));
        ++done_;
    }

    bool done(std::size_t i) const { return rows_.contains(i) || refused_.contains(i); }

    bool print_rows() {
        const bool any = printed_ < total_ && done(printed_);
        // Rows on the terminal of the progress line go where it was, which comes back under them.
        if (any && out_on_terminal_) progress_.clear();
        bool ok = true;
        while (ok && printed_ < total_ && done(printed_) && !stuck_) {
            ok = print(printed_);
            if (ok) ++printed_;
        }
        if (any && out_on_terminal_) progress_.show(done_, total_, true);
        return ok;
    }

    // No more jobs; every worker told to end (signal), killed if it does not.
    void stop(int sig) {
        // A later call changes nothing, so the grace time is not extended each time the loop comes
        // back here.
        if (!stopping_)
            for (Worker& w : workers_) {
                ::kill(w.pid(), sig);
                w.ending = true;
                w.kill_at_ms = now_ms() + kGraceMs;
            }
        stopping_ = true;
    }

    std::optional<std::size_t> next_job() {
        while (next_ < total_ && refused_.contains(next_)) ++next_;
        if (next_ == total_) return std::nullopt;
        return next_++;
    }

    // Jobs to the idle workers, workers started while there are jobs for them.
    void assign() {
        // No step in the loop head: erasing moves the following worker into place w, which must be
        // looked at next.
        for (std::size_t w = 0; w < workers_.size();) {
            if (workers_[w].busy() || workers_[w].ending) {
                ++w;
                continue;
            }
            std::optional<std::size_t> job = next_job();
            if (!job) {
                workers_[w].finish();
                workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(w));
                continue;
            }
            // The time limit counts from here, per job and not per worker.
            workers_[w].set_started(now_ms());
            workers_[w].send(*job); // a worker that has gone is seen by its socket's end
            ++w;
        }
        while (workers_.size() < wanted_) {
            // Kept so that the job can be handed back if no worker starts for it.
            std::size_t before = next_;
            std::optional<std::size_t> job = next_job();
            if (!job) break;
            Worker w;
            // The driver's own descriptors that are not the new worker's: the sockets of the other
            // workers and both ends of the wake pipe.
            std::vector<int> others;
            for (const Worker& o : workers_) others.push_back(o.fd());
            for (int fd : g_wake) others.push_back(fd);
            if (!w.start(jobs_, options_, others)) {
                if (!workers_.empty()) { // carry on with fewer
                    // Hands the job back for a worker already running, and lowers wanted_ so that
                    // starting another is not tried on every pass.
                    next_ = before;
                    wanted_ = workers_.size();
                    break;
                }
                finished(*job, jobs_.failed_row(*job, std::string("cannot start a worker: ") +
                                                          std::strerror(errno)));
                continue;
            }
            w.set_started(now_ms());
            w.send(*job);
            workers_.push_back(std::move(w));
        }
    }

    void wait_for_workers() {
        const std::int64_t now = now_ms();
        std::int64_t wait = kProgressMs;
        for (Worker& w : workers_) {
            if (w.ending) {
                if (now >= w.kill_at_ms) ::kill(w.pid(), SIGKILL), w.kill_at_ms = now + kGraceMs;
                wait = std::min(wait, w.kill_at_ms - now);
            } else if (w.busy()) {
                const std::int64_t deadline = w.started_ms() + limits_.timeout_ms;
                if (now >= deadline) {
                    ::kill(w.pid(), SIGTERM);
                    w.ending = true;
                    w.kill_at_ms = now + kGraceMs;
                } else {
                    wait = std::min(wait, deadline - now);
                }
            }
        }
        std::vector<pollfd> fds;
        for (const Worker& w : workers_) fds.push_back({w.fd(), POLLIN, 0});
        fds.push_back({g_wake[0], POLLIN, 0});
        if (::poll(fds.data(), fds.size(), static_cast<int>(std::max<std::int64_t>(wait, 0))) <= 0)
            return;
        if (fds.back().revents) {
            char drained[64];
            while (::read(g_wake[0], drained, sizeof drained) > 0) {
            }
        }
        for (std::size_t i = workers_.size(); i-- > 0;) {
            if (!fds[i].revents) continue;
            Worker& w = workers_[i];
            switch (w.read()) {
            case Worker::Read::nothing: break;
            case Worker::Read::row: finished(w.job(), w.take_row()); break;
            case Worker::Read::ended: {
                const bool busy = w.busy(), timed_out = w.ending && !stopping_;
                const std::size_t job = w.job();
                const pid_t pid = w.pid();
                // Its handlers never ran: the temporaries of its job go here.
                const int status = w.finish([&] {
                    if (busy)
                        for (const std::string& out : jobs_.files(job).outputs)
                            platform::discard_temporaries_of(pid, out);
                });
                // Once an ending signal has come (to the driver, or to the
                // whole group from the terminal), a worker it ended leaves
                // its file not done.
                const bool interrupted =
                    g_signal && WIFSIGNALED(status) && ending_signal(WTERMSIG(status));
                if (busy && !stopping_ && !interrupted)
                    finished(job, jobs_.failed_row(job, ended_reason(status, timed_out, limits_.timeout_ms)));
                workers_.erase(workers_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
            }
        }
    }
};

} // namespace

unsigned processors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the processors this process may use, which can be fewer than are
    // online; the online count is the fallback, and 1 the least.
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    long n = ::sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1;
}

int run_jobs(JobSource& jobs, const Options& options, std::FILE* out, std::FILE* progress,
             const Workers& workers) {
    // Declared before the Run, so the handlers stay in place until go() has returned.
    EndingSignals signals;
    return Run(jobs, options, out, progress, workers).go();
}

} // namespace batch
