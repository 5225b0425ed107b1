#pragma once
// The printed sheet as a one-page PDF, in a monospace font with the frame
// glyphs, so any printer the print service drives prints it as the screen shows it.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Paper { letter, a4 };

struct PageSize {
    double width, height; // pt
};

constexpr PageSize page_size(Paper paper) {
    return paper == Paper::a4 ? PageSize{595.276, 841.890} : PageSize{612.0, 792.0};
}

struct Drawing;

// The rows (code page 437, 80 characters each) as PDF bytes, with a second
// page drawn from its items when there is one; empty on failure.
std::string sheet_pdf(const std::vector<std::string>& rows, Paper paper,
                      const Drawing* second = nullptr);

// The sheet's lines inside a printer file: lines of 80 characters separated by
// CR LF, after any set-up bytes and before an optional form feed.
std::vector<std::string> printer_file_rows(std::string_view bytes);

} // namespace platform
