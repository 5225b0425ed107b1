#pragma once
// The room a label has on a page: boxes and segments in page points, and what
// a label must keep clear of (the frame around it, the lines drawn and the
// boxes placed so far), so that no label covers another, a line or the frame.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/print/drawing.h"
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
    // The same for every box w by h whose left is one of xs and top one of ys,
    // by column and by row: a box is inside when its column and its row are.
    void grid_inside(const std::vector<double>& xs, const std::vector<double>& ys, double w, double h,
                     std::vector<char>& columns, std::vector<char>& rows) const;
    // How many things the box with its room would cross; 0 is a clear place.
    // Room beside a label (framed false) may reach the frame.
    int hits(const platform::Box& b, bool framed = true) const;
    // For a leader: the boxes it passes through and the lines it crosses.
    int box_hits(const Segment& s) const;
    // hits() of every box w by h inside the frame whose left is one of xs and
    // top one of ys, column by column (cell i * ys.size() + j). Lines along an
    // axis and boxes are counted once per column and row, as their crossing a
    // box is the crossing of its column and of its row.
    std::vector<int> grid_hits(const std::vector<double>& xs, const std::vector<double>& ys,
                               double w, double h) const;
    int line_hits(const Segment& s) const;

private:
    platform::Box frame_;
    std::vector<Segment> segments_;
    std::vector<platform::Box> boxes_;
};

// How a label is placed.
struct PlaceOptions {
    bool upward = false; // runs up the page, beside a vertical line
    // Each candidate comes with room beside it that must be clear too (an
    // arrow, or room that keeps another line from seeming to own the label),
    // which is kept clear of later labels when this is set.
    bool keep_beside = true;
};

// Labels placed one after another, each at the first of its candidates that
// is clear (else the one that crosses least) and then kept clear of.
class Placer {
public:
    Placer(std::vector<Label>& labels, const Clearance& clear) : labels_(labels), clear_(clear) {}

    // The label at the best of the candidates, which offer(box) or offer(box,
    // beside) calls one at a time until it says a clear one was found. The
    // label's index.
    template <typename Candidates>
    std::size_t place(std::vector<std::string> lines, Candidates candidates, PlaceOptions options = {}) {
        platform::Box box{}, beside_box{};
        bool has_beside = false;
        int fewest = -1;
        candidates([&](const platform::Box& b, const platform::Box* beside = nullptr) {
            int h = clear_.hits(b);
            if (beside) h += clear_.hits(*beside, false);
            if (fewest < 0 || h < fewest) {
                fewest = h;
                box = b;
                has_beside = beside != nullptr;
                if (beside) beside_box = *beside;
            }
            return h == 0;
        });
        clear_.add(box);
        if (options.keep_beside && has_beside) clear_.add(beside_box);
        labels_.push_back({std::move(lines), box, options.upward});
        return labels_.size() - 1;
    }
    // At one place.
    std::size_t place_at(std::vector<std::string> lines, const platform::Box& box) {
        return place(std::move(lines), [&](auto offer) { offer(box); });
    }

    bool inside(const platform::Box& b) const { return clear_.inside(b); }
    void grid_inside(const std::vector<double>& xs, const std::vector<double>& ys, double w, double h,
                     std::vector<char>& columns, std::vector<char>& rows) const {
        clear_.grid_inside(xs, ys, w, h, columns, rows);
    }
    int box_hits(const Segment& s) const { return clear_.box_hits(s); }
    int line_hits(const Segment& s) const { return clear_.line_hits(s); }
    std::vector<int> grid_hits(const std::vector<double>& xs, const std::vector<double>& ys, double w,
                               double h) const {
        return clear_.grid_hits(xs, ys, w, h);
    }
    void add(const Segment& s) { clear_.add(s); }

private:
    std::vector<Label>& labels_;
    Clearance clear_;
};

} // namespace room
