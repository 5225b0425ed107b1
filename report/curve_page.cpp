/*
 * Draws a page with a heading, a log-log chart and a table with warnings, by appending texts,
 * lines, rectangles and dots to a platform::Drawing. draw_curve_page runs the steps; lay_out_curve
 * has by then settled the chart's scales, marks and label boxes, so the chart step only turns them
 * into drawing items. Tick numbers, axis titles and the table are placed here instead. Every step
 * shares the one Drawing through Page, and y grows down the page.
 */
#include "report/curve_page.h"

#include "report/page_text.h"
#include "report/report_text.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::Box;
using platform::Rgb;

constexpr double kMargin = 48;                         // pt
constexpr double kHeadingSize = 10, kSmallSize = 9;    // pt
constexpr double kTickSize = 8, kTableSize = 8.5;      // pt
constexpr double kTablePitch = 11;                     // pt
// The frame runs from 118 to 488 pt down the page, below the title's baseline at 100. The table
// hangs from the frame's bottom, so a change here moves it too.
constexpr double kPlotTop = 118, kPlotHeight = 370;    // pt
// The left room holds the DP numbers and the upright title: 8 + widest number + 8 + 9 pt. With 66
// pt, numbers wider than 41 pt push the title into the margin.
constexpr double kPlotLeft = 66, kPlotRightGap = 8;    // pt, beyond the margins
constexpr double kTickLength = 5, kMinorTickLength = 3; // pt

constexpr Rgb kBlack{0, 0, 0}, kGrey{0.35, 0.35, 0.35}, kBand{0.88, 0.88, 0.88};
constexpr Rgb kLimit{0.65, 0, 0};
// The curves' colours, in the order of the laws (the maximum conditions' first).
constexpr Rgb kRange{0.85, 0.45, 0}; // the transmitter range
constexpr Rgb kCurves[] = {{0, 0, 0.7}, {0, 0.45, 0.15}, {0.5, 0.15, 0.6}};

// The page being drawn, with the small steps of drawing it.
struct Page {
    // Keeps a reference only, so the Drawing must outlive the Page; several Pages may append to
    // one Drawing.
    explicit Page(platform::Drawing& d) : items(d) {}
    void text(const std::string& t, double size, double x, double baseline, Rgb c = kBlack) {
        items.texts.push_back({t, platform::text_box(t, size, x, baseline), size, c, false});
    }
    void right_text(const std::string& t, double size, double right, double baseline) {
        text(t, size, right - platform::text_width(t, size), baseline);
    }
    void line(double x0, double y0, double x1, double y1, Rgb c = kBlack, double w = 0.8,
              bool dashed = false) {
        items.lines.push_back({{{x0, y0}, {x1, y1}}, w, c, dashed, false});
    }
    platform::Drawing& items;
};

} // namespace

// The page number and the date are measured first and keep their full width at the right. The tag,
// model and file texts are cut to what remains, less a 12 pt gap, so the two sides of a row stay
// apart.
void draw_page_heading(platform::Drawing& d, const PageHeading& page, double width) {
    Page p(d);
    const double right = width - kMargin;
    const std::string number = "Page " + std::to_string(page.number) + " of " + std::to_string(kPdfPages);
    const double room = right - kMargin - platform::text_width(number, kHeadingSize) - 12;
    p.text(cut(printable("Tag: " + page.tag + "   Model: " + page.model),
               chars_in(room, kHeadingSize)),
           kHeadingSize, kMargin, 56);
    p.right_text(number, kHeadingSize, right, 56);
    const std::string date = printable(page.date);
    const double file_room = right - kMargin - platform::text_width(date, kSmallSize) - 12;
    p.text(cut(printable("File: " + page.file), chars_in(file_room, kSmallSize)), kSmallSize,
           kMargin, 70);
    p.right_text(date, kSmallSize, right, 70);
    p.line(kMargin, 77, right, 77, kGrey, 0.5);
    p.text(page.title, 11, (width - platform::text_width(page.title, 11)) / 2, 100);
}

namespace {

void axes(Page& p, const CurveLayout& l, const CurveData& data) {
    const Box& f = l.plot;
    p.items.lines.push_back({{{f.x, f.y}, {f.right(), f.y}, {f.right(), f.bottom()},
                           {f.x, f.bottom()}, {f.x, f.y}},
                          0.8, kBlack, false, false});
    // Far left of the page, so that the first number passes the spacing test.
    double last_right = -1e9;
    for (const AxisTick& t : l.flow_ticks) {
        p.line(t.at, f.bottom(), t.at, f.bottom() + (t.tick.major ? kTickLength : kMinorTickLength));
        if (t.tick.text.empty()) continue;
        const double w = platform::text_width(t.tick.text, kTickSize);
        // The tick stays, only its number is dropped. After a number ending at x = 200, one
        // starting at 205 is left out and one starting at 206 is drawn.
        if (t.at - w / 2 < last_right + 6) continue; // too close to the one before
        p.text(t.tick.text, kTickSize, t.at - w / 2, f.bottom() + 8 + platform::kTextAscent * kTickSize);
        last_right = t.at + w / 2;
    }
    // The DP numbers are taken from the bottom up, so last_top starts far below the page. widest
    // counts only numbers really drawn and decides how far left the title goes.
    double widest = 0, last_top = 1e9;
    for (const AxisTick& t : l.dp_ticks) {
        p.line(f.x - (t.tick.major ? kTickLength : kMinorTickLength), t.at, f.x, t.at);
        if (t.tick.text.empty()) continue;
        // With 8 pt numbers and a 3 pt gap, ticks need 11 pt between them: after a number at y =
        // 300, one at 290 is skipped and one at 289 is drawn.
        if (t.at + kTickSize / 2 > last_top - 3) continue;
        const double w = platform::text_width(t.tick.text, kTickSize);
        p.text(t.tick.text, kTickSize, f.x - 8 - w, t.at + 0.26 * kTickSize);
        widest = std::max(widest, w);
        last_top = t.at - kTickSize / 2;
    }
    const std::string x_title = "Flow (" + data.flow_unit + ")";
    p.text(x_title, kSmallSize, f.x + (f.w - platform::text_width(x_title, kSmallSize)) / 2,
           f.bottom() + 34);
    const std::string y_title = "Differential pressure (" + data.dp_unit + ")";
    const double long_side = platform::text_width(y_title, kSmallSize);
    // The title runs up the page, so its box is turned: the type size is the width and the text's
    // length the height. Page::text would give it a level box.
    p.items.texts.push_back({y_title,
                          {f.x - 8 - widest - 8 - kSmallSize, f.y + (f.h - long_side) / 2,
                           kSmallSize, long_side},
                          kSmallSize, kBlack, true});
}

// Chosen by the law's index in the data, not by its place among the curves drawn, so a law left
// out doesn't change the others' colours. Laws 0, 1 and 2 have their own; later ones share the
// third.
Rgb curve_colour(const CurveLine& c) { return kCurves[std::min<std::size_t>(c.law, std::size(kCurves) - 1)]; }

void chart(Page& p, const CurveLayout& l) {
    const Box& f = l.plot;
    if (l.band) p.items.rects.push_back({{f.x, l.band_top, f.w, f.bottom() - l.band_top}, kBand});
    for (const CurveLine& c : l.curves) p.items.lines.push_back({c.points, 1.2, curve_colour(c), false, false});
    if (l.range_line) p.line(f.x, l.range_y, f.right(), l.range_y, kRange, 0.8, true);
    for (const LimitMark& m : l.limits) {
        const Label& label = l.labels[m.label];
        if (m.edge == Edge::inside) {
            p.line(m.x, f.y, m.x, f.bottom(), kLimit, 0.8, true);
        } else {
            // The arrow points out of the range. At the right edge with m.x = 500 the tail is at
            // 478, the shaft stops at 495 and the head spans 494 to 500, overlapping the shaft by
            // 1 pt; at the left edge it is mirrored.
            const double dir = m.edge == Edge::above ? 1 : -1;
            const double tail = m.x - dir * kArrowLength;
            p.line(tail, m.y, m.x - dir * 5, m.y, kLimit, 1.0);
            p.items.lines.push_back(
                {{{m.x, m.y}, {m.x - dir * 6, m.y - 3}, {m.x - dir * 6, m.y + 3}}, 0.5, kLimit, false, true});
        }
        if (m.meets) // a diamond on the curve where the line meets it
            p.items.lines.push_back({{{m.x, m.meets_y - kMeetRadius},
                                      {m.x + kMeetRadius, m.meets_y},
                                      {m.x, m.meets_y + kMeetRadius},
                                      {m.x - kMeetRadius, m.meets_y}},
                                     0.5, kLimit, false, true});
        const double size = kLabelSize;
        if (label.upward)
            p.items.texts.push_back({label.lines.front(), label.box, size, kLimit, true});
        else
            p.text(label.lines.front(), size, label.box.x,
                   label.box.y + platform::kTextAscent * size, kLimit);
    }
    if (l.band) {
        const Label& label = l.labels[l.band_label];
        p.text(label.lines.front(), kLabelSize, label.box.x,
               label.box.y + platform::kTextAscent * kLabelSize, kGrey);
    }
    if (l.legend) {
        const Label& label = l.labels[l.legend_label];
        double baseline = label.box.y + platform::kTextAscent * kLabelSize;
        // The layout names the legend's lines from its curves in order, so one index serves both.
        for (std::size_t i = 0; i < label.lines.size() && i < l.curves.size(); ++i) {
            // Half the ascent above the baseline, so the sample runs level with the middle of the
            // letters.
            const double mid = baseline - platform::kTextAscent * kLabelSize / 2;
            p.line(label.box.x, mid, label.box.x + kLegendSample, mid, curve_colour(l.curves[i]), 1.2);
            p.text(label.lines[i], kLabelSize, label.box.x + kLegendSample + kLegendGap, baseline);
            baseline += kLabelPitch;
        }
    }
    for (const PointMark& m : l.points) {
        p.items.dots.push_back({m.x, m.y, kDotRadius, kBlack});
        if (!m.leader.empty()) p.items.lines.push_back({m.leader, 0.5, kGrey, false, false});
        const Label& label = l.labels[m.label];
        double baseline = label.box.y + platform::kTextAscent * kLabelSize;
        for (const std::string& line : label.lines) {
            p.text(line, kLabelSize, label.box.x, baseline);
            baseline += kLabelPitch;
        }
    }
}

void table(Page& p, const CurvePage& page, const Box& plot, double page_w, double page_h) {
    double baseline = plot.bottom() + 60;
    const double last = page_h - kMargin;
    const std::size_t width = chars_in(page_w - 2 * kMargin, kTableSize);
    for (const std::string& row : page.table) {
        p.text(cut(printable(row), width), kTableSize, kMargin, baseline);
        baseline += kTablePitch;
    }
    baseline += kTablePitch / 2;
    std::vector<std::string> lines;
    // Two characters are kept for the "- " or the indent before each piece. The test also keeps
    // the unsigned subtraction from wrapping when width is 0 or 1.
    const std::size_t room = width > 3 ? width - 2 : 1;
    for (const std::string& w : page.warnings) {
        std::vector<std::string> pieces = wrapped(printable(w), room);
        for (std::size_t i = 0; i < pieces.size(); ++i)
            lines.push_back((i == 0 ? "- " : "  ") + pieces[i]);
    }
    p.text(lines.empty() ? "Warnings: none" : "Warnings:", kTableSize, kMargin, baseline);
    // Down to the bottom margin; the last line that fits says when more were left out.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        baseline += kTablePitch;
        // Looks one line ahead. With the limit at 744, a line at 730 is drawn since the next fits
        // at 741; at 735 the next would need 746, so "..." takes this line's place. The final line
        // is never replaced, as nothing follows it.
        const bool more = i + 1 < lines.size() && baseline + kTablePitch > last;
        p.text(more ? "..." : lines[i], kTableSize, kMargin, baseline);
        if (more) break;
    }
}

} // namespace

// On a page 612 pt wide the frame starts at 114 and is 442 wide, ending at 556.
Box curve_plot_box(platform::PageSize page) {
    const double left = kMargin + kPlotLeft;
    return {left, kPlotTop, page.width - kMargin - kPlotRightGap - left, kPlotHeight};
}

platform::Drawing draw_curve_page(const CurvePage& page, platform::PageSize size) {
    platform::Drawing d;
    Page p(d);
    draw_page_heading(d, {page.tag, page.model, page.file, page.date, 2,
                          "Differential pressure against flow"},
                      size.width);
    const CurveLayout layout = lay_out_curve(page.chart, curve_plot_box(size));
    chart(p, layout);
    axes(p, layout, page.chart);
    table(p, page, layout.plot, size.width, size.height);
    return d;
}
