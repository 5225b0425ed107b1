#include "batch/file_checks.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <functional>
#include <tuple>
#include <unordered_map>

#include "platform/files/atomic_file.h"
#include "platform/files/paths.h"
#include "platform/text.h"

namespace batch {

namespace {

// The file a name leads to as the writer finds it (symbolic links followed to
// their end, which need not exist): its device and inode where it exists,
// else the directory it would be made in, resolved, and its name there.
struct FileId {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    std::uint32_t dir = 0; // of a file not there: its directory, by number
    std::string name;
    bool operator==(const FileId& o) const {
        return std::tie(exists, dev, ino, dir, name) == std::tie(o.exists, o.dev, o.ino, o.dir, o.name);
    }
    std::uint64_t hash() const {
        const std::uint64_t h = std::hash<std::string>{}(name);
        return exists ? (std::uint64_t(dev) * 0x9E3779B97F4A7C15u) ^ std::uint64_t(ino)
                      : h ^ (std::uint64_t(dir) * 0xC2B2AE3D27D4EB4Fu);
    }
};

// Names resolved to files, each directory resolved once. A directory asked
// for many names is read once, so that a name it does not hold needs no
// look-up of its own (names compared without regard to case, as a file
// system may).
class Resolver {
public:
    FileId id(const std::string& name) {
        const std::string base = platform::last_part(name);
        Dir& dir = directory(platform::directory_of(name));
        if (dir.listed && !std::binary_search(dir.names.begin(), dir.names.end(), folded_hash(base)))
            return {false, 0, 0, dir.id, base};
        if (++dir.asked == kListAfter) list(dir);
        std::string target = name;
        struct stat st;
        if (platform::final_target(target, &st) && st.st_mode != 0) return {true, st.st_dev, st.st_ino, 0, {}};
        if (target == name) return {false, 0, 0, dir.id, base};
        return {false, 0, 0, directory(platform::directory_of(target)).id, platform::last_part(target)};
    }

private:
    static constexpr int kListAfter = 64;

    struct Dir {
        std::string path; // as given
        std::uint32_t id = 0;
        int asked = 0;
        bool listed = false;
        std::vector<std::uint64_t> names; // folded hashes of what it holds, sorted
    };

    static std::uint64_t folded_hash(std::string_view name) {
        std::uint64_t h = 1469598103934665603u; // FNV-1a
        for (char c : name) {
            h ^= static_cast<unsigned char>(platform::ascii_lower(c));
            h *= 1099511628211u;
        }
        return h;
    }

    static void list(Dir& dir) {
        dir.listed = true;
        DIR* d = ::opendir(dir.path.c_str());
        if (!d && errno != ENOENT) { // unreadable: every name looked up
            dir.listed = false;
            return;
        }
        if (!d) return;
        while (const dirent* e = ::readdir(d)) dir.names.push_back(folded_hash(e->d_name));
        ::closedir(d);
        std::sort(dir.names.begin(), dir.names.end());
    }

    Dir& directory(const std::string& path) {
        if (auto known = by_name_.find(path); known != by_name_.end()) return *known->second;
        char real[PATH_MAX];
        const std::string resolved = ::realpath(path.c_str(), real) ? real : path;
        auto [id, added] = ids_.emplace(resolved, static_cast<std::uint32_t>(ids_.size()));
        auto dir = std::make_unique<Dir>();
        dir->path = path;
        dir->id = id->second;
        Dir& d = *dir;
        by_name_.emplace(path, std::move(dir));
        return d;
    }

    std::unordered_map<std::string, std::unique_ptr<Dir>> by_name_;
    std::unordered_map<std::string, std::uint32_t> ids_;
};

bool irregular(const std::string& name) {
    struct stat st;
    return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// One name of a job: its file's hash, the job (kShared: an input of every
// job) and which of its names (inputs first, then outputs).
struct Claim {
    std::uint64_t hash;
    std::uint32_t job;
    std::uint16_t slot;
    bool output;
};
constexpr std::uint32_t kShared = UINT32_MAX;

void add(std::string& reasons, const std::string& reason) {
    if (!reasons.empty()) reasons += "; ";
    reasons += reason;
}

} // namespace

std::map<std::size_t, std::string> refusals(JobSource& jobs, const std::function<bool()>& stopped) {
    const std::size_t n = jobs.count();
    std::map<std::size_t, std::string> refused;
    Resolver resolver;
    const std::vector<std::string> shared = jobs.shared_inputs();
    std::vector<Claim> claims;
    for (std::size_t k = 0; k < shared.size(); ++k)
        claims.push_back({resolver.id(shared[k]).hash(), kShared, static_cast<std::uint16_t>(k), false});
    for (std::size_t i = 0; i < n; ++i) {
        if (i % 1024 == 0 && stopped && stopped()) return {};
        const JobFiles f = jobs.files(i);
        if (i == 0) claims.reserve(claims.size() + n * (f.inputs.size() + f.outputs.size())); // most jobs alike
        const auto job = static_cast<std::uint32_t>(i);
        std::uint16_t slot = 0;
        for (const std::string& in : f.inputs) {
            if (irregular(in)) add(refused[i], "not a regular file");
            claims.push_back({resolver.id(in).hash(), job, slot++, false});
        }
        for (const std::string& out : f.outputs) claims.push_back({resolver.id(out).hash(), job, slot++, true});
    }
    std::sort(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
        return std::tie(a.hash, a.job, a.slot) < std::tie(b.hash, b.job, b.slot);
    });
    // Only names of one hash are looked at again, by their files.
    auto name_of = [&](const Claim& c) {
        if (c.job == kShared) return shared[c.slot];
        const JobFiles f = jobs.files(c.job);
        return c.slot < f.inputs.size() ? f.inputs[c.slot] : f.outputs[c.slot - f.inputs.size()];
    };
    // A job is named by its row's file column, as the CSV shows it.
    auto job_name = [&](std::size_t j) { return jobs.failed_row(j, "").fields.front(); };
    std::map<std::pair<std::uint32_t, std::uint16_t>, std::string> reasons; // by job and name, in order
    for (std::size_t a = 0; a < claims.size();) {
        std::size_t b = a + 1;
        while (b < claims.size() && claims[b].hash == claims[a].hash) ++b;
        if (b - a > 1 && std::any_of(claims.begin() + a, claims.begin() + b, [](const Claim& c) { return c.output; })) {
            std::vector<std::pair<FileId, const Claim*>> group;
            for (std::size_t k = a; k < b; ++k) group.emplace_back(resolver.id(name_of(claims[k])), &claims[k]);
            for (const auto& [id, mine] : group) {
                if (!mine->output) continue;
                // The first input of the run it would replace, else the first
                // other job that writes it too: one reason per output.
                const Claim* input = nullptr;
                const Claim* other = nullptr;
                for (const auto& [other_id, c] : group) {
                    if (!(other_id == id)) continue;
                    if (!c->output && !input) input = c;
                    if (c->output && c->job != mine->job && !other) other = c;
                }
                if (input)
                    reasons[{mine->job, mine->slot}] = "output " + name_of(*mine) + " is also the input " + name_of(*input);
                else if (other)
                    reasons[{mine->job, mine->slot}] =
                        "output " + name_of(*mine) + " is also the output of " + job_name(other->job);
            }
        }
        a = b;
    }
    for (const auto& [where, reason] : reasons) add(refused[where.first], reason);
    return refused;
}

std::string run_output_clash(JobSource& jobs, const std::string& path) {
    Resolver resolver;
    const FileId mine = resolver.id(path);
    for (const std::string& in : jobs.shared_inputs())
        if (resolver.id(in) == mine) return path + " is also the input " + in;
    for (std::size_t i = 0; i < jobs.count(); ++i) {
        const JobFiles f = jobs.files(i);
        for (const std::string& in : f.inputs)
            if (resolver.id(in) == mine) return path + " is also the input " + in;
        for (const std::string& out : f.outputs)
            if (resolver.id(out) == mine) return path + " is also the output " + out;
    }
    return {};
}

} // namespace batch
