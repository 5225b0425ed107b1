#pragma once
// The room a label has on a page: boxes and segments in page points, and what
// a label must keep clear of (the frame around it, the lines drawn and the
// boxes placed so far), so that no label covers another, a line or the frame.

#include <vector>

#include "platform/drawing.h"
#include "report/curve_layout.h"

namespace room {

struct Segment {
    double x0, y0, x1, y1; // pt
};

platform::Box grown(const platform::Box& b, double by);
bool overlap(const platform::Box& a, const platform::Box& b);
// Whether any part of the segment lies in the box.
bool crosses(const Segment& s, const platform::Box& b);
// Whether two segments cross (touching ends aside).
bool meets(const Segment& a, const Segment& b);

class Clearance {
public:
    explicit Clearance(const platform::Box& frame) : frame_(frame) {}
    void add(const Segment& s) { segments_.push_back(s); }
    void add(const platform::Box& b) { boxes_.push_back(b); }

    // Whether the box keeps its room (kLabelGap) inside the frame.
    bool inside(const platform::Box& b) const;
    // How many things the box with its room would cross; 0 is a clear place.
    // Room beside a label (framed false) may reach the frame.
    int hits(const platform::Box& b, bool framed = true) const;
    // For a leader: the boxes it passes through and the lines it crosses.
    int box_hits(const Segment& s) const;
    int line_hits(const Segment& s) const;

private:
    platform::Box frame_;
    std::vector<Segment> segments_;
    std::vector<platform::Box> boxes_;
};

} // namespace room
