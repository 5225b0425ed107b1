/*
 * Counts what a label box or a leader line would run into on a page: the frame, the lines drawn
 * and the boxes already placed. A label's box is widened by kLabelGap before it is tested, while
 * box_hits() tests a thin line and so widens the stored boxes instead. hits() judges one position
 * and grid_hits() a whole grid of them; the two have to agree on lines and boxes, so a change to
 * one test belongs in both.
 */
#include "report/label_room.h"

#include <algorithm>

namespace room {

using platform::Box;

namespace {

constexpr double kSpare = 1; // pt, beyond any rounding of the numbers compared

// Twice the signed area of the triangle a, b, c: the sign tells on which side of the line a to b
// the point c lies, and 0 means on it. With a (0,0), b (10,0), c (3,2) it is 10 * 2 - 0 * 3 = 20;
// c (3,-2) gives -20.
double orient(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

} // namespace

Box grown(const Box& b, double by) { return {b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by}; }

// The comparisons are strict: boxes that only share an edge do not overlap, whereas crosses()
// counts a segment that just touches a box.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Liang-Barsky: the segment clipped to the box leaves something.
bool crosses(const Segment& s, const Box& b) {
    double t0 = 0, t1 = 1;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    // Handles one edge of the box: p is the speed towards that edge's outside, q the room left
    // before it. From (0,5) to (10,5) against a box from x 4 to 6, the left edge raises t0 to 0.4
    // and the right lowers t1 to 0.6. With p 0 the segment runs parallel and q alone decides, so a
    // segment of no length becomes a point test.
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    return clip(-dx, s.x0 - b.x) && clip(dx, b.right() - s.x0) && clip(-dy, s.y0 - b.y) &&
           clip(dy, b.bottom() - s.y0);
}

bool meets(const Segment& a, const Segment& b) {
    const double d1 = orient(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0);
    const double d2 = orient(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1);
    const double d3 = orient(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0);
    const double d4 = orient(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1);
    // The zero tests also drop segments that lie along one another.
    return (d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0) && d1 != 0 && d2 != 0 && d3 != 0 &&
           d4 != 0;
}

bool Clearance::inside(const Box& b) const {
    const Box g = grown(b, kLabelGap);
    return g.x >= frame_.x && g.y >= frame_.y && g.right() <= frame_.right() &&
           g.bottom() <= frame_.bottom();
}

void Clearance::grid_inside(const std::vector<double>& xs, const std::vector<double>& ys, double w,
                            double h, std::vector<char>& columns, std::vector<char>& rows) const {
    // The grown boxes as grown() makes them.
    const double gw = w + 2 * kLabelGap, gh = h + 2 * kLabelGap;
    columns.clear();
    rows.clear();
    for (double x : xs) {
        const double gx = x - kLabelGap;
        columns.push_back(gx >= frame_.x && gx + gw <= frame_.right());
    }
    for (double y : ys) {
        const double gy = y - kLabelGap;
        rows.push_back(gy >= frame_.y && gy + gh <= frame_.bottom());
    }
}

int Clearance::hits(const Box& b, bool framed) const {
    const Box g = grown(b, kLabelGap);
    int n = framed && !inside(b);
    for (const Segment& s : segments_) n += crosses(s, g);
    for (const Box& o : boxes_) n += overlap(o, g);
    return n;
}

int Clearance::box_hits(const Segment& s) const {
    int n = 0;
    for (const Box& o : boxes_) n += crosses(s, grown(o, kLabelGap));
    return n;
}

std::vector<int> Clearance::grid_hits(const std::vector<double>& xs, const std::vector<double>& ys,
                                      double w, double h) const {
    const std::size_t rows = ys.size();
    std::vector<int> n(xs.size() * rows, 0);
    // The grown boxes as grown() makes them: left or top less the gap, the side twice the gap more.
    const double gw = w + 2 * kLabelGap, gh = h + 2 * kLabelGap;
    std::vector<char> in_column(xs.size()), in_row(rows);
    // Reads in_column and in_row as they stand, so both must be refilled for the current line or
    // box before each call.
    const auto add_where_both = [&] {
        for (std::size_t i = 0; i < xs.size(); ++i)
            if (in_column[i])
                for (std::size_t j = 0; j < rows; ++j) n[i * rows + j] += in_row[j];
    };
    for (const Segment& s : segments_) {
        if (s.x0 != s.x1 && s.y0 != s.y1) {
            // A sloped line: only the boxes of a column that come near the
            // line's part over that column (a point to spare) can cross it.
            const double left = std::min(s.x0, s.x1), right = std::max(s.x0, s.x1);
            const double slope = (s.y1 - s.y0) / (s.x1 - s.x0);
            for (std::size_t i = 0; i < xs.size(); ++i) {
                const double gx = xs[i] - kLabelGap;
                // The stretch of the line over this column. For (0,0) to (100,50) and a column
                // from 20 to 30, a and b are 20 and 30, ya and yb 10 and 15, and rows wholly
                // outside 9 to 16 are skipped.
                const double a = std::max(gx, left), b = std::min(gx + gw, right);
                if (a > b + kSpare) continue;
                const double ya = s.y0 + (a - s.x0) * slope, yb = s.y0 + (b - s.x0) * slope;
                const double top = std::min(ya, yb) - kSpare, bottom = std::max(ya, yb) + kSpare;
                for (std::size_t j = 0; j < rows; ++j) {
                    const double gy = ys[j] - kLabelGap;
                    if (gy > bottom || gy + gh < top) continue;
                    // The exact test decides; kSpare only keeps the quick rejections above from
                    // dropping a box that hits() would count.
                    n[i * rows + j] += crosses(s, Box{gx, gy, gw, gh});
                }
            }
            continue;
        }
        // Along an axis: a box of no width (height) on the line stands for every column (row).
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double gx = xs[i] - kLabelGap;
            // For a vertical line this is what crosses() checks when dx is 0, edges included; a
            // segment of no length takes this branch too.
            in_column[i] = s.x0 == s.x1 ? s.x0 - gx >= 0 && gx + gw - s.x0 >= 0
                                        : crosses(s, Box{gx, s.y0, gw, 0});
        }
        for (std::size_t j = 0; j < rows; ++j) {
            const double gy = ys[j] - kLabelGap;
            in_row[j] = s.x0 == s.x1 ? crosses(s, Box{s.x0, gy, 0, gh})
                                     : s.y0 - gy >= 0 && gy + gh - s.y0 >= 0;
        }
        add_where_both();
    }
    for (const Box& o : boxes_) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double gx = xs[i] - kLabelGap;
            in_column[i] = o.x < gx + gw && gx < o.right();
        }
        for (std::size_t j = 0; j < rows; ++j) {
            const double gy = ys[j] - kLabelGap;
            in_row[j] = o.y < gy + gh && gy < o.bottom();
        }
        add_where_both();
    }
    return n;
}

int Clearance::line_hits(const Segment& s) const {
    int n = 0;
    for (const Segment& o : segments_) n += meets(s, o);
    return n;
}

} // namespace room
