/*
 * Copies everything a descriptor yields into an unnamed temporary file and gives out streams that
 * read only that copy. For a regular source, take also keeps a duplicate descriptor with the size
 * and time seen, which changed compares later. Calling open makes sense only after a take that
 * succeeded, since it goes through copy_.
 */
#include "batch/input_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/files/paths.h"

namespace batch {

namespace {

bool failed(std::string& error, const std::string& what, int e) {
    error = what + ": " + std::strerror(e);
    return false;
}

} // namespace

InputCopy::~InputCopy() {
    if (copy_ >= 0) ::close(copy_);
    if (watched_ >= 0) ::close(watched_);
}

bool InputCopy::take(int in, const std::string& path, std::string& error) {
    struct stat st;
    if (::fstat(in, &st) != 0) return failed(error, path, errno);
    if (S_ISDIR(st.st_mode)) return failed(error, path, EISDIR);
    const char* tmp = std::getenv("TMPDIR");
    const std::string dir = tmp && *tmp ? tmp : "/tmp";
    // O_TMPFILE makes a file that never has a name. Where it is refused, a named file is made and
    // unlinked at once, so either way closing the last descriptor frees the space.
    copy_ = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (copy_ < 0) {
        std::string name = dir + "/.qtx-index-XXXXXX";
        copy_ = ::mkostemp(name.data(), O_CLOEXEC);
        if (copy_ >= 0) ::unlink(name.c_str());
    }
    if (copy_ < 0) return failed(error, "cannot copy " + path, errno);
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed(error, path, errno);
        if (n == 0) break;
        for (ssize_t at = 0; at < n;) {
            const ssize_t w = ::write(copy_, chunk + at, static_cast<std::size_t>(n - at));
            if (w < 0 && errno == EINTR) continue;
            // A short write only moves at forward; a write of 0 sets no errno, hence EIO.
            if (w <= 0) return failed(error, "cannot copy " + path, w < 0 ? errno : EIO);
            at += w;
        }
    }
    // These values come from the fstat before the first read, so a write during the copying counts
    // as a change too. For a pipe watched_ stays -1 and changed answers false.
    if (S_ISREG(st.st_mode)) {
        watched_ = ::fcntl(in, F_DUPFD_CLOEXEC, 0);
        size_ = st.st_size;
        modified_ = st.st_mtim;
        name_ = platform::last_part(path);
    }
    return true;
}

bool InputCopy::take(const std::string& path, std::string& error) {
    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return failed(error, path, errno);
    const bool taken = take(in, path, error);
    ::close(in);
    return taken;
}

File InputCopy::open() const {
    // Opening through /proc gives a new file offset at 0; a dup would share the one the writes
    // left at the end.
    const std::string path = "/proc/self/fd/" + std::to_string(copy_);
    return File(std::fopen(path.c_str(), "rb"));
}

bool InputCopy::changed() const {
    struct stat st;
    if (watched_ < 0 || ::fstat(watched_, &st) != 0) return false;
    return st.st_size != size_ || st.st_mtim.tv_sec != modified_.tv_sec ||
           st.st_mtim.tv_nsec != modified_.tv_nsec;
}

} // namespace batch
