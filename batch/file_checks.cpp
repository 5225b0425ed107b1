#include "batch/file_checks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <tuple>

namespace batch {

namespace {

// The file a name leads to: its device and inode where it exists, else the
// path of its directory resolved (symbolic links, "..") with the name after it.
struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    std::string path;
    bool operator<(const FileId& o) const {
        return std::tie(exists, dev, ino, path) < std::tie(o.exists, o.dev, o.ino, o.path);
    }
};

std::string resolved(const std::string& dir) {
    char real[PATH_MAX];
    if (::realpath(dir.c_str(), real)) return real;
    if (!dir.empty() && dir[0] == '/') return dir;
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + dir : dir;
}

FileId file_id(const std::string& name) {
    struct stat st;
    if (::stat(name.c_str(), &st) == 0) return {true, st.st_dev, st.st_ino, {}};
    std::size_t slash = name.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return {false, 0, 0, resolved(dir) + "/" + base};
}

bool irregular(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

struct Claim {
    std::size_t job;
    bool output;
    std::string name;
};

void add(std::string& reasons, const std::string& reason) {
    if (!reasons.empty()) reasons += "; ";
    reasons += reason;
}

} // namespace

std::map<std::size_t, std::string> refusals(JobSource& jobs) {
    const std::size_t n = jobs.count();
    std::vector<std::string> why(n);
    std::vector<JobFiles> files(n);
    std::map<FileId, std::vector<Claim>> claims;
    for (std::size_t i = 0; i < n; ++i) {
        files[i] = jobs.files(i);
        for (const std::string& in : files[i].inputs) {
            if (irregular(in)) add(why[i], "not a regular file");
            claims[file_id(in)].push_back({i, false, in});
        }
        for (const std::string& out : files[i].outputs) claims[file_id(out)].push_back({i, true, out});
    }
    // A job is named by its row's file column, as the CSV shows it.
    auto job_name = [&](std::size_t j) { return jobs.failed_row(j, "").fields.front(); };
    for (const auto& [id, all] : claims) {
        for (const Claim& mine : all) {
            if (!mine.output) continue;
            // The first input of the run it would replace, else the first other
            // job that writes it too: one reason per output, however many claim it.
            const Claim* input = nullptr;
            const Claim* other = nullptr;
            for (const Claim& c : all) {
                if (!c.output && !input) input = &c;
                if (c.output && c.job != mine.job && !other) other = &c;
            }
            if (input) add(why[mine.job], "output " + mine.name + " is also the input " + input->name);
            else if (other)
                add(why[mine.job], "output " + mine.name + " is also the output of " + job_name(other->job));
        }
    }
    std::map<std::size_t, std::string> refused;
    for (std::size_t i = 0; i < n; ++i)
        if (!why[i].empty()) refused.emplace(i, std::move(why[i]));
    return refused;
}

} // namespace batch
