/*
 * Does the plane geometry for placing labels. Clearance collects the segments and boxes already
 * drawn and counts how many of them a new label or leader would run into, so candidate places can
 * be compared by their counts. The free functions supply the tests it uses.
 */
#include "report/label_room.h"

#include <algorithm>

namespace room {

using platform::Box;

namespace {

// Positive, negative or zero as c lies on one side of the line a-b, on the other, or on the line
// itself.
double orient(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

} // namespace

Box grown(const Box& b, double by) { return {b.x - by, b.y - by, b.w + 2 * by, b.h + 2 * by}; }

// Boxes that merely share an edge do not overlap.
bool overlap(const Box& a, const Box& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

// Liang-Barsky: the segment clipped to the box leaves something.
bool crosses(const Segment& s, const Box& b) {
    double t0 = 0, t1 = 1;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    auto clip = [&](double p, double q) {
        // The segment runs parallel to this edge, so only its start decides whether it is outside.
        if (p == 0) return q >= 0;
        double r = q / p;
        // A negative p means the segment enters across this edge, which raises t0; otherwise it
        // leaves, which lowers t1. Once they pass each other nothing is left.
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
    return (d1 > 0) != (d2 > 0) && (d3 > 0) != (d4 > 0) && d1 != 0 && d2 != 0 && d3 != 0 &&
           d4 != 0;
}

bool Clearance::inside(const Box& b) const {
    const Box g = grown(b, kLabelGap);
    return g.x >= frame_.x && g.y >= frame_.y && g.right() <= frame_.right() &&
           g.bottom() <= frame_.bottom();
}

int Clearance::hits(const Box& b, bool framed) const {
    const Box g = grown(b, kLabelGap);
    // Leaving the frame counts as one more hit.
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

int Clearance::line_hits(const Segment& s) const {
    int n = 0;
    for (const Segment& o : segments_) n += meets(s, o);
    return n;
}

} // namespace room
