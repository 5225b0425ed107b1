#include "platform/files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/files/paths.h"

namespace platform {

namespace {

// The temporary files being written, where a signal handler can reach them:
// a path is in place before its file is created and marked gone only after the
// rename or the unlink. A few slots, so that writes may overlap.
constexpr int kSlots = 4;
constexpr std::size_t kTempPathMax = PATH_MAX;
struct InFlight {
    volatile std::sig_atomic_t set;
    char path[kTempPathMax];
};
InFlight g_in_flight[kSlots];
volatile std::sig_atomic_t g_slot_taken[kSlots];

constexpr int kLinkHopsMax = 40; // as the kernel allows
constexpr int kNameTriesMax = 100;

// Where a chain of symbolic links starting at path ends (path itself when it
// is no link). The end need not exist: a dangling link makes its target.
// The end's status goes to found (all zero when it is not there).
bool follow_links(std::string& path, struct stat* found = nullptr) {
    for (int hop = 0; hop <= kLinkHopsMax; ++hop) {
        struct stat st{};
        if (lstat(path.c_str(), &st) != 0) {
            if (found) *found = {};
            return errno == ENOENT;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (found) *found = st;
            return true;
        }
        char link[PATH_MAX];
        ssize_t n = readlink(path.c_str(), link, sizeof link);
        if (n < 0) return false;
        if (n == 0 || static_cast<std::size_t>(n) >= sizeof link) {
            errno = n == 0 ? ENOENT : ENAMETOOLONG;
            return false;
        }
        std::string next(link, static_cast<std::size_t>(n));
        path = next.front() == '/' ? next : directory_of(path) + "/" + next;
    }
    errno = ELOOP;
    return false;
}

// Whether an existing file may be replaced: a regular file the user may write.
// Root may write anything, so for root a file with no write bit is read-only.
bool may_replace(const std::string& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        return false;
    }
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    if (geteuid() == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        errno = EACCES;
        return false;
    }
    return true;
}

void random_suffix(char* out) {
    static constexpr char kChars[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kTempFileSuffix];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        struct timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long mix = static_cast<unsigned long>(now.tv_nsec) ^
                            (static_cast<unsigned long>(getpid()) << 16);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(mix);
            mix = mix * 6364136223846793005UL + 1442695040888963407UL;
            mix ^= mix >> 29;
        }
    }
    for (std::size_t i = 0; i < kTempFileSuffix; ++i) out[i] = kChars[bytes[i] % (sizeof kChars - 1)];
}

int take_slot() {
    for (int i = 0; i < kSlots; ++i)
        if (!g_slot_taken[i]) {
            g_slot_taken[i] = 1;
            return i;
        }
    return -1;
}

void publish(int slot, bool set) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_in_flight[slot].set = set ? 1 : 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

// Creates a new file of a fresh name in dir, its path published in the slot
// first; the open applies the umask to 0666. The descriptor, or -1 (errno set).
std::string temp_prefix(pid_t writer) {
    return std::string(kTempFilePrefix) + std::to_string(writer) + "-";
}

int create_temp(int slot, const std::string& dir) {
    std::string head = dir == "/" ? "/" : dir + "/";
    head += temp_prefix(getpid());
    if (head.size() + kTempFileSuffix >= kTempPathMax) {
        errno = ENAMETOOLONG;
        return -1;
    }
    char* path = g_in_flight[slot].path;
    std::memcpy(path, head.data(), head.size());
    path[head.size() + kTempFileSuffix] = '\0';
    for (int tries = 0; tries < kNameTriesMax; ++tries) {
        random_suffix(path + head.size());
        publish(slot, true);
        int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        int e = errno;
        publish(slot, false);
        if (e != EEXIST) {
            errno = e;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

// The new file takes the old one's owner and group where the process may set
// them, then its permission bits (a change of owner clears set-id bits).
bool keep_mode(int fd, const struct stat& old) {
    struct stat now{};
    if (fstat(fd, &now) != 0) return false;
    if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
        fchown(fd, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid) {
        int ignored = fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        (void)ignored;
    }
    return fchmod(fd, old.st_mode & 07777) == 0;
}

void sync_directory(const std::string& dir) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    fsync(dfd);
    close(dfd);
}

} // namespace

bool AtomicFile::open(const std::string& path) {
    discard();
    std::string target = path;
    if (target.empty() || target.back() == '/') {
        errno = target.empty() ? ENOENT : EISDIR;
        return false;
    }
    if (!follow_links(target)) return false;
    struct stat old{};
    bool exists = stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !may_replace(target, old)) return false;

    int slot = take_slot();
    if (slot < 0) {
        errno = EMFILE;
        return false;
    }
    std::string dir = directory_of(target);
    int fd = create_temp(slot, dir);
    if (fd >= 0 && exists && !keep_mode(fd, old)) {
        int e = errno;
        close(fd);
        fd = -1;
        unlink(g_in_flight[slot].path);
        publish(slot, false);
        errno = e;
    }
    std::FILE* f = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!f) {
        int e = errno;
        if (fd >= 0) {
            close(fd);
            unlink(g_in_flight[slot].path);
            publish(slot, false);
        }
        g_slot_taken[slot] = 0;
        errno = e;
        return false;
    }
    file_ = f;
    target_ = std::move(target);
    dir_ = std::move(dir);
    slot_ = slot;
    return true;
}

bool AtomicFile::commit() {
    if (!file_) {
        errno = EBADF;
        return false;
    }
    bool ok = std::fflush(file_) == 0 && !std::ferror(file_) && fsync(fileno(file_)) == 0;
    int e = ok ? 0 : (errno ? errno : EIO);
    if (std::fclose(file_) != 0 && ok) {
        ok = false;
        e = errno;
    }
    file_ = nullptr;
    const char* temp = g_in_flight[slot_].path;
    if (ok && std::rename(temp, target_.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (!ok) unlink(temp);
    publish(slot_, false);
    g_slot_taken[slot_] = 0;
    slot_ = -1;
    if (ok) sync_directory(dir_); // the rename itself reaches the disk with the directory
    errno = e;
    return ok;
}

void AtomicFile::discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    unlink(g_in_flight[slot_].path);
    publish(slot_, false);
    g_slot_taken[slot_] = 0;
    slot_ = -1;
}

bool write_file_atomic(const std::string& path, std::string_view bytes) {
    std::fflush(nullptr); // what other streams hold reaches its files first
    AtomicFile file;
    if (!file.open(path)) return false;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        int e = errno ? errno : EIO;
        file.discard();
        errno = e;
        return false;
    }
    return file.commit();
}

bool write_file_atomic(const std::string& path, std::span<const std::byte> bytes) {
    return write_file_atomic(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool final_target(std::string& path, struct stat* found) { return follow_links(path, found); }

void discard_temporaries_of(pid_t writer, const std::string& path) {
    std::string target = path;
    if (!follow_links(target)) return;
    DIR* dir = opendir(directory_of(target).c_str());
    if (!dir) return;
    const std::string prefix = temp_prefix(writer);
    while (const dirent* e = readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name.size() == prefix.size() + kTempFileSuffix && name.starts_with(prefix))
            unlinkat(dirfd(dir), e->d_name, 0);
    }
    closedir(dir);
}

void discard_write_in_flight() noexcept {
    for (InFlight& f : g_in_flight)
        if (f.set) unlink(f.path);
}

} // namespace platform
