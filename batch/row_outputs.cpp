#include "batch/row_outputs.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "batch/batch.h"
#include "platform/files/atomic_file.h"
#include "platform/files/paths.h"

namespace batch {

namespace {

// The files a row has published so far, as the writer resolved them (the
// target of a link), where a signal handler can reach them.
constexpr int kOutputsMax = 4;
char g_published[kOutputsMax][PATH_MAX];
volatile std::sig_atomic_t g_published_count = 0;

// The file a write to path replaced: a link's final target.
std::string written_file(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// The ending signals wait while it lives: an output is then either not yet
// written or written and known to the handler, never between.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

} // namespace

std::string publish_outputs(const std::vector<Output>& outputs) {
    std::vector<std::string> published;
    g_published_count = 0;
    for (const Output& out : outputs) {
        SignalsHeld held;
        errno = 0;
        if (!platform::write_file_atomic(out.path, out.bytes)) {
            const int e = errno ? errno : EIO;
            g_published_count = 0;
            for (const std::string& p : published) ::unlink(p.c_str());
            return platform::last_part(out.path) + ": " + std::strerror(e);
        }
        published.push_back(written_file(out.path));
        const std::string& p = published.back();
        const int slot = g_published_count;
        if (slot < kOutputsMax && p.size() < PATH_MAX) {
            std::memcpy(g_published[slot], p.c_str(), p.size() + 1);
            g_published_count = slot + 1;
        }
        if (&out == &outputs.back()) g_published_count = 0; // whole: the row keeps them
    }
    return "";
}

void discard_outputs_in_flight() noexcept {
    for (int i = 0; i < g_published_count; ++i) ::unlink(g_published[i]);
}

std::string skip_reason(const std::vector<std::string>& outputs, bool force) {
    if (force || outputs.empty()) return "";
    for (const std::string& out : outputs)
        if (!exists(out)) return "";
    std::string names;
    for (std::size_t i = 0; i < outputs.size(); ++i)
        names += (i == 0 ? "" : i + 1 == outputs.size() ? " and " : ", ") + platform::last_part(outputs[i]);
    return names + (outputs.size() == 1 ? " exists (--force replaces it)" : " exist (--force replaces them)");
}

} // namespace batch
