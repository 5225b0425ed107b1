/*
 * Asks the system for the current directory, its entries, the home directory and the mount points,
 * and converts names between UTF-8 and code page 437. Both conversions towards the code page step
 * through a name with program_byte, and read_current_dir drops a name that program_text refuses.
 * drive_roots takes home and mounts from g_test_roots while that is active, otherwise from the
 * machine.
 */
#include "platform/files/disk.h"

#include <dirent.h>
#include <mntent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/cp437.h"
#include "platform/files/paths.h"

namespace platform {
namespace {

struct TestRoots {
    bool active = false;
    std::string home;
    std::vector<std::string> mounts;
};
TestRoots g_test_roots;

// The byte for one character of a system text; -1 when the code page has none.
// Bytes below 0x80 stand for themselves, as they do in a path.
int program_byte(std::string_view os, std::size_t& i) {
    auto first = static_cast<unsigned char>(os[i]);
    if (first < 0x80) {
        ++i;
        return first;
    }
    // A character counts only if its code page byte turns back into the very bytes read, so that
    // os_text can rebuild the name: C3 A9 gives 0x82, which gives C3 A9 again. i has moved past
    // the character even when the result is -1, so shown_text can go on.
    std::size_t start = i;
    int b = cp437::from_unicode(cp437::next_utf8(os, i));
    if (b < 0x80) return -1;
    std::string back;
    cp437::append_utf8(back, cp437::to_unicode(static_cast<unsigned char>(b)));
    return os.substr(start, i - start) == back ? b : -1;
}

// stat follows symbolic links, so a link to a directory passes. An empty path fails, which keeps
// an unknown home out of drive_roots.
bool enterable_dir(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> mounted_under_media_and_mnt() {
    std::vector<std::string> found;
    std::unique_ptr<FILE, int (*)(FILE*)> table(::setmntent("/proc/self/mounts", "r"), ::endmntent);
    if (!table) return found;
    while (const mntent* m = ::getmntent(table.get())) {
        // getmntent reuses its storage on the next call, hence the copy.
        std::string dir = m->mnt_dir;
        if (dir.starts_with("/media/") || dir.starts_with("/mnt/")) found.push_back(dir);
    }
    // unique drops only neighbours, so the sort must come first; a path mounted over twice is then
    // listed once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace

std::string current_dir() {
    std::string buf(256, '\0');
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) return std::string(buf.c_str());
        // Only ERANGE means the buffer was too short. It doubles from 256 bytes, and the last try
        // is made with 2 MiB.
        if (errno != ERANGE || buf.size() > (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
}

bool change_dir(const std::string& path) { return !path.empty() && ::chdir(path.c_str()) == 0; }

std::vector<DirEntry> read_current_dir() {
    std::vector<DirEntry> entries;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir("."), ::closedir);
    if (!dir) return entries;
    while (const dirent* d = ::readdir(dir.get())) {
        std::string_view os = d->d_name;
        if (os == ".") continue;
        std::optional<std::string> name = program_text(os);
        if (!name) continue;
        DirEntry e;
        e.name = std::move(*name);
        struct stat st {};
        // Takes the system's spelling, not e.name, and resolves it against the directory being
        // read. Where stat fails, as on a dangling link, the entry stays with neither kind set and
        // size 0.
        if (::stat(d->d_name, &st) == 0) {
            e.directory = S_ISDIR(st.st_mode);
            e.regular = S_ISREG(st.st_mode);
            e.size = static_cast<std::uint64_t>(st.st_size);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string os_text(std::string_view cp_text) {
    std::string out;
    for (char c : cp_text) {
        auto b = static_cast<unsigned char>(c);
        if (b < 0x80) out += c;
        else cp437::append_utf8(out, cp437::to_unicode(b));
    }
    return out;
}

std::optional<std::string> program_text(std::string_view os) {
    std::string out;
    for (std::size_t i = 0; i < os.size();) {
        int b = program_byte(os, i);
        if (b < 0) return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

std::string shown_text(std::string_view os) {
    std::string out;
    for (std::size_t i = 0; i < os.size();) {
        int b = program_byte(os, i);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

// The password database rather than the environment: the program reads no
// environment variables.
std::string home_dir() {
    if (g_test_roots.active) return g_test_roots.home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? std::string(pw->pw_dir) : std::string();
}

std::vector<DriveRoot> drive_roots() {
    std::vector<DriveRoot> roots{{"/", "/"}};
    std::string home = home_dir();
    if (enterable_dir(home)) roots.push_back({"~", home});
    std::vector<std::string> mounts =
        g_test_roots.active ? g_test_roots.mounts : mounted_under_media_and_mnt();
    // Mounts handed in by a test pass the same check as real ones; /media/usb gets the label
    // "usb".
    for (const std::string& m : mounts)
        if (enterable_dir(m)) roots.push_back({shown_text(last_part(m)), m});
    return roots;
}

void set_drive_roots_for_test(std::string home, std::vector<std::string> mounts) {
    g_test_roots = {true, std::move(home), std::move(mounts)};
}

void clear_drive_roots_for_test() { g_test_roots = {}; }

} // namespace platform
