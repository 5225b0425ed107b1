#pragma once
// Temporary directories and file bytes for the tests of the three files.

#include <cstddef>
#include <string>
#include <vector>

// A fresh directory under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<std::byte> file_bytes(const std::string& path);
void put_file(const std::string& path, const std::vector<std::byte>& bytes);
// Names in the directory, "." and ".." left out.
std::vector<std::string> dir_names(const std::string& dir);

// Mounts a tmpfs of the given size at dir while it lives (only where the
// process may mount); mounted() tells whether it did.
class ScopedTmpfs {
public:
    ScopedTmpfs(const std::string& dir, const char* size);
    ~ScopedTmpfs();
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;
    bool mounted() const { return mounted_; }
    bool remount_read_only();

private:
    std::string dir_;
    bool mounted_ = false;
};

// Bytes from a list of small integers, for readable fixtures.
std::vector<std::byte> bytes_of(std::initializer_list<int> values);
