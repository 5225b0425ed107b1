#pragma once
// Flow Calc > Measurement: will the sensor measure well? Velocity, Reynolds and
// Mach number, the share of the transmitter's span, the flow uncertainty of
// each column, the full-scale flow and the turndown, the inputs not given, and
// the warnings. The batch PDF's Measurement page and the CSV row show the same
// figures in the same words.

#include <string>
#include <vector>

#include "calc/measurement.h"

struct ReportActions;

inline constexpr const char* kNotGivenText = "not given";
inline constexpr const char* kDpOverRangeWarning =
    "Maximum DP is above the transmitter range: the transmitter saturates";
inline constexpr const char* kFlowOverAllowableWarning =
    "Maximum flow exceeds the maximum allowable flow";

// The measurement of the application after the flow calculation and the
// structural analysis, from the Transmitter & Accuracy inputs.
Measurement application_measurement();

// How many decimals a figure is shown with.
enum class FigureStyle : unsigned char {
    velocity = 2, reynolds = 0, mach = 4, percent = 1, uncertainty = 2, turndown = 2,
};

// A figure as the report shows it: the number with its decimals (a velocity in
// m/s with Metric base units; one too long for 9 characters as the summary
// shows a flow), "N/A" or "not given". Without blanks around it.
std::string figure_text(const Figure& f, FigureStyle style);
// A flow or DP as the summary shows it.
std::string flow_figure_text(const Figure& f);

// The unit the velocity is shown in: "ft/s" or "m/s".
const char* velocity_unit();

// The warnings of the measurement, each once, in order: resonance inside the
// operating range (with the stress at resonance and the allowable stress), the
// maximum DP above the range, the maximum flow above the maximum allowable
// flow, low DP. Code page 437.
std::vector<std::string> measurement_warnings(const Measurement& m);

// The inputs of the Transmitter & Accuracy dialog that were not given, by their
// names in the index ("dp_range", ...).
std::vector<std::string> inputs_not_given(const TransmitterInputs& in);

// Writes the report into the report buffer; the lines in use.
int build_measurement_report();
// The report's lines from its table on (code page 437, without the heading
// lines a page of the PDF has of its own); the report buffer is left as it was.
std::vector<std::string> measurement_rows();

// Flow Calc > Measurement, after the steps of Quick Calc.
void show_measurement(const ReportActions& actions);
