#include "report/curve_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/numfield.h"
#include "report/label_room.h"

namespace {

using platform::Box;
using room::Clearance;
using room::crosses;
using room::grown;
using room::meets;
using room::overlap;
using room::Segment;

// The DP room the flow range's factors 0.5 and 1.5 give under the square law.
constexpr double kLawBelow = 0.25, kLawAbove = 2.25;

bool usable(double v) { return std::isfinite(v) && v > 0; }

// The first clear candidate, else the one that crosses least.
template <typename Fit>
std::size_t best(std::size_t count, Fit hits) {
    std::size_t chosen = 0;
    int fewest = -1;
    for (std::size_t i = 0; i < count; ++i) {
        int h = hits(i);
        if (h == 0) return i;
        if (fewest < 0 || h < fewest) {
            fewest = h;
            chosen = i;
        }
    }
    return chosen;
}

double lines_width(const std::vector<std::string>& lines) {
    double w = 0;
    for (const std::string& l : lines) w = std::max(w, platform::text_width(l, kLabelSize));
    return w;
}

double lines_height(std::size_t n) {
    return n == 0 ? 0 : static_cast<double>(n - 1) * kLabelPitch + kLabelSize;
}

// The flow at which the square law reaches a DP.
double law_flow(const CurveData& d, double hw) { return d.law_q * std::sqrt(hw / d.law_hw); }
double law_dp(const CurveData& d, double q) { return d.law_hw * (q / d.law_q) * (q / d.law_q); }
bool has_law(const CurveData& d) { return usable(d.law_q) && usable(d.law_hw); }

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

class Placer {
public:
    Placer(CurveLayout& layout, const Clearance& clear) : out_(layout), clear_(clear) {}

    // The label at the first clear candidate; with, when given, a box beside each
    // candidate that must be clear too, and is taken as well when keep is set.
    std::size_t place(std::vector<std::string> lines, const std::vector<Box>& candidates,
                      bool upward = false, const std::vector<Box>& with = {}, bool keep = true) {
        std::size_t i = best(candidates.size(), [&](std::size_t k) {
            int h = clear_.hits(candidates[k]);
            if (k < with.size()) h += clear_.hits(with[k], false);
            return h;
        });
        Box box = candidates.empty() ? Box{} : candidates[i];
        clear_.add(box);
        if (keep && i < with.size()) clear_.add(with[i]);
        out_.labels.push_back({std::move(lines), box, upward});
        return out_.labels.size() - 1;
    }

    int hits(const Box& b) const { return clear_.hits(b); }
    bool inside(const Box& b) const { return clear_.inside(b); }
    int box_hits(const Segment& s) const { return clear_.box_hits(s); }
    int line_hits(const Segment& s) const { return clear_.line_hits(s); }
    void add(const Segment& s) { clear_.add(s); }

private:
    CurveLayout& out_;
    Clearance clear_;
};

// Beside a vertical line at x, from the top down, left of it first; each with
// the room beyond it that keeps another line from seeming to own the label.
void beside_line(double x, double length, const Box& plot, std::vector<Box>& labels,
                 std::vector<Box>& beyond_them) {
    const double w = kLabelSize, off = kLabelGap + 1.5, beyond = 2 * kLabelSize;
    for (double y = plot.y + 4; y + length <= plot.bottom() - 4; y += 6) {
        labels.push_back({x - off - w, y, w, length});
        beyond_them.push_back({x - off - w - beyond, y, beyond, length});
        labels.push_back({x + off, y, w, length});
        beyond_them.push_back({x + off + w, y, beyond, length});
    }
}

// Whatever crosses something counts as this much distance.
constexpr double kCrossing = 1000; // pt
// A label farther than this from its point gets a leader line to it.
constexpr double kLeaderFrom = 16; // pt
constexpr double kLeaderCost = 12, kLeaderOverLine = 150; // pt

double distance(double x, double y, const Box& b) {
    const double dx = std::max({b.x - x, 0.0, x - b.right()});
    const double dy = std::max({b.y - y, 0.0, y - b.bottom()});
    return std::hypot(dx, dy);
}

struct Place {
    Box box;
    bool led = false;
    Segment leader{};
    double cost = 0;
};

// From the edge of the point's dot to the clear space around the box.
Segment leader_to(double x, double y, const Box& b) {
    const Box g = grown(b, kLabelGap);
    const double ex = std::clamp(x, g.x, g.right()), ey = std::clamp(y, g.y, g.bottom());
    // Clear of the dot's own room, kept as for every other mark.
    const double len = std::hypot(ex - x, ey - y), start = (kDotRadius + kLabelGap) * M_SQRT2 + 1;
    return {x + (ex - x) * start / len, y + (ey - y) * start / len, ex, ey};
}

// What two places cost together beyond their own costs.
double clash(const Place& a, const Place& b) {
    const Box ga = grown(a.box, kLabelGap), gb = grown(b.box, kLabelGap);
    double c = kCrossing * overlap(ga, b.box);
    if (a.led) c += kCrossing * crosses(a.leader, gb);
    if (b.led) c += kCrossing * crosses(b.leader, ga);
    if (a.led && b.led) c += kCrossing * meets(a.leader, b.leader);
    return c;
}

// The points' labels together: of every way to place them, the one that costs
// least in all (distance from the points, leaders, crossings); a search cut
// short wherever it can no longer do better.
class PointSearch {
public:
    explicit PointSearch(const std::vector<std::vector<Place>>& places)
        : places_(places), at_(places.size()), best_at_(places.size()) {}

    std::vector<std::size_t> run() {
        step(0, 0);
        return best_at_;
    }

private:
    void step(std::size_t p, double so_far) {
        if (p == places_.size()) {
            best_ = so_far;
            best_at_ = at_;
            return;
        }
        for (std::size_t k = 0; k < places_[p].size(); ++k) {
            double cost = so_far + places_[p][k].cost;
            if (cost >= best_) break; // the places come cheapest first
            for (std::size_t q = 0; q < p; ++q) cost += clash(places_[p][k], places_[q][at_[q]]);
            if (cost >= best_) continue;
            at_[p] = k;
            step(p + 1, cost);
        }
    }

    const std::vector<std::vector<Place>>& places_;
    std::vector<std::size_t> at_, best_at_;
    double best_ = 1e300;
};

// Around a mark, on a grid of places out to kReach, the cheapest ones.
constexpr double kReach = 96, kGrid = 6; // pt
constexpr std::size_t kPlacesPerPoint = 48;

void place_points(CurveLayout& out, Placer& placer, std::vector<std::vector<std::string>> lines) {
    std::vector<std::vector<Place>> places(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PointMark& m = out.points[i];
        const double w = lines_width(lines[i]), h = lines_height(lines[i].size());
        std::vector<Place>& all = places[i];
        for (double dx = -w - kReach; dx <= kReach; dx += kGrid)
            for (double dy = -h - kReach; dy <= kReach; dy += kGrid) {
                Place p{{m.x + dx, m.y + dy, w, h}};
                if (!placer.inside(p.box)) continue;
                const double own = distance(m.x, m.y, p.box);
                p.cost = own + kCrossing * placer.hits(p.box);
                p.led = own > kLeaderFrom;
                if (p.led) {
                    p.leader = leader_to(m.x, m.y, p.box);
                    p.cost += kLeaderCost + kCrossing * placer.box_hits(p.leader) +
                              kLeaderOverLine * placer.line_hits(p.leader);
                }
                // A label nearer another point than its own, with no leader, names the wrong one.
                for (const PointMark& o : out.points)
                    if (&o != &m && distance(o.x, o.y, p.box) < own + 6 && !p.led) p.cost += kCrossing;
                all.push_back(p);
            }
        if (all.empty()) // a frame too small for the label: at the frame's corner
            all.push_back({{out.plot.x + kLabelGap, out.plot.y + kLabelGap, w, h}});
        // The cheapest, then cheap ones apart from all kept so far, so that
        // points close together still find labels apart. Of places that cost
        // the same the one found first, so that the order is the grid's, not
        // the sort's.
        std::stable_sort(all.begin(), all.end(),
                  [](const Place& a, const Place& b) { return a.cost < b.cost; });
        std::vector<Place> kept;
        for (const Place& p : all) {
            if (kept.size() == kPlacesPerPoint) break;
            if (kept.size() < kPlacesPerPoint / 2 ||
                std::none_of(kept.begin(), kept.end(),
                             [&](const Place& k) { return overlap(p.box, k.box); }))
                kept.push_back(p);
        }
        all = std::move(kept);
    }
    std::vector<std::size_t> chosen = PointSearch(places).run();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Place& p = places[i][chosen[i]];
        PointMark& m = out.points[i];
        if (p.led) {
            m.leader = {{p.leader.x0, p.leader.y0}, {p.leader.x1, p.leader.y1}};
            placer.add(p.leader);
        }
        m.label = placer.place(std::move(lines[i]), {p.box});
    }
}

} // namespace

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

Range flow_range(const CurveData& d) {
    std::vector<double> lows, highs;
    for (const CurvePoint& p : d.points)
        if (usable(p.q)) lows.push_back(p.q);
    if (has_law(d) && usable(d.low_dp) && usable(law_flow(d, d.low_dp)))
        lows.push_back(law_flow(d, d.low_dp));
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
    if (has_law(d)) r = {law_dp(d, flow.lo), law_dp(d, flow.hi)};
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
    if (has_law(d) && in_frame(s.y(law_dp(d, out.flow.lo))) && in_frame(s.y(law_dp(d, out.flow.hi)))) {
        out.curve = {{s.x(out.flow.lo), s.y(law_dp(d, out.flow.lo))},
                     {s.x(out.flow.hi), s.y(law_dp(d, out.flow.hi))}};
        clear.add(Segment{out.curve[0].first, out.curve[0].second, out.curve[1].first,
                          out.curve[1].second});
    }
    for (const CurveLimit& l : d.limits) {
        if (!usable(l.q)) continue;
        Edge e = l.q < out.flow.lo ? Edge::below : l.q > out.flow.hi ? Edge::above : Edge::inside;
        double x = e == Edge::inside ? s.x(l.q) : e == Edge::below ? plot.x + 3 : plot.right() - 3;
        if (e == Edge::inside) clear.add(Segment{x, plot.y, x, plot.bottom()});
        out.limits.push_back({e, x, 0, 0});
    }
    for (const CurvePoint& p : d.points) {
        if (!usable(p.q) || !usable(p.hw)) continue;
        out.points.push_back({std::clamp(s.x(p.q), plot.x, plot.right()),
                              std::clamp(s.y(p.hw), plot.y, plot.bottom()), 0, {}});
        const PointMark& m = out.points.back();
        clear.add(Box{m.x - kDotRadius, m.y - kDotRadius, 2 * kDotRadius, 2 * kDotRadius});
    }

    Placer placer(out, clear);
    // Labels of the lines first, then the band's, the arrows' and the points'.
    std::vector<std::string> limit_texts;
    for (const CurveLimit& l : d.limits)
        if (usable(l.q)) limit_texts.push_back(l.name + " " + flow_text(l.q, d.flow_unit));
    for (std::size_t k = 0; k < out.limits.size(); ++k) {
        LimitMark& m = out.limits[k];
        if (m.edge != Edge::inside) continue;
        std::vector<Box> labels, beyond;
        beside_line(m.x, platform::text_width(limit_texts[k], kLabelSize), plot, labels, beyond);
        m.label = placer.place({limit_texts[k]}, labels, true, beyond, false);
    }
    if (usable(d.low_dp) && d.low_dp > out.dp.lo) {
        out.band = true;
        out.band_top = s.y(std::min(d.low_dp, out.dp.hi));
        std::string text = "Low DP below " + dp_text(d.low_dp, d.dp_unit);
        const double w = platform::text_width(text, kLabelSize), h = kLabelSize;
        std::vector<Box> c;
        for (double bottom = plot.bottom() - 3; bottom - h >= out.band_top + 2; bottom -= 4)
            for (double right = plot.right() - 3; right - w >= plot.x + 3; right -= 8)
                c.push_back({right - w, bottom - h, w, h});
        for (double bottom = out.band_top - 3; bottom - h >= plot.y + 3; bottom -= 4)
            for (double right = plot.right() - 3; right - w >= plot.x + 3; right -= 8)
                c.push_back({right - w, bottom - h, w, h});
        out.band_label = placer.place({text}, c);
    }

    for (std::size_t k = 0; k < out.limits.size(); ++k) {
        LimitMark& m = out.limits[k];
        if (m.edge == Edge::inside) continue;
        // An arrow at the edge pointing out of the range, its label inward of it.
        const double w = platform::text_width(limit_texts[k], kLabelSize);
        std::vector<Box> labels, arrows;
        const bool right = m.edge == Edge::above;
        for (double y = right ? plot.bottom() - 8 : plot.y + 8;
             right ? y > plot.y + 8 : y < plot.bottom() - 8; y += right ? -5 : 5) {
            double tail = right ? m.x - kArrowLength : m.x + kArrowLength;
            arrows.push_back({std::min(tail, m.x), y - 3, kArrowLength, 6});
            labels.push_back({right ? tail - 3 - w : tail + 3, y - kLabelSize / 2, w, kLabelSize});
        }
        m.label = placer.place({limit_texts[k]}, labels, false, arrows);
        m.y = out.labels[m.label].box.y + kLabelSize / 2;
    }

    std::vector<std::vector<std::string>> point_lines;
    for (const CurvePoint& p : d.points)
        if (usable(p.q) && usable(p.hw))
            point_lines.push_back({p.name, flow_text(p.q, d.flow_unit), dp_text(p.hw, d.dp_unit)});
    place_points(out, placer, std::move(point_lines));
    return out;
}
