/*
 * Writes through a uniquely named temporary beside the target, which commit renames into place and
 * discard removes. A non-null file_ marks a write in progress.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

bool AtomicFile::open(const std::string& path) {
    discard();
    std::string temp = path + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // mkstemp makes the file private; the finished file gets the usual mode.
    mode_t mask = umask(0);
    // umask can be read only by setting it, so it is put back at once; a mask of 022 gives mode
    // 0644.
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    file_ = fdopen(fd, "wb");
    if (!file_) {
        int e = errno;
        close(fd);
        unlink(temp.c_str());
        errno = e;
        return false;
    }
    path_ = path;
    temp_ = temp;
    return true;
}

bool AtomicFile::commit() {
    if (!file_) return false;
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && fsync(fileno(file_)) == 0;
    int e = errno;
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        e = errno;
    }
    file_ = nullptr;
    if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) unlink(temp_.c_str());
    temp_.clear();
    errno = e;
    return ok;
}

void AtomicFile::discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    unlink(temp_.c_str());
    temp_.clear();
}

} // namespace platform
