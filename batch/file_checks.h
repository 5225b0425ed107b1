#pragma once
// The checks of a run's files before any is read: no output may replace an
// input of the run or be the output of two jobs, whatever names lead to the
// file, and every input that exists must be a regular file.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "batch/job.h"

namespace batch {

// The jobs that may not run, each with why (outputs named with the file they
// collide with). Each job's names are asked for once (and again only for a
// name that may collide); stopped, asked now and then, ends the check early
// with nothing refused.
std::map<std::size_t, std::string> refusals(JobSource& jobs, const std::function<bool()>& stopped = {});

// Why the run may not write its own output path (the review): it would
// replace an input of the run or a job's output; empty when it may.
std::string run_output_clash(JobSource& jobs, const std::string& path);

} // namespace batch
