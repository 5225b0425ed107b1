#pragma once
// What changed since an earlier run, as the review shows it: the rows added
// and removed, the columns only one of the two runs has, and each changed
// cell of the rows both have.

#include <string>
#include <vector>

// A row named as the review names it (UTF-8).
struct RowName {
    std::string tag, file;
};

struct CellChange {
    std::string column, before, after; // UTF-8 as the CSVs have them
    bool result = false;               // a result of the run, not an input
};

struct ChangedRow {
    RowName row;
    std::vector<CellChange> cells;
    bool only_results() const;
};

struct ReviewChanges {
    std::string previous; // the earlier run's CSV, as named
    std::size_t matched = 0;
    std::vector<RowName> added, removed;
    std::vector<std::string> only_previous, only_run; // columns
    std::vector<ChangedRow> rows;
};

// The section's lines, in code page 437: the counts, the columns of one run
// only, the rows added and removed, then "tag: column old → new" for every
// changed cell, results marked; rows by tag, then file. Lists of columns go
// on as many lines of width characters as they need.
std::vector<std::string> change_lines(const ReviewChanges& changes, std::size_t width);
