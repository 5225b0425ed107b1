// The batch driver: jobs in worker processes, their rows in the jobs' order
// whatever order they finish in, a job that crashes or hangs failing its own
// row only, and the rows carried from a worker whole, however long.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/job.h"
#include "batch/worker.h"
#include "platform/files/atomic_file.h"
#include "tests/store_support.h"

namespace {

// What a job of the test does in its worker.
enum class Act { row, slow, abort, exit3, hang, long_row };

// Jobs that act as told; each row names its job and the process that ran it.
class ActingJobs : public batch::JobSource {
public:
    explicit ActingJobs(std::vector<Act> acts) : acts_(std::move(acts)) {}
    const std::vector<std::string>& header() const override { return header_; }
    std::size_t count() const override { return acts_.size(); }
    batch::JobFiles files(std::size_t) override { return {}; }
    batch::Row run(std::size_t i, const batch::Options&) override {
        switch (acts_[i]) {
        case Act::row: break;
        case Act::slow: ::usleep(static_cast<useconds_t>(5000 * (acts_.size() - i))); break;
        case Act::abort: std::abort();
        case Act::exit3: ::_exit(3);
        case Act::hang:
            for (;;) ::pause();
        case Act::long_row: return {{"job" + std::to_string(i), std::string(1 << 20, 'x')}, false};
        }
        return {{"job" + std::to_string(i), "done"}, false};
    }
    batch::Row failed_row(std::size_t i, const std::string& reason) override {
        return {{"job" + std::to_string(i), reason}, true};
    }

private:
    std::vector<Act> acts_;
    std::vector<std::string> header_{"file", "result"};
};

struct Result {
    int status;
    std::string csv;
};

Result run(std::vector<Act> acts, unsigned workers, int timeout_ms = 60000) {
    ActingJobs jobs(std::move(acts));
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    int status = batch::run_jobs(jobs, batch::Options{}, out, nullptr, {workers, timeout_ms});
    std::fclose(out);
    Result r{status, std::string(data, size)};
    std::free(data);
    return r;
}

std::string csv_of(const std::vector<std::vector<std::string>>& rows) {
    std::string csv = batch::csv_record({"file", "result"});
    for (const auto& r : rows) csv += batch::csv_record(r);
    return csv;
}

} // namespace

// Later jobs finish first; the rows still come out in the jobs' order, the
// same for every number of workers, more workers than jobs included.
TEST(BatchDriver, RowsInTheJobsOrderForAnyNumberOfWorkers) {
    std::vector<Act> acts(12, Act::slow);
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({"job" + std::to_string(i), "done"});
    for (unsigned workers : {1u, 3u, 12u, 40u}) {
        Result r = run(acts, workers);
        EXPECT_EQ(r.status, 0) << workers;
        EXPECT_EQ(r.csv, csv_of(rows)) << workers;
    }
}

// A job that ends its worker in any way fails its own row with the reason;
// the jobs after it run in a new worker.
TEST(BatchDriver, AJobThatCrashesOrHangsFailsItsOwnRowOnly) {
    const std::vector<Act> acts{Act::row, Act::abort, Act::row, Act::hang,
                                Act::row, Act::exit3, Act::row};
    const std::vector<std::vector<std::string>> rows{
        {"job0", "done"},
        {"job1", "its worker died of signal 6 (Aborted)"},
        {"job2", "done"},
        {"job3", "not done in 0.5 s: its worker was ended"},
        {"job4", "done"},
        {"job5", "its worker ended with status 3"},
        {"job6", "done"},
    };
    for (unsigned workers : {1u, 2u, 7u}) {
        Result r = run(acts, workers, 500);
        EXPECT_EQ(r.status, 1) << workers;
        EXPECT_EQ(r.csv, csv_of(rows)) << workers;
    }
}

TEST(BatchDriver, ALongRowComesWhole) {
    Result r = run({Act::long_row, Act::row, Act::long_row}, 2);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.csv, csv_of({{"job0", std::string(1 << 20, 'x')},
                             {"job1", "done"},
                             {"job2", std::string(1 << 20, 'x')}}));
}

// The CSV could not be written: the run stops at once, no job is run.
TEST(BatchDriver, AnOutputThatCannotBeWrittenStopsTheRun) {
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    ActingJobs jobs({Act::hang, Act::hang});
    testing::internal::CaptureStderr();
    int status = batch::run_jobs(jobs, batch::Options{}, full, nullptr, {2, 60000});
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "qtx-batch: cannot write the CSV: No space left on device\n");
    EXPECT_EQ(status, 1);
    std::fclose(full);
}

// A message from a worker is taken only when it is all there.
TEST(BatchDriver, ARowIsTakenOnlyWhole) {
    const batch::Row row{{"a", "", "b,c", std::string(300, 'z')}, true};
    const std::string bytes = batch::encode_row(row) + "next";
    for (std::size_t cut = 0; cut + 4 < bytes.size(); ++cut) {
        std::size_t used = 0;
        EXPECT_FALSE(batch::decode_row(bytes.substr(0, cut), used)) << cut;
    }
    std::size_t used = 0;
    std::optional<batch::Row> back = batch::decode_row(bytes, used);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fields, row.fields);
    EXPECT_TRUE(back->failed);
    EXPECT_EQ(bytes.substr(used), "next");
}

// Ctrl+C reaches a worker twice, from the terminal and from the driver: the
// second signal may come while the handler of the first is still to remove the
// output in flight, and it must wait for that. The worker is stopped (SIGTSTP)
// just as the handler of the first signal is entered, gets the second, and is
// let go.
TEST(BatchDriver, AnEndingSignalThatComesAgainStillLeavesNoTemporaryFile) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        TempDir dir;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setpgid(0, 0); // a group with its parent outside, so SIGTSTP stops it
            batch::guard_worker();
            platform::AtomicFile pdf;
            if (!pdf.open(dir.file("a.pdf"))) ::_exit(1);
            sigset_t both;
            sigemptyset(&both);
            sigaddset(&both, sig);
            sigaddset(&both, SIGTSTP);
            ::sigprocmask(SIG_BLOCK, &both, nullptr);
            ::raise(sig);
            ::raise(SIGTSTP);
            ::sigprocmask(SIG_UNBLOCK, &both, nullptr); // the handler entered, then the stop
            ::_exit(2);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
        ASSERT_TRUE(WIFSTOPPED(status)) << sig << " " << status;
        ::kill(pid, sig);
        ::kill(pid, SIGCONT);
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig << " " << status;
        EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{}) << strsignal(sig);
    }
}

namespace {

// Jobs that start writing dir/a.pdf and then let no ending signal in: only
// SIGKILL ends their worker.
class StubbornJobs : public batch::JobSource {
public:
    explicit StubbornJobs(std::string dir) : dir_(std::move(dir)) {}
    const std::vector<std::string>& header() const override { return header_; }
    std::size_t count() const override { return 1; }
    batch::JobFiles files(std::size_t) override { return {{}, {dir_ + "/a.pdf"}}; }
    batch::Row run(std::size_t, const batch::Options&) override {
        platform::AtomicFile pdf;
        if (!pdf.open(dir_ + "/a.pdf")) return {{"job0", "not opened"}, true};
        sigset_t ending;
        sigemptyset(&ending);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
        ::sigprocmask(SIG_BLOCK, &ending, nullptr);
        for (;;) ::pause();
    }
    batch::Row failed_row(std::size_t i, const std::string& reason) override {
        return {{"job" + std::to_string(i), reason}, true};
    }

private:
    std::string dir_;
    std::vector<std::string> header_{"file", "result"};
};

} // namespace

// A worker past its time that does not end when told is killed outright; the
// driver removes the temporary file its write had in flight.
TEST(BatchDriver, AWorkerKilledOutrightLeavesNoTemporaryFile) {
    TempDir dir;
    StubbornJobs jobs(dir.path());
    char* data = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&data, &size);
    int status = batch::run_jobs(jobs, batch::Options{}, out, nullptr, {1, 300});
    std::fclose(out);
    EXPECT_EQ(std::string(data, size), csv_of({{"job0", "not done in 0.3 s: its worker was ended"}}));
    std::free(data);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{});
}

// A worker that is stopped (SIGSTOP) when the driver is done with it is not
// waited for without end: it is killed.
TEST(BatchDriver, AStoppedWorkerIsNotWaitedForWithoutEnd) {
    ActingJobs jobs({Act::row});
    batch::Worker w;
    ASSERT_TRUE(w.start(jobs, batch::Options{}, {}));
    ASSERT_TRUE(w.send(0));
    batch::Worker::Read got = batch::Worker::Read::nothing;
    while (got == batch::Worker::Read::nothing) {
        pollfd in{w.fd(), POLLIN, 0};
        ::poll(&in, 1, 1000);
        got = w.read();
    }
    ASSERT_EQ(got, batch::Worker::Read::row);
    ::kill(w.pid(), SIGSTOP);
    int stopped = 0;
    ASSERT_EQ(::waitpid(w.pid(), &stopped, WUNTRACED), w.pid());
    ASSERT_TRUE(WIFSTOPPED(stopped));
    ::alarm(20); // a driver that waits for ever fails here
    const int status = w.finish();
    ::alarm(0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}
