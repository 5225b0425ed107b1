#pragma once
// Commands through the shell as a user types them (the command lines are the
// tests' own): standard output, standard error and the wait status.

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/store_support.h"

struct Ran {
    int status = -1; // as waitpid gives it
    std::string out, err;
};

inline std::string slurp(const std::string& path) {
    std::string text;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
        std::fclose(f);
    }
    return text;
}

// A command through the shell in dir (the command lines are the tests' own).
inline Ran shell(const std::string& dir, const std::string& command) {
    TempDir scratch;
    const std::string err = scratch.file("stderr");
    Ran r;
    std::FILE* p = popen(("cd '" + dir + "' && " + command + " 2>'" + err + "'").c_str(), "r");
    if (!p) return r;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) r.out.append(chunk, n);
    r.status = pclose(p);
    r.err = slurp(err);
    return r;
}

inline int exit_status(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
