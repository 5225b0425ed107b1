#pragma once
// A page of the PDF with a chart: axes with ticks, a curve, marked points,
// vertical lines and a horizontal band, in DejaVu Sans.

#include <cairo.h>

#include "platform/sheet_pdf.h"

namespace platform {

// Draws the chart on the current page of cr (width and height in pt).
void draw_chart_page(cairo_t* cr, double width, double height, const Chart& chart);

// Tick spacing for an axis from 0 to span: 1, 2 or 5 times a power of ten, so
// that the axis gets at most max_ticks steps.
double tick_step(double span, int max_ticks);

} // namespace platform
