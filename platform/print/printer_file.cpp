/*
 * Keeps one temporary file at a time, its name held twice: as a string for ordinary calls and as a
 * fixed char array for a signal handler. Opening for writing removes the old file, makes a new one
 * and fills both; appending and reading work only after that has succeeded and until removal
 * clears the string. The caller closes the stream it gets.
 */
#include "platform/print/printer_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {

namespace {

std::string g_path;
// The path again where a signal handler can reach it; set while the file may
// exist (from before it is made until it is removed).
char g_signal_path[PATH_MAX];
volatile std::sig_atomic_t g_signal_set = 0;

std::string temp_dir() {
    const char* dir = std::getenv("TMPDIR");
    // A relative TMPDIR is ignored, so a later change of working directory can't make the path
    // point elsewhere.
    if (dir && dir[0] == '/') return dir;
    return "/tmp";
}

} // namespace

std::FILE* open_printer_file(bool append) {
    if (append) {
        if (g_path.empty()) return nullptr;
        int fd = open(g_path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return nullptr;
        std::FILE* f = fdopen(fd, "ab");
        if (!f) close(fd);
        return f;
    }
    remove_printer_file();
    const std::string pattern = temp_dir() + "/qtx-templst-XXXXXX";
    if (pattern.size() >= sizeof g_signal_path) return nullptr;
    std::memcpy(g_signal_path, pattern.c_str(), pattern.size() + 1);
    // Raised before the file exists, so a signal arriving just after mkostemp creates it already
    // finds the flag set.
    g_signal_set = 1;
    int fd = mkostemp(g_signal_path, O_CLOEXEC); // mode 0600
    if (fd < 0) {
        g_signal_set = 0;
        return nullptr;
    }
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(g_signal_path);
        g_signal_set = 0;
        return nullptr;
    }
    g_path = g_signal_path;
    return f;
}

const std::string& printer_file_path() { return g_path; }

// The contents are appended to bytes, and a read error part-way leaves what was read so far in it.
bool read_printer_file(std::string& bytes) {
    if (g_path.empty()) return false;
    std::FILE* f = std::fopen(g_path.c_str(), "rb");
    if (!f) return false;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

void remove_printer_file() {
    if (g_path.empty()) return;
    unlink(g_path.c_str());
    g_signal_set = 0;
    g_path.clear();
}

void discard_printer_file() noexcept {
    if (g_signal_set) unlink(g_signal_path);
}

} // namespace platform
