#pragma once
// The review of a run: made from the rows as they are printed, keeping only
// the few cells of each that it shows, and written once the run is done.

#include <string>
#include <vector>

#include "batch/batch.h"
#include "report/review.h"
#include "report/review_changes.h"

namespace batch {

class ReviewFile {
public:
    // header: the run's CSV header; source: what the run read (the index, or
    // the files); rows: how many the run has (room kept for them at once).
    ReviewFile(const std::vector<std::string>& header, std::string source, std::size_t rows = 0);
    void add(const Row& row);
    // The pages through the one writer, with what changed since an earlier
    // run when given (the rows put in the table's order first); false with
    // errno set on failure.
    bool write(const std::string& path, const ReviewChanges* changes = nullptr);
    const std::vector<ReviewRow>& rows() const { return rows_; }

private:
    std::vector<int> at_; // the header's place of each cell the review reads, -1: none
    std::string source_;
    std::vector<ReviewRow> rows_;
};

// What a run read, for the review's heading: the index, or the files named.
std::string review_source(const std::string& index, const std::vector<std::string>& files);

} // namespace batch
