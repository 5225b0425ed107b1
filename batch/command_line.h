#pragma once
// qtx-batch's command line: options from one table (which the usage text is
// made from), then the files; "--" ends the options.

#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/job.h"

namespace batch {

struct CommandLine {
    enum class Action { run, help, version, usage_error };
    Action action = Action::run;
    Options options;
    Workers workers{0}; // count 0: the processors the process may use
    std::vector<std::string> files;
    std::string index, dir; // --from INDEX.csv, --dir DIR
    std::string error; // what is wrong, for a usage error
};

CommandLine parse_command_line(int argc, const char* const* argv);

// Every option, one line each.
std::string usage();

} // namespace batch
