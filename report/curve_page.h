#pragma once
// The second page of the sheet's PDF: a heading (tag, model, file, date, page
// number), the flow curve chart, the table of its numbers and the warnings of
// the application, as items for the platform to draw.

#include <string>
#include <vector>

#include "platform/print/drawing.h"
#include "platform/print/pdf_pages.h"
#include "report/curve_layout.h"

struct CurvePage {
    CurveData chart;
    std::vector<std::string> table; // lines under the chart
    std::string tag, model, file, date;
    std::vector<std::string> warnings;
};

// The pages of the sheet's PDF: the sheet, the curve, the measurement.
inline constexpr int kPdfPages = 3;

// The heading of a page after the sheet: tag, model, file, date, "Page N of 3",
// a rule and the page's title (code page 437).
struct PageHeading {
    std::string tag, model, file, date;
    int number;
    std::string title;
};
void draw_page_heading(platform::Drawing& d, const PageHeading& heading, double width);
// Where a page's own items begin below its heading, pt.
inline constexpr double kPageBodyTop = 118;

// Where the chart's frame goes on a page of this size.
platform::Box curve_plot_box(platform::PageSize page);

platform::Drawing draw_curve_page(const CurvePage& page, platform::PageSize size);
