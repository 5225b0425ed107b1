#include "report/sheet_pdf.h"

#include <algorithm>

#include "screen/report_view.h"

namespace {

constexpr double kMargin = 36.0; // pt, half an inch on every side

} // namespace

std::vector<std::string> printer_file_rows(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\f') bytes.remove_suffix(1);
    // The lines are the file's tail; whatever comes before them is set-up bytes.
    constexpr std::size_t kSheetBytes = kReportLines * kReportCols + (kReportLines - 1) * 2;
    std::vector<std::string> rows;
    if (bytes.size() >= kSheetBytes) {
        std::string_view sheet = bytes.substr(bytes.size() - kSheetBytes);
        bool framed = true;
        for (int i = 1; i < kReportLines && framed; ++i)
            framed = sheet.substr(static_cast<std::size_t>(i) * (kReportCols + 2) - 2, 2) == "\r\n";
        if (framed) {
            for (int i = 0; i < kReportLines; ++i)
                rows.emplace_back(sheet.substr(static_cast<std::size_t>(i) * (kReportCols + 2),
                                               kReportCols));
            return rows;
        }
    }
    // Not a whole sheet: every line as it stands.
    for (;;) {
        std::size_t end = bytes.find("\r\n");
        rows.emplace_back(bytes.substr(0, std::min(end, bytes.size())));
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 2);
    }
    return rows;
}

// The line pitch is the face's height, so frame lines join from one line to the next.
platform::Drawing sheet_page(const std::vector<std::string>& rows, platform::PageSize page) {
    const platform::FaceMeasures face = platform::measured_face();
    double advance = face.advance > 0 ? face.advance : 0.6;
    double pitch = face.height > 0 ? face.height : 1.17;
    int lines = std::max(1, static_cast<int>(rows.size()));
    double size = std::min((page.width - 2 * kMargin) / (kReportCols * advance),
                           (page.height - 2 * kMargin) / (lines * pitch));
    double left = (page.width - kReportCols * advance * size) / 2;
    double top = kMargin;

    platform::Drawing drawing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string line = rows[i];
        // A blank for every byte the printer file leaves blank.
        for (char& c : line)
            if (static_cast<unsigned char>(c) <= 30) c = ' ';
        drawing.text_lines.push_back(
            {std::move(line), left, top + (static_cast<double>(i) * pitch + face.ascent) * size, size, {}});
    }
    return drawing;
}

std::vector<platform::Drawing> printer_file_pages(std::string_view bytes, platform::PageSize page) {
    std::vector<platform::Drawing> pages;
    pages.push_back(sheet_page(printer_file_rows(bytes), page));
    return pages;
}

std::string sheet_pdf(const std::vector<std::string>& rows, platform::Paper paper,
                      const std::vector<const platform::Drawing*>& more) {
    const platform::PageSize page = platform::page_size(paper);
    const platform::Drawing sheet = sheet_page(rows, page);
    std::vector<const platform::Drawing*> pages{&sheet};
    pages.insert(pages.end(), more.begin(), more.end());
    return platform::pdf_pages(pages, page);
}
