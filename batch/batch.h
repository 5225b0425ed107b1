#pragma once
// The batch program: every application file of a list through the flow
// calculation, the structural analysis and the ratings, as Flow Calc > Print
// runs them; a PDF sheet (with the flow curve) and optionally a print file
// beside each, and one CSV row of results per file.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/paths.h"

namespace batch {

struct Options {
    bool pdf = true;    // NAME.pdf beside each file
    bool lst = false;   // NAME.lst beside each file
    bool force = false; // replace outputs that exist
    bool bom = false;   // a UTF-8 byte-order mark before the CSV's header
    std::string review;        // the review PDF of the whole run; empty: none
    std::string review_source; // what the run read, for the review's heading
    std::string compare;       // an earlier run's CSV to name each row's changes against; empty: none
};

// One file's results, UTF-8; fields in the order of the header.
struct Row {
    std::vector<std::string> fields;
    bool failed = false;
};

const std::vector<std::string>& csv_header();
// One CSV record (RFC 4180): fields quoted when they hold a comma, a quote,
// CR or LF, quotes doubled; CR LF at the end.
std::string csv_record(const std::vector<std::string>& fields);

// The output path beside path with the extension ext (".pdf", ".lst") in place
// of the file name's own.
inline std::string output_path(std::string_view path, std::string_view ext) {
    return platform::with_extension(path, ext);
}
// Whether something is at path.
bool exists(const std::string& path);

// The row of a file that failed for reason: no results.
Row failed_row_of(const std::string& path, const std::string& reason);

// Reads, calculates and writes one file, from the built-in state. A row whose
// flow calculation gave no result has status "error" and writes nothing.
Row run_file(const std::string& path, const Options& options);
// The same for the bytes of an application file that is to be written to
// path, with the sheet and print file and after them; an error is said after
// where ("row 7: ").
Row run_application(const std::string& path, const std::string& app, const Options& options,
                    const std::string& where);

// Every file in order: the header and a row each to out, progress to progress
// (null: none). 0 when every file was done or skipped, 1 when any failed.
int run_files(const std::vector<std::string>& paths, const Options& options, std::FILE* out,
              std::FILE* progress);

} // namespace batch
