#pragma once
// A file the run reads as the run found it: its bytes copied once into a file
// of the run's own (no name, gone with the process), so that saving it again,
// under its name or in place, never changes what the run reads; the file
// itself is watched for changes in place.

#include <sys/types.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace batch {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class InputCopy {
public:
    InputCopy() = default;
    InputCopy(const InputCopy&) = delete;
    InputCopy& operator=(const InputCopy&) = delete;
    ~InputCopy();

    // Copies what in (a file, a pipe, standard input) holds, path naming it;
    // false with the reason when it cannot be read or copied.
    bool take(int in, const std::string& path, std::string& error);
    // The same for the file at path.
    bool take(const std::string& path, std::string& error);

    // A stream of its own on the copy (readers share no file offset).
    File open() const;

    // Whether the file has been written in place since it was copied: its
    // size or modification time (not the change time, which a new file
    // renamed over it moves too).
    bool changed() const;
    // The file's own name, without its directory.
    const std::string& name() const { return name_; }

private:
    int copy_ = -1, watched_ = -1;
    off_t size_ = 0;
    struct timespec modified_ = {};
    std::string name_;
};

} // namespace batch
