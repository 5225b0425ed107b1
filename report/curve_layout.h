#pragma once
// The chart of the curve page as plain data: DP against flow on logarithmic
// axes, the square law a straight line through the operating points, every
// limit a vertical line (or an arrow at the edge when it lies beyond the
// range), the low-DP band, and a box for every label that no other label, line
// or the frame crosses.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/drawing.h"
#include "report/log_axis.h"

// What the chart shows, in the application's flow and DP units; texts code page 437.
inline constexpr std::size_t kNoLaw = static_cast<std::size_t>(-1);
struct CurvePoint {
    std::string name;
    double q = 0, hw = 0;
    std::size_t law = kNoLaw; // the curve of its conditions, which goes through it
};
// The square law of one set of conditions, hw = hw0 (q / q0)^2, through (q0, hw0).
struct CurveLaw {
    std::string name; // in the legend
    double q = 0, hw = 0;
};
struct CurveLimit {
    std::string name;
    double q = 0;
    std::size_t law = kNoLaw; // the curve of the conditions its DP was computed for
};
struct CurveData {
    std::vector<CurvePoint> points; // the operating points with a result
    std::vector<CurveLaw> laws;     // one for each flow constant of the points; empty: no curve
    std::vector<CurveLimit> limits; // flow limits
    double low_dp = 0;              // DP below which accuracy suffers; 0: none
    std::string flow_unit, dp_unit;
    double range_dp = 0; // DP of the transmitter's range; 0: not given
};

// The law's DP at a flow; 0 for a law without both numbers.
double law_dp(const CurveLaw& law, double q);

struct Range {
    double lo = 1, hi = 10;
};

// The widest flow range as the ratio of its high end to its low end (three
// decades), so that the operating points keep their room when a limit lies far
// beyond them.
inline constexpr double kFlowSpanMax = 1000;

// From half the smallest of the operating flows and the flows at the low-DP limit
// to 1.5 times the largest of the operating flows and the limits, cut to
// kFlowSpanMax times the low end but never below 1.5 times the largest flow.
Range flow_range(const CurveData& data);

// The square laws over the flow range, widened to keep every operating point
// and the low-DP limit inside with the same room as the flow range gives
// (0.25 below, 2.25 above). Both ranges are 1 to 10 when nothing fits.
Range dp_range(const CurveData& data, Range flow);

enum class Edge { inside, below, above }; // where a limit lies against the flow range

struct Label {
    std::vector<std::string> lines; // one text
    platform::Box box;              // pt, all of its lines
    bool upward = false;            // runs up the page, beside a vertical line
};

struct AxisTick {
    LogTick tick;
    double at; // pt: x on the flow axis, y on the DP axis
};

struct LimitMark {
    Edge edge;
    double x;      // pt: the line, or the arrow's point
    double y;      // pt: the arrow's height (arrows only)
    std::size_t label;
    bool meets = false; // the line meets the curve of its conditions inside the frame, at
    double meets_y = 0; // pt
};

struct CurveLine {
    std::size_t law; // of the data's laws
    std::vector<std::pair<double, double>> points; // pt
};

struct PointMark {
    double x, y; // pt
    std::size_t label;
    std::vector<std::pair<double, double>> leader; // pt, to a label set apart; empty: none
};

struct CurveLayout {
    platform::Box plot; // the frame
    Range flow, dp;
    std::vector<AxisTick> flow_ticks, dp_ticks;
    std::vector<CurveLine> curves; // the laws drawn, in the order of the data's laws
    std::vector<PointMark> points;
    std::vector<LimitMark> limits; // in the order of the data's limits
    bool band = false;
    double band_top = 0; // pt: the band runs from here to the bottom of the frame
    std::size_t band_label = 0;
    bool range_line = false; // the transmitter's range inside the DP axis: a line across
    double range_y = 0;      // pt
    bool legend = false;      // the curves named, a line of the label for each
    std::size_t legend_label = 0;
    std::vector<Label> labels;
};

inline constexpr double kLabelSize = 8;      // pt
inline constexpr double kLabelPitch = 1.15 * kLabelSize; // pt between a label's baselines
inline constexpr double kDotRadius = 3;      // pt, an operating point's mark
inline constexpr double kArrowLength = 22;   // pt
inline constexpr double kLabelGap = 2.5;     // pt kept clear around every label
// A limit's mark on its curve, small enough that the room kept around the line
// and the curve keeps every label off it.
inline constexpr double kMeetRadius = kLabelGap; // pt
inline constexpr double kLegendSample = 18;  // pt of each curve's line before its name
inline constexpr double kLegendGap = 4;      // pt between the line and the name

CurveLayout lay_out_curve(const CurveData& data, platform::Box plot);

// The lines of a label: the limit or point name, its flow and DP with units.
std::string flow_text(double q, const std::string& unit);
std::string dp_text(double hw, const std::string& unit);
// A DP below which a limit applies ("Low DP below 1.5 in H2O"): the constants
// it comes from hold four significant figures, so the figures past those are
// rounding (1.50002, 2.53994 mm H2O for 0.1 in H2O); to four, never finer than
// the DP field shows a value of that size, without trailing zeros.
std::string threshold_text(double hw, const std::string& unit);
