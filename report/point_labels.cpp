#include "report/point_labels.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::Box;
using room::crosses;
using room::grown;
using room::meets;
using room::overlap;
using room::Segment;

double lines_width(const std::vector<std::string>& lines) {
    double w = 0;
    for (const std::string& l : lines) w = std::max(w, platform::text_width(l, kLabelSize));
    return w;
}

double lines_height(std::size_t n) {
    return n == 0 ? 0 : static_cast<double>(n - 1) * kLabelPitch + kLabelSize;
}

// Whatever crosses something counts as this much distance.
constexpr double kCrossing = 1000; // pt
// A label farther than this from its point gets a leader line to it.
constexpr double kLeaderFrom = 16; // pt
constexpr double kLeaderCost = 12, kLeaderOverLine = 150; // pt
// A label without a leader this much nearer another point than its own names that one.
constexpr double kNearerBy = 6; // pt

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

constexpr double kLeaderClear = 1; // pt between the dot's room and a leader

// From the edge of the point's dot to the clear space around the box.
Segment leader_to(double x, double y, const Box& b) {
    const Box g = grown(b, kLabelGap);
    const double ex = std::clamp(x, g.x, g.right()), ey = std::clamp(y, g.y, g.bottom());
    // Clear of the dot's own room, kept as for every other mark.
    const double len = std::hypot(ex - x, ey - y), start = (kDotRadius + kLabelGap) * M_SQRT2 + kLeaderClear;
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

// The places of one point's label: every place of the grid inside the frame
// in the order of its cost (of equal costs the first on the grid), of which
// half the cheapest are kept and then the cheapest apart from all kept so
// far, so that points close together still find labels apart. Costs are
// worked out a band at a time, only for the places not already ruled out.
class PointPlaces {
public:
    PointPlaces(const CurveLayout& out, const room::Placer& placer, const PointMark& m, double w, double h)
        : out_(out), placer_(placer), m_(m), w_(w), h_(h) {
        for (double dx = -w - kReach; dx <= kReach; dx += kGrid) xs_.push_back(m.x + dx);
        for (double dy = -h - kReach; dy <= kReach; dy += kGrid) ys_.push_back(m.y + dy);
        apart_.assign(xs_.size() * ys_.size(), 0);
        leaders_.resize(apart_.size());
    }

    std::vector<Place> kept() {
        classify();
        for (std::size_t band = 0; band < bands_.size() && !full(); ++band) {
            // A place ruled out now stays so: only the others need their costs.
            std::vector<Key> order;
            for (const Key& k : std::vector<Key>(std::move(bands_[band]))) {
                if (ruled_out(k.cell)) continue;
                const Key e{k.exact ? k.cost : cost(k.cell), k.cell, true};
                if (band_of(e.cost) > band)
                    add(e);
                else
                    order.push_back(e);
            }
            std::sort(order.begin(), order.end());
            for (const Key& k : order) {
                if (full()) break;
                take(k);
            }
        }
        if (places_.empty()) // a frame too small for the label: at the frame's corner
            places_.push_back({{out_.plot.x + kLabelGap, out_.plot.y + kLabelGap, w_, h_}});
        return std::move(places_);
    }

private:
    struct Key {
        double cost; // or less, when not exact
        std::size_t cell;
        bool exact;
        bool operator<(const Key& o) const { return cost < o.cost || (cost == o.cost && cell < o.cell); }
        bool operator>(const Key& o) const { return o < *this; }
    };

    Box box(std::size_t cell) const { return {xs_[cell / ys_.size()], ys_[cell % ys_.size()], w_, h_}; }
    bool full() const { return places_.size() == kPlacesPerPoint; }
    bool ruled_out(std::size_t cell) const { return places_.size() >= kPlacesPerPoint / 2 && apart_[cell]; }

    // distance() from the point, by column and row: hypot(x, 0) is x, and
    // hypot(x, y) is at least the larger of the two.
    double gap_x(std::size_t cell) const { return gx_[cell / ys_.size()]; }
    double gap_y(std::size_t cell) const { return gy_[cell % ys_.size()]; }
    double own(std::size_t cell) const {
        const double a = gap_x(cell), b = gap_y(cell);
        return a == 0 ? b : b == 0 ? a : std::hypot(a, b);
    }
    bool led(std::size_t cell) const {
        return std::max(gap_x(cell), gap_y(cell)) > kLeaderFrom || own(cell) > kLeaderFrom;
    }

    // Every place inside the frame in the band of the least it can cost: its
    // crossings and at least the larger of its distances across and down.
    void classify() {
        const std::vector<int> hits = placer_.grid_hits(xs_, ys_, w_, h_);
        std::vector<char> in_column, in_row;
        placer_.grid_inside(xs_, ys_, w_, h_, in_column, in_row);
        for (double x : xs_) gx_.push_back(std::max({x - m_.x, 0.0, m_.x - (x + w_)}));
        for (double y : ys_) gy_.push_back(std::max({y - m_.y, 0.0, m_.y - (y + h_)}));
        const std::size_t rows = ys_.size(), cells = xs_.size() * rows;
        crossings_.assign(cells, 0);
        led_.assign(cells, 0);
        std::vector<Key> keys;
        keys.reserve(cells);
        for (std::size_t cell = 0; cell < cells; ++cell) {
            if (!in_column[cell / rows] || !in_row[cell % rows]) continue;
            int n = hits[cell];
            led_[cell] = led(cell);
            // A label nearer another point than its own, with no leader, names the wrong one.
            if (!led_[cell]) n += wrong_points(cell);
            crossings_[cell] = n;
            // Less than the cost by far more than any rounding of its sum.
            keys.push_back({std::max(gap_x(cell), gap_y(cell)) + kCrossing * n - kBandWidth / 2, cell, false});
        }
        // Into their bands in two passes, a count and a copy.
        std::vector<std::size_t> count;
        for (const Key& k : keys) {
            const std::size_t band = band_of(k.cost);
            if (band >= count.size()) count.resize(band + 1, 0);
            ++count[band];
        }
        bands_.resize(count.size());
        for (std::size_t band = 0; band < count.size(); ++band) bands_[band].reserve(count[band]);
        for (const Key& k : keys) bands_[band_of(k.cost)].push_back(k);
    }

    // Places in bands of their costs: in the band of the least they can cost
    // until their costs are worked out, which may put them into a later one.
    static constexpr double kBandWidth = 16; // pt
    static std::size_t band_of(double cost) { return static_cast<std::size_t>(std::max(0.0, cost) / kBandWidth); }
    void add(const Key& k) {
        const std::size_t band = band_of(k.cost);
        if (band >= bands_.size()) bands_.resize(band + 1);
        bands_[band].push_back(k);
    }

    // The cost as the sum it always was.
    double cost(std::size_t cell) {
        const int hits = crossings_[cell];
        if (led_[cell]) {
            Segment& leader = leaders_[cell];
            leader = leader_to(m_.x, m_.y, box(cell));
            return own(cell) + kCrossing * hits +
                   (kLeaderCost + kCrossing * placer_.box_hits(leader) + kLeaderOverLine * placer_.line_hits(leader));
        }
        const int wrong = wrong_points(cell);
        double c = own(cell) + kCrossing * (hits - wrong);
        for (int k = 0; k < wrong; ++k) c += kCrossing;
        return c;
    }
    int wrong_points(std::size_t cell) const {
        int n = 0;
        for (const PointMark& o : out_.points)
            if (&o != &m_ && distance(o.x, o.y, box(cell)) < own(cell) + kNearerBy) ++n;
        return n;
    }

    // Keeps the place when it may be kept, and rules out every place its box overlaps.
    void take(const Key& k) {
        if (full() || ruled_out(k.cell)) return;
        Place p{box(k.cell), led_[k.cell] != 0, {}, k.cost};
        if (p.led) p.leader = leaders_[k.cell];
        places_.push_back(p);
        // Boxes of one size on one grid overlap along a run of columns and a run of rows.
        const std::size_t rows = ys_.size(), ci = k.cell / rows, cj = k.cell % rows;
        const double x = xs_[ci], y = ys_[cj];
        std::size_t i0 = ci, i1 = ci, j0 = cj, j1 = cj;
        while (i0 > 0 && xs_[i0 - 1] < x + w_ && x < xs_[i0 - 1] + w_) --i0;
        while (i1 + 1 < xs_.size() && xs_[i1 + 1] < x + w_ && x < xs_[i1 + 1] + w_) ++i1;
        while (j0 > 0 && ys_[j0 - 1] < y + h_ && y < ys_[j0 - 1] + h_) --j0;
        while (j1 + 1 < rows && ys_[j1 + 1] < y + h_ && y < ys_[j1 + 1] + h_) ++j1;
        for (std::size_t i = i0; i <= i1; ++i)
            for (std::size_t j = j0; j <= j1; ++j) apart_[i * rows + j] = 1;
    }

    const CurveLayout& out_;
    const room::Placer& placer_;
    const PointMark& m_;
    double w_, h_;
    std::vector<double> xs_, ys_;  // the grid's lefts and tops
    std::vector<double> gx_, gy_;  // from the point to a column's and a row's boxes
    std::vector<int> crossings_;   // by cell: things crossed, wrong points named
    std::vector<char> led_;        // by cell: set apart, with a leader
    std::vector<std::vector<Key>> bands_; // the cells inside the frame
    std::vector<Segment> leaders_; // by cell, once worked out
    std::vector<char> apart_;      // by cell: overlaps a kept place
    std::vector<Place> places_;    // kept
};

} // namespace

void place_points(CurveLayout& out, room::Placer& placer, std::vector<std::vector<std::string>> lines) {
    std::vector<std::vector<Place>> places(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        places[i] = PointPlaces(out, placer, out.points[i], lines_width(lines[i]),
                                lines_height(lines[i].size()))
                        .kept();
    std::vector<std::size_t> chosen = PointSearch(places).run();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Place& p = places[i][chosen[i]];
        PointMark& m = out.points[i];
        if (p.led) {
            m.leader = {{p.leader.x0, p.leader.y0}, {p.leader.x1, p.leader.y1}};
            placer.add(p.leader);
        }
        m.label = placer.place_at(std::move(lines[i]), p.box);
    }
}
