#pragma once
// Indexes for qtx-batch --from: written to a file, read as jobs, their rows.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/index_jobs.h"
#include "batch/job.h"
#include "interchange/app_columns.h"
#include "store/csv_text.h"

namespace csv_test {

inline void put_text_file(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

inline std::string cell(const batch::Row& row, const char* column) {
    int c = app_column_index(column);
    return c >= 0 && static_cast<std::size_t>(c) < row.fields.size()
               ? row.fields[static_cast<std::size_t>(c)]
               : "(no column " + std::string(column) + ")";
}

// Every row of the index at path, run as the batch runs them; error holds the
// usage error when there are no jobs.
inline std::vector<batch::Row> run_index(const std::string& path, const std::string& dir,
                                         const batch::Options& options, std::string* error = nullptr) {
    std::string why;
    std::unique_ptr<batch::JobSource> jobs = batch::index_jobs(path, dir, options, why);
    if (error) *error = why;
    std::vector<batch::Row> rows;
    if (!jobs) return rows;
    for (std::size_t i = 0; i < jobs->count(); ++i) rows.push_back(jobs->run(i, options));
    return rows;
}

// What a shell command writes on standard output; its wait status in status.
inline std::string command_output(const std::string& command, int* status = nullptr) {
    std::string out;
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, n);
    const int s = pclose(p);
    if (status) *status = s;
    return out;
}

// The example index of the README (its csv block), as a new user pastes it.
inline std::string readme_index() {
    std::FILE* f = std::fopen((std::string(QTX_TEST_DATA) + "/../../README.md").c_str(), "rb");
    std::string text;
    if (!f) return text;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) text.append(chunk, n);
    std::fclose(f);
    std::size_t start = text.find("```csv\n");
    if (start == std::string::npos) return "";
    start += 7;
    return text.substr(start, text.find("```", start) - start);
}

// The records of a CSV text.
inline std::vector<std::vector<std::string>> records_of(const std::string& text) {
    std::vector<std::vector<std::string>> all;
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (!f) return all;
    CsvReader reader(f);
    std::vector<std::string> cells;
    long offset = 0;
    while (reader.next(cells, offset)) all.push_back(cells);
    std::fclose(f);
    return all;
}

} // namespace csv_test
