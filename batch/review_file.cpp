/*
 * Keeps the few cells of each row that the review shows, then sorts them and writes them out as a
 * PDF. The constructor finds each wanted column in the header once, add uses those positions for
 * every row, and write comes last because it reorders rows_ itself.
 */
#include "batch/review_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <numeric>
#include <utility>

#include "platform/files/atomic_file.h"
#include "platform/platform.h"
#include "platform/print/pdf_pages.h"
#include "report/flow_sheet.h"
#include "report/review_pages.h"

namespace batch {

namespace {

// The cells the review reads, by column name, in the order of ReviewCells.
constexpr std::array kNames{"tag",       "file",      "model",          "pipe_size",     "schedule",
                            "fluid",     "flow_min",  "flow_max",       "flow_unit",     "dp_min",
                            "dp_max",    "dp_unit",   "turndown_flow",  "max_allowable_flow",
                            "resonant_flow", "warnings", "status"};

} // namespace

ReviewFile::ReviewFile(const std::vector<std::string>& header, std::string source, std::size_t rows)
    : source_(std::move(source)) {
    rows_.reserve(rows);
    for (const char* name : kNames) {
        const auto it = std::find(header.begin(), header.end(), name);
        at_.push_back(it == header.end() ? -1 : static_cast<int>(it - header.begin()));
    }
}

void ReviewFile::add(const Row& row) {
    // A column missing from the header, or a row too short to reach it, leaves an empty view. The
    // views point into row and are passed on before it can go away.
    std::array<std::string_view, kNames.size()> v{};
    for (std::size_t k = 0; k < kNames.size(); ++k)
        if (at_[k] >= 0 && static_cast<std::size_t>(at_[k]) < row.fields.size()) v[k] = row.fields[static_cast<std::size_t>(at_[k])];
    // Positional: kNames and the members of ReviewCells must change together, or cells land under
    // the wrong heading.
    rows_.push_back(review_row({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10],
                                v[11], v[12], v[13], v[14], v[15], v[16]}));
}

bool ReviewFile::write(const std::string& path, const ReviewChanges* changes) {
    // Sorted in place, by an order of row numbers, so the rows are never held twice.
    std::vector<std::uint32_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0u);
    // Stable, so rows that compare equal stay in the order they were added.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return review_before(rows_[a], rows_[b]); });
    // order[i] is the old place of the row that belongs at i. With order {2, 0, 1}, row 0 is set
    // aside, row 2 moves to 0, row 1 to 2, and the one set aside to 1. Each place filled gets
    // order[j] = j, so later turns skip it.
    for (std::uint32_t i = 0; i < order.size(); ++i) { // each cycle of the order, once
        if (order[i] == i) continue;
        ReviewRow first = std::move(rows_[i]);
        std::uint32_t j = i;
        for (; order[j] != i; j = std::exchange(order[j], j)) rows_[j] = std::move(rows_[order[j]]);
        rows_[j] = std::move(first);
        order[j] = j;
    }
    const ReviewPages pages(rows_, {source_, sheet_date(platform::local_time())}, changes);
    const std::string bytes =
        platform::pdf_pages(pages.count(), [&](std::size_t i) { return pages.page(i); }, kReviewPage);
    // An empty result means no PDF was made; errno is set here because callers read the reason
    // from it.
    if (bytes.empty()) {
        errno = EIO;
        return false;
    }
    return platform::write_file_atomic(path, bytes);
}

std::string review_source(const std::string& index, const std::vector<std::string>& files) {
    if (!index.empty()) return index == "-" ? "the index on standard input" : index;
    std::string all;
    for (const std::string& f : files) {
        if (!all.empty()) all += ", ";
        all += f;
        // Checked after a whole name is added, so no name is cut and the heading stays short
        // however many files there are.
        if (all.size() > 200) return all + ", ...";
    }
    return all;
}

} // namespace batch
