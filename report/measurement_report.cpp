/*
 * Turns the application's current field texts and calculation results into the measurement report
 * in the shared report buffer. build_measurement_report() lays down the template, then fills it
 * from top to bottom with one running line number, so its steps depend on their order. The
 * computed figures come from measure() and are worded by figure_text() or flow_figure_text(),
 * while the table's flows and DPs are copied as the fields show them. show_measurement() leaves
 * the report in the buffer; measurement_rows() copies the lines out and puts the earlier contents
 * back.
 */
#include "report/measurement_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "report/printing.h"
#include "report/quick_calc.h"
#include "report/printing.h"
#include "report/report_text.h"
#include "screen/report_view.h"

using namespace cp437::literals;

namespace {

constexpr double kMetrePerFoot = 0.3048;
constexpr int kFigureWidth = 8; // as the summary shows a flow
// The first column after each separator of the template; a cell is 10 columns wide, which leaves
// room for the 9 characters of "not given".
constexpr int kCellCols[3] = {32, 43, 54};
constexpr int kUnitCol = 65;
// With the start at column 2 and two characters of bullet or indent, a full piece ends at column
// 77.
constexpr int kWrapAt = 74;    // characters of a warning line

// Entries 0 to 4 are the heading, 5 to 16 the table and 17 a blank line. The rows at 8 to 15 are
// filled by position, so a row added or moved here needs the same change in the calls of
// build_measurement_report().
const std::array<const char*, 18> kTemplate{
    "Measurement",
    "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"_cp,
    "Tag Info     │                            Customer    │"_cp,
    "Model Number │                            Customer PO │"_cp,
    "Serial Number│                            File Name   │"_cp,
    "  ╔════════════════════════════╤══════════╤══════════╤══════════╤══════════╗"_cp,
    "  ║Figure                      │ Maximum  │ Nominal  │ Minimum  │  Units   ║"_cp,
    "  ╟────────────────────────────┼──────────┼──────────┼──────────┼──────────╢"_cp,
    "  ║Flow rate                   │          │          │          │          ║"_cp,
    "  ║Differential pressure       │          │          │          │          ║"_cp,
    "  ║Velocity in the pipe        │          │          │          │          ║"_cp,
    "  ║Reynolds number (pipe ID)   │          │          │          │          ║"_cp,
    "  ║Mach number                 │          │          │          │          ║"_cp,
    "  ║DP, % of transmitter range  │          │          │          │   %      ║"_cp,
    "  ║Flow, % of full scale       │          │          │          │   %      ║"_cp,
    "  ║Flow uncertainty (95 %)     │          │          │          │   %      ║"_cp,
    "  ╚════════════════════════════╧══════════╧══════════╧══════════╧══════════╝"_cp,
    " ",
};
// The template puts its table one line lower than its index: line 5 is blank.
constexpr int kTableTop = 6;

std::string number(double v, int width = kFigureWidth) {
    char text[32] = {};
    format_value(static_cast<float>(v), text, width);
    return std::string(platform::trimmed(text));
}

// psi, as a whole number.
std::string stress(double psi) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", std::isfinite(psi) ? psi : 0.0);
    return text;
}

// An input as it was typed, or "not given".
std::string given(const std::optional<double>& v, int field) {
    // v only decides whether there is an input; the text comes from the table, so field has to
    // name the same input as v.
    return v ? std::string(platform::trimmed(transmitter_table[field].data)) : kNotGivenText;
}

std::string turndown_text(const Figure& f) {
    std::string t = figure_text(f, FigureStyle::turndown);
    return f.kind == FigureKind::value ? t + " : 1" : t;
}


void put_cells(int line, const std::string (&cells)[3], const char* unit) {
    for (int i = 0; i < 3; ++i) {
        const std::string& c = cells[i];
        // Right-aligned in the figure's width, as the summary shows its numbers.
        const int pad = kFigureWidth > static_cast<int>(c.size()) ? kFigureWidth - static_cast<int>(c.size()) : 0;
        // A text of 5 characters gets 3 blanks, so in the first cell it starts at column 35 and
        // ends at 39, the last of the figure's 8 columns.
        report_put(line, kCellCols[i] + (c == kNotGivenText ? 0 : pad), c.c_str());
    }
    // A null unit leaves what the template has there, such as "%".
    if (unit) report_put_cut(line, kUnitCol, unit, 9);
}

} // namespace

Measurement application_measurement() { return measure(transmitter_inputs(), viscosity_inputs()); }

const char* velocity_unit() { return base_units == 1 ? "m/s" : "ft/s"; }

std::string flow_figure_text(const Figure& f) {
    switch (f.kind) {
    // Nothing is converted here: the value must already be in the unit printed beside it.
    case FigureKind::value: return number(f.v);
    case FigureKind::not_given: return kNotGivenText;
    case FigureKind::none: break;
    }
    return "N/A";
}

std::string figure_text(const Figure& f, FigureStyle style) {
    if (f.kind != FigureKind::value) return flow_figure_text(f);
    double v = f.v;
    if (style == FigureStyle::velocity && base_units == 1) v *= kMetrePerFoot;
    char text[48];
    int n = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(style), v);
    // The text is kept if it has at most 9 characters and does not read as zero. A Mach number of
    // 0.00003 gives "0.0000" at 4 decimals and goes to number() instead, as does a true zero.
    if (n > 0 && n <= 9 && std::strtod(text, nullptr) != 0) return text;
    return number(v); // too long, or too small for its decimals
}

std::vector<std::string> inputs_not_given(const TransmitterInputs& in) {
    std::vector<std::string> names;
    // Presence is tested, not the number, so an input of 0 counts as given.
    if (!in.dp_range) names.emplace_back("dp_range");
    if (!in.dp_accuracy) names.emplace_back("dp_accuracy");
    if (!in.k_uncertainty) names.emplace_back("k_uncertainty");
    if (!in.density_uncertainty) names.emplace_back("density_uncertainty");
    return names;
}

std::vector<std::string> measurement_warnings(const Measurement& m) {
    std::vector<std::string> w;
    // Whether resonance is reported comes from m, but the numbers printed come from the first
    // structural record, so both must belong to the same calculation.
    const struct_rec& s = calc_block.struct_recs[0];
    const std::string flow_unit(platform::trimmed(FC_EDITBASE[fc::FlowUnit].data));
    if (m.resonance_inside)
        w.push_back("Resonant flow " + number(s.Qr) + " " + flow_unit +
                    " lies inside the operating range: stress at resonance " +
                    stress(s.sigma_r) + " psi, allowable " + stress(s.sigma_max) + " psi");
    if (m.dp_over_range) w.emplace_back(kDpOverRangeWarning);
    if (m.flow_over_allowable) w.emplace_back(kFlowOverAllowableWarning);
    if (quick_calc_low_dp()) w.emplace_back(platform::trimmed(kLowDpMessage));
    return w;
}

int build_measurement_report() {
    const TransmitterInputs in = transmitter_inputs();
    const Measurement m = application_measurement();
    report_clear(0, kReportLines);
    for (std::size_t i = 0; i < 5; ++i) report_put(static_cast<int>(i), 0, kTemplate[i]);
    for (std::size_t i = 5; i < kTemplate.size(); ++i)
        report_put(kTableTop + static_cast<int>(i) - 5, 0, kTemplate[i]);
    report_put_application();

    int line = kTableTop + 3;
    auto row = [&](auto text_of, const char* unit) {
        std::string cells[3];
        for (int i = 0; i < 3; ++i) cells[i] = text_of(i);
        put_cells(line++, cells, unit);
    };
    // The fields n, n + 1 and n + 2 hold the Maximum, Nominal and Minimum columns. n is captured
    // by value because the returned lambda outlives the parameter.
    auto field = [](int n) { return [n](int i) { return std::string(platform::trimmed(FC_EDITBASE[n + i].data)); }; };
    row(field(fc::Flow), FC_EDITBASE[fc::FlowUnit].data);
    row(field(fc::DP), FC_EDITBASE[fc::DPUnit].data);
    auto figures = [&](Figure MeasureColumn::*figure, FigureStyle style, const char* unit) {
        row([&](int i) { return figure_text(m.columns[i].*figure, style); }, unit);
    };
    figures(&MeasureColumn::velocity, FigureStyle::velocity, velocity_unit());
    figures(&MeasureColumn::reynolds, FigureStyle::reynolds, nullptr);
    figures(&MeasureColumn::mach, FigureStyle::mach, nullptr);
    figures(&MeasureColumn::dp_pct_of_range, FigureStyle::percent, nullptr);
    figures(&MeasureColumn::flow_pct_of_full_scale, FigureStyle::percent, nullptr);
    figures(&MeasureColumn::uncertainty, FigureStyle::uncertainty, nullptr);

    // 6 + 18 - 5 = 19: the line after the template's last, which is blank.
    line = kTableTop + static_cast<int>(kTemplate.size()) - 5;
    const std::string dp_unit(platform::trimmed(FC_EDITBASE[fc::DPUnit].data));
    const std::string flow_unit(platform::trimmed(FC_EDITBASE[fc::FlowUnit].data));
    auto pair = [&](const std::string& left, const std::string& right) {
        report_put(line, 2, left.c_str());
        report_put(line, 44, right.c_str());
        ++line;
    };
    pair("Transmitter range  : " + given(in.dp_range, 1) + (in.dp_range ? " " + dp_unit : ""),
         "Full-scale flow  : " + flow_figure_text(m.full_scale_flow) +
             (m.full_scale_flow.kind == FigureKind::value ? " " + flow_unit : ""));
    pair("DP accuracy        : " + given(in.dp_accuracy, 2) + (in.dp_accuracy ? " % of span" : ""),
         "Turndown, flow   : " + turndown_text(m.turndown_flow));
    pair("K uncertainty      : " + given(in.k_uncertainty, 3) + (in.k_uncertainty ? " %" : ""),
         "Turndown, DP     : " + turndown_text(m.turndown_dp));
    pair("Density uncertainty: " + given(in.density_uncertainty, 4) +
             (in.density_uncertainty ? " %" : ""),
         "");
    ++line;
    // Plain characters only: the sheet's plain conversion would raise a "²".
    report_put(line++, 2, "Flow uncertainty = sqrt(U_K^2 + (U_DP/2)^2 + (U_dens/2)^2),");
    report_put(line++, 2, "U_DP = accuracy x range / DP; independent 95 % uncertainties (ISO 5168,");
    report_put(line++, 2, "the GUM); an input not given is left out.");
    ++line;
    const std::vector<std::string> warnings = measurement_warnings(m);
    report_put(line++, 2, warnings.empty() ? "Warnings: none" : "Warnings:");
    for (const std::string& w : warnings) {
        bool first = true;
        for (const std::string& piece : wrapped(w, kWrapAt)) {
            // This leaves only the inner loop, but later warnings stop here at once too, so no
            // warning is written past the buffer's last line.
            if (line >= kReportLines) break;
            report_put(line++, 2, ((first ? "- " : "  ") + piece).c_str());
            first = false;
        }
    }
    return line < kReportLines ? line : kReportLines;
}

std::vector<std::string> measurement_rows() {
    // The length is given so that the whole buffer is saved, including any zero bytes. Nothing may
    // return between here and the copy back, or the report that was in the buffer would be lost.
    std::string saved(report_buffer, kReportSize);
    const int lines = build_measurement_report();
    std::vector<std::string> rows;
    for (int line = kTableTop; line < lines; ++line)
        rows.emplace_back(report_buffer + line * kReportCols, kReportCols);
    std::copy(saved.begin(), saved.end(), report_buffer);
    return rows;
}

void show_measurement(const ReportActions& actions) {
    const int lines = build_measurement_report();
    plain_for_printer();
    show_report(lines < 23 ? 23 : lines, actions);
}
