#include "platform/print/sheet_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>

#include "platform/cp437.h"
#include "platform/print/drawing.h"

namespace platform {

namespace {

constexpr int kSheetCols = 80;
constexpr int kLineBytes = 80, kLinesMax = 60;
constexpr double kMargin = 36.0; // pt, half an inch on every side

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string sheet_pdf(const std::vector<std::string>& rows, Paper paper, const Drawing* second) {
    std::string out;
    PageSize page = page_size(paper);
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append_bytes, &out, page.width, page.height);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, kSheetFace, CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);

    // Measure at size 1, then take the largest size at which 80 columns and
    // every line fit inside the margins; the line pitch is the font's height,
    // so frame lines join from one line to the next.
    cairo_set_font_size(cr, 1.0);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, "M", &te);
    double advance = te.x_advance > 0 ? te.x_advance : 0.6;
    double pitch = fe.height > 0 ? fe.height : 1.17;
    int lines = std::max(1, static_cast<int>(rows.size()));
    double size = std::min((page.width - 2 * kMargin) / (kSheetCols * advance),
                           (page.height - 2 * kMargin) / (lines * pitch));
    cairo_set_font_size(cr, size);
    double left = (page.width - kSheetCols * advance * size) / 2;
    double top = kMargin;

    cairo_set_source_rgb(cr, 0, 0, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string line = rows[i];
        // A blank for every byte the printer file leaves blank.
        for (char& c : line)
            if (static_cast<unsigned char>(c) <= 30) c = ' ';
        std::string utf8 = cp437::to_utf8(line);
        cairo_move_to(cr, left, top + (static_cast<double>(i) * pitch + fe.ascent) * size);
        cairo_show_text(cr, utf8.c_str());
    }
    cairo_show_page(cr);
    if (second) {
        draw(cr, *second);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) out.clear();
    return out;
}

std::vector<std::string> printer_file_rows(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\f') bytes.remove_suffix(1);
    // The lines are the file's tail; whatever comes before them is set-up bytes.
    constexpr std::size_t kSheetBytes = kLinesMax * kLineBytes + (kLinesMax - 1) * 2;
    std::vector<std::string> rows;
    if (bytes.size() >= kSheetBytes) {
        std::string_view sheet = bytes.substr(bytes.size() - kSheetBytes);
        bool framed = true;
        for (int i = 1; i < kLinesMax && framed; ++i)
            framed = sheet.substr(static_cast<std::size_t>(i) * (kLineBytes + 2) - 2, 2) == "\r\n";
        if (framed) {
            for (int i = 0; i < kLinesMax; ++i)
                rows.emplace_back(sheet.substr(static_cast<std::size_t>(i) * (kLineBytes + 2),
                                               kLineBytes));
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

} // namespace platform
