#pragma once
// Pages drawn from plain items (drawing.h) as the bytes of a PDF file, set in
// a monospace face with the frame glyphs, so any printer the print service
// drives prints a sheet as the screen shows it.

#include <cstddef>
#include <functional>
#include <span>
#include <string>

namespace platform {

enum class Paper { letter, a4 };

struct PageSize {
    double width, height; // pt
};

constexpr PageSize page_size(Paper paper) {
    return paper == Paper::a4 ? PageSize{595.276, 841.890} : PageSize{612.0, 792.0};
}

struct Drawing;

// One page for each drawing, in order; empty on failure.
std::string pdf_pages(std::span<const Drawing* const> pages, PageSize size);
// count pages, each drawn when its turn comes (only one held at a time).
std::string pdf_pages(std::size_t count, const std::function<Drawing(std::size_t)>& page, PageSize size);

} // namespace platform
