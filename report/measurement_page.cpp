#include "report/measurement_page.h"

#include <algorithm>

#include "screen/report_view.h"

namespace {

constexpr double kMargin = 48;   // pt, as the curve page
constexpr double kMaxSize = 9.5; // pt

} // namespace

platform::Drawing draw_measurement_page(PageHeading heading, const std::vector<std::string>& rows,
                                        platform::PageSize size) {
    platform::Drawing d;
    heading.number = 3;
    heading.title = "Measurement";
    draw_page_heading(d, heading, size.width);
    // The line pitch is the face's height, so the table's frame joins from line to line.
    const platform::FaceMeasures face = platform::measured_face();
    const double advance = face.advance > 0 ? face.advance : platform::kTextAdvance;
    const double pitch = face.height > 0 ? face.height : 1.17;
    const double ascent = face.ascent > 0 ? face.ascent : platform::kTextAscent;
    const double text_size = std::min(kMaxSize, (size.width - 2 * kMargin) / (kReportCols * advance));
    const double left = (size.width - kReportCols * advance * text_size) / 2;
    double top = kPageBodyTop;
    for (const std::string& row : rows) {
        std::string line = row;
        for (char& c : line)
            if (static_cast<unsigned char>(c) <= 30) c = ' '; // as the printer file prints it
        d.text_lines.push_back({std::move(line), left, top + ascent * text_size, text_size, {}});
        top += pitch * text_size;
        if (top > size.height - kMargin) break;
    }
    return d;
}
