#include "batch/worker.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "batch/row_outputs.h"
#include "platform/files/atomic_file.h"

namespace batch {

namespace {

constexpr int kFinishGraceMs = 2000, kFinishPollMs = 1;

bool write_all(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        // A stream socket may take only part of the data, so the loop goes on from what was
        // accepted. EAGAIN comes from a non-blocking end, as the driver's is, and poll() then
        // waits for room instead of spinning.
        ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            if (errno == EAGAIN) {
                pollfd w{fd, POLLOUT, 0};
                ::poll(&w, 1, -1);
            }
            continue;
        }
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool read_all(int fd, void* data, std::size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        // The end of the stream is a failure even after some bytes, so a number cut short is never
        // used.
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Lowest byte first: 300 is written as 2C 01 00 00.
void put_u32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i) & 0xFF);
}

bool get_u32(const std::string& s, std::size_t& at, std::uint32_t& v) {
    // Needs at to be no greater than the size, or the subtraction would wrap. On failure at does
    // not move.
    if (s.size() - at < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
    at += 4;
    return true;
}

// The output in flight goes, and the outputs its row has written so far; then
// the process dies of its signal as it would have: the signal raised again
// waits for the handler's return.
void on_ending_signal(int sig) {
    platform::discard_write_in_flight();
    discard_outputs_in_flight();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

[[noreturn]] void serve(JobSource& jobs, const Options& options, int fd) {
    sigset_t ending;
    sigemptyset(&ending);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, sig);
    for (;;) {
        std::uint64_t job = 0;
        if (!read_all(fd, &job, sizeof job)) ::_exit(0);
        errno = 0;
        Row row = jobs.run(static_cast<std::size_t>(job), options);
        // A job whose outputs are all written gets its row out before an
        // ending signal takes the worker.
        sigprocmask(SIG_BLOCK, &ending, nullptr);
        std::string message = encode_row(row);
        if (!write_all(fd, message.data(), message.size())) ::_exit(0);
        sigprocmask(SIG_UNBLOCK, &ending, nullptr);
    }
}

} // namespace

std::string encode_row(const Row& row) {
    // The leading length does not count itself. A row with the fields "ab" and "" has a body of 1
    // + 4 + 6 + 4 = 15 bytes and a message of 19.
    std::string body;
    body += row.failed ? '\1' : '\0';
    put_u32(body, static_cast<std::uint32_t>(row.fields.size()));
    for (const std::string& f : row.fields) {
        put_u32(body, static_cast<std::uint32_t>(f.size()));
        body += f;
    }
    std::string message;
    put_u32(message, static_cast<std::uint32_t>(body.size()));
    return message + body;
}

std::optional<Row> decode_row(const std::string& bytes, std::size_t& used) {
    std::size_t at = 0;
    std::uint32_t length = 0, count = 0;
    // The shortest body is 5 bytes, the flag and the count, so the count can be read below without
    // a test.
    if (!get_u32(bytes, at, length) || bytes.size() - at < length || length < 5) return std::nullopt;
    const std::size_t end = at + length;
    Row row;
    row.failed = bytes[at++] != 0;
    get_u32(bytes, at, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        // Sizes are checked against the end of this message, not of bytes, so a field cannot run
        // into the message behind it.
        if (end - at < 4 || !get_u32(bytes, at, size) || end - at < size) return std::nullopt;
        row.fields.push_back(bytes.substr(at, size));
        at += size;
    }
    used = end;
    return row;
}

void guard_worker() {
    // A Ctrl+C comes twice, from the terminal and from the driver: while the
    // handler removes the output, every ending signal waits.
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action = {};
        action.sa_handler = on_ending_signal;
        action.sa_flags = 0;
        action.sa_mask = held;
        struct sigaction before = {};
        sigaction(sig, nullptr, &before);
        // A signal ignored from the start stays ignored, as SIGHUP is under nohup.
        if (before.sa_handler != SIG_IGN) sigaction(sig, &action, nullptr); // as the driver's
    }
}

bool Worker::start(JobSource& jobs, const Options& options, const std::vector<int>& close_in_child) {
    // A socket, not pipes: a send to a worker that has died fails with EPIPE
    // instead of raising SIGPIPE in the driver.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
    const pid_t parent = ::getpid();
    std::fflush(nullptr); // nothing buffered is written twice
    // The driver's handlers are not the worker's: no ending signal until the
    // worker has its own.
    sigset_t ending_signals, before;
    sigemptyset(&ending_signals);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending_signals, sig);
    sigprocmask(SIG_BLOCK, &ending_signals, &before);
    pid_ = ::fork();
    if (pid_ == 0) {
        guard_worker();
        // A worker whose driver is gone stops, its output in flight removed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the driver died before prctl() took effect, no death signal will come; a changed
        // parent shows it.
        if (::getppid() != parent) ::_exit(0);
        sigprocmask(SIG_UNBLOCK, &ending_signals, nullptr);
        // An inherited copy of a driver's end would keep that socket open after the driver closed
        // it, and its worker would wait for a job for ever.
        for (int fd : close_in_child) ::close(fd);
        ::close(ends[0]);
        serve(jobs, options, ends[1]);
    }
    // Kept because the calls below may change errno before the caller reads it.
    const int e = errno;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    ::close(ends[1]);
    if (pid_ < 0) {
        ::close(ends[0]);
        errno = e;
        return false;
    }
    // Made non-blocking so that read() can take all that is waiting and return instead of stalling
    // the driver.
    fd_ = ends[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
}

bool Worker::send(std::size_t job) {
    std::uint64_t j = job;
    job_ = job;
    busy_ = true;
    // Bytes left from an earlier job must not be taken for the start of this job's row.
    inbox_.clear();
    return write_all(fd_, &j, sizeof j);
}

Worker::Read Worker::read() {
    char chunk[65536];
    bool ended = false;
    for (;;) {
        ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ended = n == 0;
            break; // else nothing more for now
        }
        inbox_.append(chunk, static_cast<std::size_t>(n));
    }
    std::size_t used = 0;
    std::optional<Row> row = decode_row(inbox_, used);
    // A whole row is handed over even when the socket has ended, so a worker that dies just after
    // answering does not lose it. The end is reported by a later call.
    if (!row) return ended ? Read::ended : Read::nothing;
    inbox_.erase(0, used);
    row_ = std::move(*row);
    busy_ = false;
    return Read::row;
}

int Worker::finish(const std::function<void()>& killed_outright) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ <= 0) return 0;
    // A worker ends when its socket closes; one that does not (stopped, or
    // stuck) is killed once the grace has passed.
    siginfo_t info{};
    for (int waited = 0;; waited += kFinishPollMs) {
        info.si_pid = 0;
        if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno != EINTR)
            break;
        if (info.si_pid == pid_) break;
        if (waited >= kFinishGraceMs) {
            ::kill(pid_, SIGKILL);
            while (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
            }
            break;
        }
        ::usleep(kFinishPollMs * 1000);
    }
    // What a worker killed outright had in flight is found before its process
    // id can be another's.
    if (info.si_pid == pid_ && info.si_code == CLD_KILLED && info.si_status == SIGKILL && killed_outright)
        killed_outright();
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return status;
}

} // namespace batch
