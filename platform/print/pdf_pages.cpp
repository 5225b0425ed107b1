/*
 * Turns Drawings into the bytes of a PDF held in memory, using cairo. Both pdf_pages overloads
 * hand pages_pdf a way to get page i; it passes each page to draw and collects what cairo streams
 * out through append_bytes. Cairo's coordinates are points from the top left, as in a Drawing, so
 * items go in unconverted. measured_face reads the same face on a throwaway surface of the same
 * kind.
 */
#include "platform/print/pdf_pages.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

#include "platform/cp437.h"
#include "platform/print/drawing.h"

namespace platform {

namespace {

// closure is the string pages_pdf returns; it has to stay in place until the surface is finished,
// as cairo may write up to then.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t drop_bytes(void*, const unsigned char*, unsigned int) {
    return CAIRO_STATUS_SUCCESS;
}

void set_colour(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void rect(cairo_t* cr, const FilledRect& r) {
    set_colour(cr, r.fill);
    cairo_rectangle(cr, r.box.x, r.box.y, r.box.w, r.box.h);
    cairo_fill(cr);
}

void polyline(cairo_t* cr, const Polyline& l) {
    if (l.points.size() < 2) return;
    static constexpr double kDash[] = {4, 3}; // pt
    set_colour(cr, l.colour);
    cairo_set_line_width(cr, l.width);
    // A count of 0 turns dashing off, so a solid line ignores kDash.
    cairo_set_dash(cr, kDash, l.dashed ? 2 : 0, 0);
    // cairo_show_text leaves a current point behind, even for the next page. With the path
    // emptied, the first cairo_line_to acts as a move instead of drawing from there.
    cairo_new_path(cr);
    for (const auto& [x, y] : l.points) cairo_line_to(cr, x, y);
    if (l.filled) {
        cairo_close_path(cr);
        cairo_fill(cr);
    } else {
        cairo_stroke(cr);
    }
    cairo_set_dash(cr, nullptr, 0, 0);
}

void dot(cairo_t* cr, const Dot& d) {
    set_colour(cr, d.colour);
    cairo_new_path(cr);
    cairo_arc(cr, d.x, d.y, d.radius, 0, 2 * M_PI);
    cairo_fill(cr);
}

// At the size asked for, or smaller where the face runs wider than its measures
// say, so that a text never leaves its box.
void text(cairo_t* cr, const Text& t) {
    std::string utf8 = cp437::to_utf8(t.text);
    const double room = t.upward ? t.box.h : t.box.w;
    cairo_set_font_size(cr, t.size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, utf8.c_str(), &te);
    double size = t.size;
    // Advance grows in step with size, so scaling by room / advance just fits: at 9 pt, an advance
    // of 60 in a room of 50 gives 7.5 pt. The test against 0 keeps the division valid even if the
    // room is negative.
    if (te.x_advance > room && te.x_advance > 0) size = t.size * room / te.x_advance;
    cairo_set_font_size(cr, size);
    set_colour(cr, t.colour);
    cairo_save(cr);
    if (t.upward) {
        // The origin goes to the bottom of the box and the turn makes the text run upward, its
        // ascent towards the left edge. The offset uses t.size, not the reduced size, so a
        // shrunken text keeps its baseline: with x 100 and size 10 it is at 107.6.
        cairo_translate(cr, t.box.x + kTextAscent * t.size, t.box.bottom());
        cairo_rotate(cr, -M_PI / 2);
    } else {
        cairo_translate(cr, t.box.x, t.box.y + kTextAscent * t.size);
    }
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, utf8.c_str());
    cairo_restore(cr);
}

void text_line(cairo_t* cr, const TextLine& t) {
    cairo_set_font_size(cr, t.size);
    set_colour(cr, t.colour);
    cairo_move_to(cr, t.x, t.baseline);
    cairo_show_text(cr, cp437::to_utf8(t.text).c_str());
}

// Later kinds paint over earlier ones, so texts stay on top of fills and lines. The face is
// selected once here for both text routines, which set only their size; the save and restore keep
// these settings from reaching the next page.
void draw(cairo_t* cr, const Drawing& drawing) {
    cairo_save(cr);
    cairo_select_font_face(cr, kSheetFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const FilledRect& r : drawing.rects) rect(cr, r);
    for (const Polyline& l : drawing.lines) polyline(cr, l);
    for (const Dot& d : drawing.dots) dot(cr, d);
    for (const Text& t : drawing.texts) text(cr, t);
    for (const TextLine& t : drawing.text_lines) text_line(cr, t);
    cairo_restore(cr);
}

// page(i) gives page i, drawn before the next is asked for.
template <class Page>
std::string pages_pdf(std::size_t count, const Page& page, PageSize size) {
    std::string out;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(append_bytes, &out, size.width, size.height);
    cairo_t* cr = cairo_create(surface);
    for (std::size_t i = 0; i < count; ++i) {
        // A Drawing returned by value lives until draw returns, so only one generated page is held
        // at a time.
        draw(cr, page(i));
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes the rest of the document into out, so the status is read after it and
    // before the surface is released. On an error the partial bytes are dropped and the result is
    // empty.
    cairo_surface_finish(surface);
    bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) out.clear();
    return out;
}

} // namespace

std::string pdf_pages(std::span<const Drawing* const> pages, PageSize size) {
    // The explicit return type passes each page by reference; without it the lambda would copy the
    // Drawing. The pointers must not be null.
    return pages_pdf(pages.size(), [&](std::size_t i) -> const Drawing& { return *pages[i]; }, size);
}

std::string pdf_pages(std::size_t count, const std::function<Drawing(std::size_t)>& page, PageSize size) {
    return pages_pdf(count, page, size);
}

// Measured on a PDF surface, whose metrics are not hinted, as the pages are set.
FaceMeasures measured_face() {
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(drop_bytes, nullptr, 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, kSheetFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // At size 1 the extents are already in em, so callers can multiply them by any size.
    cairo_set_font_size(cr, 1.0);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, "M", &te);
    FaceMeasures face{te.x_advance, fe.height, fe.ascent};
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return face;
}

} // namespace platform
