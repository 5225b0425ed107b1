#pragma once
// The review's pages as items for the platform to draw: the plant at a glance
// (the counts and a bar per tag, continued on as many pages as the bars need),
// then the table, one line per row, then what changed since an earlier run
// when there is one to compare with; every page headed by what the run read,
// the date and "Page N of M".

#include <string>
#include <vector>

#include "platform/print/drawing.h"
#include "platform/print/pdf_pages.h"
#include "report/review.h"
#include "report/review_changes.h"

struct ReviewHeading {
    std::string source; // the index, or the files (UTF-8)
    std::string date;
};

// The review's paper: Letter turned, for the table's width.
inline constexpr platform::PageSize kReviewPage{792, 612};

// How many bars the first chart page holds and each page after it, and the table's lines a page.
inline constexpr std::size_t kBarsFirstPage = 34, kBarsPage = 42, kTableLinesPage = 52;
// The lines a page of the changes holds.
inline constexpr std::size_t kChangeLinesPage = 48;

// The pages drawn one at a time, so that a review of many rows never holds
// them all: rows in the table's order (review_before), both kept by reference;
// changes null: no section of them.
class ReviewPages {
public:
    ReviewPages(const std::vector<ReviewRow>& rows, ReviewHeading heading, const ReviewChanges* changes = nullptr);
    std::size_t count() const;
    platform::Drawing page(std::size_t index) const;

private:
    static std::size_t room(); // characters a line of the changes holds

    const std::vector<ReviewRow>& rows_;
    ReviewHeading heading_;
    const ReviewChanges* changes_;
    std::size_t chart_pages_, table_pages_;
    ShareAxis axis_;
    ReviewCounts counts_;
    std::vector<std::string> change_text_;
};
