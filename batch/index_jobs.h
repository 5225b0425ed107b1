#pragma once
// qtx-batch --from INDEX.csv: a job for each row of an instrument index. The
// row is typed into the application as the screens would take it, written as
// DIR/NAME.app and then sized like any application file.

#include <memory>
#include <string>

#include "batch/job.h"

namespace batch {

// The jobs of the index at csv_path, the applications going to dir (empty: the
// index's directory). Columns of the index's own come out after the program's,
// as they are; a header row repeated inside the index is no row. Null, with
// the reason in error, when the index cannot be used at all: it cannot be
// read, is UTF-16, has no header row, or its header has a near miss of a
// column's name (a usage error: nothing is written).
std::unique_ptr<JobSource> index_jobs(const std::string& csv_path, const std::string& dir,
                                      const Options& options, std::string& error);

// The file name a row's file or tag cell gives (UTF-8), without ".app": its
// last path part, with characters a name cannot hold replaced by "_"; empty
// when nothing usable is left.
std::string safe_name(std::string_view cell, bool is_path);

} // namespace batch
