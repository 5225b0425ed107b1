#include "batch/file_checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <unordered_map>

#include "platform/atomic_file.h"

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

// Names resolved to files, each directory resolved once.
class Resolver {
public:
    FileId id(const std::string& name) {
        std::string target = name;
        struct stat st;
        if (platform::final_target(target) && ::stat(target.c_str(), &st) == 0)
            return {true, st.st_dev, st.st_ino, 0, {}};
        const std::size_t slash = target.rfind('/');
        const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        return {false, 0, 0, directory(dir), slash == std::string::npos ? target : target.substr(slash + 1)};
    }

private:
    std::uint32_t directory(const std::string& dir) {
        if (auto known = by_name_.find(dir); known != by_name_.end()) return known->second;
        char real[PATH_MAX];
        std::string path = ::realpath(dir.c_str(), real) ? real : dir;
        auto [it, added] = by_path_.emplace(path, static_cast<std::uint32_t>(by_path_.size()));
        by_name_.emplace(dir, it->second);
        return it->second;
    }

    std::unordered_map<std::string, std::uint32_t> by_name_, by_path_;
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

} // namespace batch
