#include "report/curve_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "calc/numfield.h"
#include "report/label_room.h"
#include "report/point_labels.h"

namespace {

using platform::Box;
using room::Clearance;
using room::Placer;
using room::Segment;

// The DP room the flow range's factors 0.5 and 1.5 give under the square law.
constexpr double kLawBelow = 0.25, kLawAbove = 2.25;

bool usable(double v) { return std::isfinite(v) && v > 0; }

// The flow at which a square law reaches a DP.
double law_flow(const CurveLaw& l, double hw) { return l.q * std::sqrt(hw / l.hw); }
bool usable(const CurveLaw& l) { return usable(l.q) && usable(l.hw); }
bool has_law(const CurveData& d) {
    return std::any_of(d.laws.begin(), d.laws.end(), [](const CurveLaw& l) { return usable(l); });
}

// Where the labels of the lines, the band and the arrows are tried, pt.
constexpr double kLineLabelEnds = 4;                // clear of the frame's top and bottom
constexpr double kLineLabelStep = 6;                // down the line
constexpr double kLineLabelOff = kLabelGap + 1.5;   // from the line
constexpr double kLineLabelBeyond = 2 * kLabelSize; // room beyond the label kept clear
constexpr double kBandInset = 3;                    // from the frame, and above the band
constexpr double kBandTopGap = 2;                   // inside the band, below its top
constexpr double kBandStepUp = 4, kBandStepLeft = 8;
constexpr double kArrowInset = 3;                   // the arrow's point inside the frame
constexpr double kArrowEnds = 8;                    // clear of the frame's top and bottom
constexpr double kArrowStep = 5;                    // along the frame
constexpr double kArrowHalfHeight = 3;              // of the arrow's head
constexpr double kArrowLabelGap = 3;                // between the arrow's tail and its label
constexpr double kLegendInset = 6;                  // from the frame
constexpr double kLegendStep = 6;                   // down the frame, twice that across

struct Scale {
    Box plot;
    Range flow, dp;
    // Logarithms apart, as a range's ratio may be beyond a double.
    double x(double q) const {
        return plot.x + (std::log(q) - std::log(flow.lo)) / (std::log(flow.hi) - std::log(flow.lo)) * plot.w;
    }
    double y(double hw) const {
        return plot.bottom() - (std::log(hw) - std::log(dp.lo)) / (std::log(dp.hi) - std::log(dp.lo)) * plot.h;
    }
};

// A limit's mark with the text of its label.
struct MarkedLimit {
    LimitMark mark;
    std::string text;
};

// Beside the vertical line, from the top down, left of it first; each with the
// room beyond it that keeps another line from seeming to own the label.
void label_line(Placer& placer, MarkedLimit& l, const Box& plot) {
    const double x = l.mark.x, length = platform::text_width(l.text, kLabelSize), w = kLabelSize;
    l.mark.label = placer.place(
        {l.text},
        [&](auto offer) {
            for (double y = plot.y + kLineLabelEnds; y + length <= plot.bottom() - kLineLabelEnds;
                 y += kLineLabelStep) {
                const Box left{x - kLineLabelOff - w, y, w, length},
                    left_beyond{x - kLineLabelOff - w - kLineLabelBeyond, y, kLineLabelBeyond, length};
                if (offer(left, &left_beyond)) return;
                const Box right{x + kLineLabelOff, y, w, length},
                    right_beyond{x + kLineLabelOff + w, y, kLineLabelBeyond, length};
                if (offer(right, &right_beyond)) return;
            }
        },
        {.upward = true, .keep_beside = false});
}

// In the band from its right-hand bottom corner, else above it.
std::size_t label_band(Placer& placer, const std::string& text, double band_top, const Box& plot) {
    const double w = platform::text_width(text, kLabelSize), h = kLabelSize;
    return placer.place({text}, [&](auto offer) {
        const auto rows = [&](double bottom, double top) {
            for (; bottom - h >= top; bottom -= kBandStepUp)
                for (double right = plot.right() - kBandInset; right - w >= plot.x + kBandInset;
                     right -= kBandStepLeft)
                    if (offer(Box{right - w, bottom - h, w, h})) return true;
            return false;
        };
        if (!rows(plot.bottom() - kBandInset, band_top + kBandTopGap))
            rows(band_top - kBandInset, plot.y + kBandInset);
    });
}

// An arrow at the edge pointing out of the range, its label inward of it,
// from the bottom up at the right-hand edge, from the top down at the left.
void label_arrow(Placer& placer, MarkedLimit& l, const Box& plot) {
    LimitMark& m = l.mark;
    const double w = platform::text_width(l.text, kLabelSize);
    const bool right = m.edge == Edge::above;
    const double step = right ? -kArrowStep : kArrowStep;
    m.label = placer.place({l.text}, [&](auto offer) {
        for (double y = right ? plot.bottom() - kArrowEnds : plot.y + kArrowEnds;
             right ? y > plot.y + kArrowEnds : y < plot.bottom() - kArrowEnds; y += step) {
            const double tail = right ? m.x - kArrowLength : m.x + kArrowLength;
            const Box arrow{std::min(tail, m.x), y - kArrowHalfHeight, kArrowLength, 2 * kArrowHalfHeight};
            const Box label{right ? tail - kArrowLabelGap - w : tail + kArrowLabelGap,
                            y - kLabelSize / 2, w, kLabelSize};
            if (offer(label, &arrow)) return;
        }
    });
}

// In the frame's top left-hand corner, else along the top and down it.
std::size_t label_legend(Placer& placer, std::vector<std::string> names, const Box& plot) {
    double text = 0;
    for (const std::string& n : names) text = std::max(text, platform::text_width(n, kLabelSize));
    const double w = kLegendSample + kLegendGap + text;
    const double h = static_cast<double>(names.size() - 1) * kLabelPitch + kLabelSize;
    return placer.place(std::move(names), [&](auto offer) {
        for (double y = plot.y + kLegendInset; y + h <= plot.bottom() - kLegendInset; y += kLegendStep)
            for (double x = plot.x + kLegendInset; x + w <= plot.right() - kLegendInset; x += 2 * kLegendStep)
                if (offer(Box{x, y, w, h})) return;
    });
}

} // namespace

double law_dp(const CurveLaw& l, double q) { return usable(l) ? l.hw * (q / l.q) * (q / l.q) : 0; }

std::string number_text(double v, int width) {
    char text[16] = {};
    const double most = std::numeric_limits<float>::max();
    format_value(static_cast<float>(std::clamp(v, -most, most)), text, width);
    std::string s(text);
    s.erase(0, s.find_first_not_of(' '));
    // The zeros that only fill the width say nothing on a chart.
    if (s.find('.') != std::string::npos && s.find_first_of("Ee") == std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s;
}

std::string flow_text(double q, const std::string& unit) {
    std::string s = number_text(q, 8);
    return unit.empty() ? s : s + " " + unit;
}

std::string dp_text(double hw, const std::string& unit) {
    std::string s = number_text(hw, 7);
    return unit.empty() ? s : s + " " + unit;
}

std::string threshold_text(double hw, const std::string& unit) {
    constexpr int kFigures = 4, kDpWidth = 7;
    std::string s = number_text(hw, kDpWidth); // the DP field's text, or its exponent form
    if (const std::size_t point = s.find('.');
        point != std::string::npos && s.find_first_of("Ee") == std::string::npos) {
        const int field_decimals = static_cast<int>(s.size() - point - 1);
        const int leading = static_cast<int>(std::floor(std::log10(std::fabs(hw))));
        const int decimals = std::clamp(kFigures - 1 - leading, 0, std::max(field_decimals, 0));
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, hw);
        s = text;
        if (s.find('.') != std::string::npos) {
            s.erase(s.find_last_not_of('0') + 1);
            if (s.back() == '.') s.pop_back();
        }
    }
    return unit.empty() ? s : s + " " + unit;
}

Range flow_range(const CurveData& d) {
    std::vector<double> lows, highs;
    for (const CurvePoint& p : d.points)
        if (usable(p.q)) lows.push_back(p.q);
    for (const CurveLaw& l : d.laws)
        if (usable(l) && usable(d.low_dp) && usable(law_flow(l, d.low_dp)))
            lows.push_back(law_flow(l, d.low_dp));
    highs = lows;
    for (const CurveLimit& l : d.limits)
        if (usable(l.q)) highs.push_back(l.q);
    if (lows.empty()) lows = highs;
    if (lows.empty()) return {};
    Range r{0.5 * *std::min_element(lows.begin(), lows.end()),
            1.5 * *std::max_element(highs.begin(), highs.end())};
    if (r.hi > r.lo * kFlowSpanMax) {
        double largest = 0;
        for (const CurvePoint& p : d.points)
            if (usable(p.q)) largest = std::max(largest, p.q);
        r.hi = std::max(r.lo * kFlowSpanMax, 1.5 * largest);
    }
    return usable(r.lo) && std::isfinite(r.hi) && r.hi > r.lo ? r : Range{};
}

Range dp_range(const CurveData& d, Range flow) {
    Range r{HUGE_VAL, 0};
    for (const CurveLaw& l : d.laws)
        if (usable(l)) r = {std::min(r.lo, law_dp(l, flow.lo)), std::max(r.hi, law_dp(l, flow.hi))};
    for (const CurvePoint& p : d.points) {
        if (!usable(p.hw)) continue;
        r.lo = std::min(r.lo, p.hw * kLawBelow);
        r.hi = std::max(r.hi, p.hw * kLawAbove);
    }
    if (usable(d.low_dp)) {
        r.lo = std::min(r.lo, d.low_dp * kLawBelow);
        if (!has_law(d)) r.hi = std::max(r.hi, d.low_dp * 4);
    }
    return usable(r.lo) && std::isfinite(r.hi) && r.hi > r.lo ? r : Range{};
}

CurveLayout lay_out_curve(const CurveData& d, platform::Box plot) {
    CurveLayout out;
    out.plot = plot;
    out.flow = flow_range(d);
    out.dp = dp_range(d, out.flow);
    const Scale s{plot, out.flow, out.dp};
    for (LogTick& t : log_ticks(out.flow.lo, out.flow.hi)) {
        double at = s.x(t.value);
        out.flow_ticks.push_back({std::move(t), at});
    }
    for (LogTick& t : log_ticks(out.dp.lo, out.dp.hi)) {
        double at = s.y(t.value);
        out.dp_ticks.push_back({std::move(t), at});
    }

    // The lines first, so that every label keeps clear of all of them. Numbers
    // too large or small for the ranges leave out the law rather than draw it
    // off the chart.
    Clearance clear(plot);
    const auto in_frame = [&](double y) {
        return std::isfinite(y) && y >= plot.y - 0.01 && y <= plot.bottom() + 0.01;
    };
    // A law drawn, by its index among the data's laws; laws left out stay out.
    std::vector<bool> drawn(d.laws.size(), false);
    for (std::size_t i = 0; i < d.laws.size(); ++i) {
        const CurveLaw& l = d.laws[i];
        if (!usable(l) || !in_frame(s.y(law_dp(l, out.flow.lo))) || !in_frame(s.y(law_dp(l, out.flow.hi))))
            continue;
        out.curves.push_back({i, {{s.x(out.flow.lo), s.y(law_dp(l, out.flow.lo))},
                                  {s.x(out.flow.hi), s.y(law_dp(l, out.flow.hi))}}});
        const auto& c = out.curves.back().points;
        clear.add(Segment{c[0].first, c[0].second, c[1].first, c[1].second});
        drawn[i] = true;
    }
    // The transmitter's range, where the axis shows it; the axis is not widened
    // for it, so a chart without a range is the chart of before.
    if (usable(d.range_dp) && d.range_dp >= out.dp.lo && d.range_dp <= out.dp.hi) {
        out.range_line = true;
        out.range_y = s.y(d.range_dp);
        clear.add(Segment{plot.x, out.range_y, plot.right(), out.range_y});
    }
    std::vector<MarkedLimit> limits;
    for (const CurveLimit& l : d.limits) {
        if (!usable(l.q)) continue;
        Edge e = l.q < out.flow.lo ? Edge::below : l.q > out.flow.hi ? Edge::above : Edge::inside;
        double x = e == Edge::inside   ? s.x(l.q)
                   : e == Edge::below ? plot.x + kArrowInset
                                      : plot.right() - kArrowInset;
        LimitMark mark{e, x, 0, 0};
        if (e == Edge::inside) {
            clear.add(Segment{x, plot.y, x, plot.bottom()});
            // Where the line meets the curve of its conditions: the limit's flow and DP.
            if (l.law < d.laws.size() && drawn[l.law]) {
                mark.meets_y = s.y(law_dp(d.laws[l.law], l.q));
                mark.meets = in_frame(mark.meets_y);
            }
        }
        limits.push_back({mark, l.name + " " + flow_text(l.q, d.flow_unit)});
    }
    std::vector<std::vector<std::string>> point_lines;
    for (const CurvePoint& p : d.points) {
        if (!usable(p.q) || !usable(p.hw)) continue;
        out.points.push_back({std::clamp(s.x(p.q), plot.x, plot.right()),
                              std::clamp(s.y(p.hw), plot.y, plot.bottom()), 0, {}});
        const PointMark& m = out.points.back();
        clear.add(Box{m.x - kDotRadius, m.y - kDotRadius, 2 * kDotRadius, 2 * kDotRadius});
        point_lines.push_back({p.name, flow_text(p.q, d.flow_unit), dp_text(p.hw, d.dp_unit)});
    }

    // Labels of the lines first, then the band's, the arrows' and the points'.
    Placer placer(out.labels, clear);
    for (MarkedLimit& l : limits)
        if (l.mark.edge == Edge::inside) label_line(placer, l, plot);
    if (usable(d.low_dp) && d.low_dp > out.dp.lo) {
        out.band = true;
        out.band_top = s.y(std::min(d.low_dp, out.dp.hi));
        out.band_label = label_band(placer, "Low DP below " + threshold_text(d.low_dp, d.dp_unit), out.band_top, plot);
    }
    for (MarkedLimit& l : limits) {
        if (l.mark.edge == Edge::inside) continue;
        label_arrow(placer, l, plot);
        l.mark.y = out.labels[l.mark.label].box.y + kLabelSize / 2;
    }
    place_points(out, placer, std::move(point_lines));
    // Last, so that it takes none of the room the marks' own labels want.
    std::vector<std::string> names;
    for (const CurveLine& c : out.curves) names.push_back(d.laws[c.law].name);
    if (!names.empty()) {
        out.legend = true;
        out.legend_label = label_legend(placer, std::move(names), plot);
    }
    for (MarkedLimit& l : limits) out.limits.push_back(l.mark);
    return out;
}
