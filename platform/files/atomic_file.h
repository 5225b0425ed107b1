#pragma once
// The one way the programs write a file: as a whole or not at all. The bytes go
// to a new file beside the file they replace, which is made durable and then
// renamed over it, so a failure at any point leaves the old file as it was.
//
// The file replaced is the one the user meant: a symbolic link is followed
// (its target is replaced, the link stays a link), the old file's permission
// bits are kept (and its owner and group where the process may set them), and
// a new file gets 0666 less the umask. A file the user may not write (as root:
// one with no write bit at all), a directory, a device or a FIFO is refused as
// a failed write and left untouched.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The temporary file of a write is named this prefix, the writer's process
// id, "-" and six more characters (".qtx-4711-AbC123"), in the directory of the
// file it replaces. Only a process killed outright (SIGKILL) can leave one
// behind, and whoever killed it can find them by its process id.
inline constexpr std::string_view kTempFilePrefix = ".qtx-";
inline constexpr std::size_t kTempFileSuffix = 6;

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { discard(); }

    // Starts the new file that will replace path; false (errno set) when it
    // cannot: EISDIR for a directory, EINVAL for a device, FIFO or socket,
    // EACCES for a file the user may not write, or the system's reason.
    bool open(const std::string& path);
    std::FILE* stream() { return file_; }
    // Flushes, syncs and renames; false (errno set) when any step fails, and
    // then the new file is gone.
    bool commit();
    // Drops the new file; nothing when there is none.
    void discard();

private:
    std::FILE* file_ = nullptr;
    std::string target_, dir_;
    int slot_ = -1;
};

// Writes bytes as the whole of path through AtomicFile; false (errno set) when
// it was not written, and then whatever was at path is unchanged.
bool write_file_atomic(const std::string& path, std::string_view bytes);
bool write_file_atomic(const std::string& path, std::span<const std::byte> bytes);

// The file a write of path replaces or makes: the end of path's chain of
// symbolic links (path itself when it is no link), which need not exist; its
// status to found when asked (all zero when it is not there). False (errno
// set) for a loop of links or a link that cannot be read.
bool final_target(std::string& path, struct stat* found = nullptr);

// Removes the temporary files that the process writer (which has ended)
// left beside the file a write of path replaces or makes.
void discard_temporaries_of(pid_t writer, const std::string& path);

// Removes the temporary file of every write in flight. Async-signal-safe (it
// only unlinks), for the handlers of the signals that end the process.
void discard_write_in_flight() noexcept;

} // namespace platform
