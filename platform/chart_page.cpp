/*
 * Draws one chart page with cairo, in points with y growing downwards. draw_chart_page sets up a
 * Frame that maps data values to the page, then paints in layers: the grey band first, so that
 * axes and curve stay visible over it, then axes, vertical lines, curve, marks and, below the
 * plot, the notes. The helpers share the font, colour and line width held in cr, so each depends
 * on what was set before it. Text arrives as CP437 and is converted to UTF-8 just before cairo
 * gets it.
 */
#include "platform/chart_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr double kLeft = 90, kRight = 50, kTop = 110, kPlotHeight = 420; // pt
constexpr double kFontSize = 9, kTitleSize = 12;                         // pt

// Where data values land on the page.
struct Frame {
    double x0, y0, w, h; // pt: left, bottom, width, height
    double x_max, y_max;
    // With x_max 10, a left edge of 90 and a width of 472, x = 5 gives 90 + 236 = 326.
    double px(double x) const { return x0 + x / x_max * w; }
    double py(double y) const { return y0 - y / y_max * h; }
};

void show(cairo_t* cr, const std::string& cp_text, double x, double y) {
    std::string utf8 = cp437::to_utf8(cp_text);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, utf8.c_str());
}

// Measures in the font and size currently set in cr, so set them before calling.
double text_width(cairo_t* cr, const std::string& cp_text) {
    std::string utf8 = cp437::to_utf8(cp_text);
    cairo_text_extents_t te;
    cairo_text_extents(cr, utf8.c_str(), &te);
    return te.x_advance;
}

// Plain decimals, as many as the step needs; exponents only far from 1.
std::string tick_text(double v, double step) {
    char text[32];
    if (step >= 1e-4 && step < 1e8) {
        // A step of 0.2 has a log10 of about -0.7, floor -1, so one decimal; 50 gives -1, raised
        // to 0. The 1e-9 keeps a step such as 0.01 from being floored to -3 through rounding.
        int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
    } else {
        std::snprintf(text, sizeof text, "%g", v);
    }
    return text;
}

void axes(cairo_t* cr, const Frame& f, const Chart& chart) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, f.x0, f.y0 - f.h, f.w, f.h);
    cairo_stroke(cr);
    cairo_set_font_size(cr, kFontSize);
    const double xs = tick_step(f.x_max, 8), ys = tick_step(f.y_max, 10);
    // Multiplying i by the step avoids adding up rounding errors, and the tolerance keeps the tick
    // that falls on the maximum itself.
    for (int i = 0; i * xs <= f.x_max * (1 + 1e-9); ++i) {
        double x = f.px(i * xs);
        cairo_move_to(cr, x, f.y0);
        cairo_line_to(cr, x, f.y0 + 4);
        std::string t = tick_text(i * xs, xs);
        show(cr, t, x - text_width(cr, t) / 2, f.y0 + 14);
    }
    for (int i = 0; i * ys <= f.y_max * (1 + 1e-9); ++i) {
        double y = f.py(i * ys);
        cairo_move_to(cr, f.x0 - 4, y);
        cairo_line_to(cr, f.x0, y);
        std::string t = tick_text(i * ys, ys);
        show(cr, t, f.x0 - 7 - text_width(cr, t), y + 3);
    }
    // Draws the ticks of both axes at once; the text calls between them leave the path in place.
    cairo_stroke(cr);
    show(cr, chart.x_label, f.x0 + (f.w - text_width(cr, chart.x_label)) / 2, f.y0 + 32);
    cairo_save(cr);
    // After the quarter turn the text runs upwards. A 100 pt label on the 420 pt axis starts 160
    // pt above the bottom and ends 160 pt below the top.
    cairo_translate(cr, f.x0 - 52, f.y0 - (f.h - text_width(cr, chart.y_label)) / 2);
    cairo_rotate(cr, -M_PI / 2);
    show(cr, chart.y_label, 0, 0);
    cairo_restore(cr);
}

void band(cairo_t* cr, const Frame& f, const Chart& chart) {
    // Written so that NaN is skipped as well as zero and negative values.
    if (!(chart.band_top > 0)) return;
    double top = std::min(chart.band_top, f.y_max);
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_rectangle(cr, f.x0, f.py(top), f.w, f.py(0) - f.py(top));
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_font_size(cr, kFontSize);
    show(cr, chart.band_label, f.x0 + f.w - 4 - text_width(cr, chart.band_label),
         std::max(f.py(top) - 3, f.y0 - f.h + 10));
}

void verticals(cairo_t* cr, const Frame& f, const Chart& chart) {
    const double dash[] = {4, 3};
    cairo_set_font_size(cr, kFontSize);
    int shown = 0;
    for (const ChartLine& line : chart.verticals) {
        if (!(line.x > 0) || line.x > f.x_max * (1 + 1e-9)) continue;
        double x = f.px(line.x);
        cairo_set_source_rgb(cr, 0.6, 0, 0);
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, x, f.y0);
        cairo_line_to(cr, x, f.y0 - f.h);
        cairo_stroke(cr);
        // Back to solid, or the curve would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        // Labels above the plot, one line each, so lines close together stay readable.
        double w = text_width(cr, line.label);
        double left = std::clamp(x - w / 2, f.x0 - 40, f.x0 + f.w + 40 - w);
        show(cr, line.label, left, f.y0 - f.h - 6 - 11.0 * shown++);
    }
}

void curve(cairo_t* cr, const Frame& f, const Chart& chart) {
    if (chart.curve.empty()) return;
    cairo_save(cr);
    // Curve points are not limited to the axes, so the clip cuts the line at the frame; the
    // restore lifts it again for the marks.
    cairo_rectangle(cr, f.x0, f.y0 - f.h, f.w, f.h);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, f.px(chart.curve[0].first), f.py(chart.curve[0].second));
    for (const auto& [x, y] : chart.curve) cairo_line_to(cr, f.px(x), f.py(y));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void marks(cairo_t* cr, const Frame& f, const Chart& chart) {
    cairo_set_font_size(cr, kFontSize);
    double raise = 5;
    for (const ChartMark& m : chart.marks) {
        // A point beyond an axis maximum is drawn on the edge of the plot.
        double x = f.px(std::min(m.x, f.x_max)), y = f.py(std::min(m.y, f.y_max));
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_new_path(cr); // no line from the last text to the point
        cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
        cairo_fill(cr);
        // Left of the point when the label would leave the plot on the right; each
        // label a line higher than the one before, so points close together stay readable.
        double w = text_width(cr, m.label);
        double left = x + 6 + w > f.x0 + f.w ? x - 6 - w : x + 6;
        show(cr, m.label, left, y - raise);
        raise += 11;
    }
}

} // namespace

double tick_step(double span, int max_ticks) {
    if (!(span > 0) || !std::isfinite(span) || max_ticks < 1) return 1;
    double raw = span / max_ticks;
    // For span 100 and 8 ticks raw is 12.5 and power 10; 10 is too small, so the step is 20,
    // giving 5 steps. The tolerance accepts a raw value that is already round despite rounding.
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9)) return m * power;
    return 10 * power;
}

void draw_chart_page(cairo_t* cr, double width, double height, const Chart& chart) {
    (void)height;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_font_size(cr, kTitleSize);
    show(cr, chart.title, (width - text_width(cr, chart.title)) / 2, 60);
    // Zero, negative, NaN or infinite maxima make that axis or both run from 0 to 1, which keeps
    // px and py from dividing by zero.
    const bool usable = chart.x_max > 0 && chart.y_max > 0 && std::isfinite(chart.x_max) &&
                        std::isfinite(chart.y_max);
    Frame f{kLeft, kTop + kPlotHeight, width - kLeft - kRight, kPlotHeight,
            usable ? chart.x_max : 1, usable ? chart.y_max : 1};
    band(cr, f, chart);
    axes(cr, f, chart);
    verticals(cr, f, chart);
    curve(cr, f, chart);
    marks(cr, f, chart);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    double y = f.y0 + 60;
    for (const std::string& note : chart.notes) {
        show(cr, note, f.x0, y);
        y += 13;
    }
}

} // namespace platform
