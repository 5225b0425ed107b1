/*
 * Builds the sorted lists the file dialog shows and turns a typed path into a change of directory
 * plus a remaining name or pattern. Directories and files are read from the current directory, so
 * change_path decides what the next lists contain. Names are kept in the program's text and
 * converted for system calls.
 */
#include "filesel/file_lists.h"

#include <fnmatch.h>

#include <algorithm>
#include <optional>

#include "platform/files/disk.h"
#include "platform/text.h"
#include "store/app_file.h"

namespace {

// ".." is kept as the way up. "." counts as hidden, so list_dirs can add it by hand without a
// duplicate.
bool hidden(const std::string& name) { return name.starts_with('.') && name != ".."; }

FileList sorted_list(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), name_compare);
    // Cut after sorting, so a long directory keeps its first names in order.
    if (names.size() > kListMax) names.resize(kListMax);
    FileList list;
    list.reserve(names.size());
    for (std::string& n : names) list.push_back({n, n});
    return list;
}

} // namespace

bool name_compare(const std::string& a, const std::string& b) {
    auto lower = [](char c) { return static_cast<unsigned char>(platform::ascii_lower(c)); };
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(),
                                  [&](char x, char y) { return lower(x) == lower(y); });
    if (ia != a.end() && ib != b.end()) return lower(*ia) < lower(*ib);
    if (ia != a.end() || ib != b.end()) return ib != b.end(); // the shorter first
    // Names differing just in case still need a fixed order: "Flow" comes before "flow".
    return a < b;
}

bool name_matches(const std::string& pattern, const std::string& name) {
    // fnmatch would demand a dot for "*.*"; here it also takes names without one.
    if (pattern == "*.*" || pattern == "*") return true;
    return ::fnmatch(platform::os_text(pattern).c_str(), platform::os_text(name).c_str(), 0) == 0;
}

FileList list_drives() {
    FileList list;
    for (const platform::DriveRoot& d : platform::drive_roots()) {
        // Kept unexpanded; change_path replaces it with the home directory.
        if (d.label == "~") {
            list.push_back({"~", "~"});
            continue;
        }
        std::optional<std::string> text = platform::program_text(d.path);
        if (text) list.push_back({d.label, *text});
        if (list.size() == kListMax) break;
    }
    return list;
}

FileList list_dirs() {
    // "." stays in the list: choosing it reads the lists of this directory again.
    std::vector<std::string> names{"."};
    for (platform::DirEntry& e : platform::read_current_dir())
        if (e.directory && !hidden(e.name)) names.push_back(std::move(e.name));
    return sorted_list(std::move(names));
}

FileList list_files(std::string& pattern) {
    if (pattern.find('*') == std::string::npos) pattern = "*.*";
    std::vector<std::string> names;
    for (platform::DirEntry& e : platform::read_current_dir())
        if (e.regular && !hidden(e.name) && app_file_size_known(e.size) && name_matches(pattern, e.name))
            names.push_back(std::move(e.name));
    return sorted_list(std::move(names));
}

// Returns 0 with the directory changed as needed and p reduced to a name or pattern, -2 when home
// cannot be entered, -1 when the path cannot.
int change_path(std::string& p) {
    std::string d0 = platform::current_dir();
    std::string drive;
    if (p == "~" || p.starts_with("~/")) {
        if (!platform::change_dir(platform::home_dir())) return -2;
        drive = p.substr(0, std::min<std::size_t>(p.size(), 2));
    }
    std::string rest = p.substr(drive.size());
    // The whole text is tried as a directory first, so "sub" enters it and leaves "*.*".
    // "sub/x.dat" fails here, is split at the last slash, enters "sub" and leaves "x.dat".
    if (rest.empty() || platform::change_dir(platform::os_text(rest))) {
        p = "*.*";
        return 0;
    }
    std::string name, dir;
    std::size_t slash = rest.rfind('/');
    if (slash == std::string::npos) {
        name = rest;
    } else {
        name = rest.substr(slash + 1);
        dir = slash == 0 ? "/" : rest.substr(0, slash);
    }
    // Set before the attempt, so after a failure p holds the directory part: "~/bad/x.dat" leaves
    // "~/bad".
    p = drive + dir;
    if (dir.empty() || platform::change_dir(platform::os_text(dir))) {
        p = name;
        return 0;
    }
    // The step to the home directory may already have been taken, so the starting directory is put
    // back.
    platform::change_dir(d0);
    return -1;
}
