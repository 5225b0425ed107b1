#pragma once
// The printed sheet as a one-page PDF, in a monospace font with the frame
// glyphs, so any printer the print service drives prints it as the screen shows it.

#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace platform {

enum class Paper { letter, a4 };

// A line chart in data units, drawn over 0..x_max and 0..y_max. Texts are code page 437.
struct ChartMark {
    double x, y;
    std::string label;
};
struct ChartLine { // vertical, at x
    double x;
    std::string label;
};
struct Chart {
    std::string title, x_label, y_label;
    double x_max = 1, y_max = 1;
    std::vector<std::pair<double, double>> curve; // (x, y), in order of x
    std::vector<ChartMark> marks;
    std::vector<ChartLine> verticals;
    double band_top = 0; // a horizontal band from 0 to here; 0 none
    std::string band_label;
    std::vector<std::string> notes; // lines of text below the chart
};

// The rows (code page 437, 80 characters each) as PDF bytes, with the chart on
// a second page when there is one; empty on failure.
std::string sheet_pdf(const std::vector<std::string>& rows, Paper paper,
                      const Chart* chart = nullptr);

// The sheet's lines inside a printer file: lines of 80 characters separated by
// CR LF, after any set-up bytes and before an optional form feed.
std::vector<std::string> printer_file_rows(std::string_view bytes);

} // namespace platform
