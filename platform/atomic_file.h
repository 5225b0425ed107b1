#pragma once
// A file written as a whole or not at all: the bytes go to a new file in the
// same directory, which is made durable and then renamed over the old one, so
// a failure at any point leaves an old file of that name as it was.

#include <cstdio>
#include <string>

namespace platform {

class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { discard(); }

    // Starts the new file for path; false (errno set) when it cannot be created.
    bool open(const std::string& path);
    std::FILE* stream() { return file_; }
    // Flushes, syncs and renames; false (errno set) when any step fails, and
    // then the new file is gone.
    bool commit();
    // Drops the new file; nothing when there is none.
    void discard();

private:
    std::FILE* file_ = nullptr;
    std::string path_, temp_;
};

} // namespace platform
