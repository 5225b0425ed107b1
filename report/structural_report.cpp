/*
 * Lays the structural analysis out as fixed-position text and fills in figures that already stand
 * in calc_block; nothing here runs the analysis, values are only converted for display.
 * build_structural_report writes the template, then the sketch, then the numbers through the
 * report_put calls, so later pieces land on cells the earlier ones left blank. One table of result
 * rows serves both the installed sensor and, shifted down, the hot-tap sensor. The number of lines
 * it returns goes on to show_report. The template, the sketch and the row and column numbers in
 * the code depend on one another and must be changed together.
 */
#include "report/structural_report.h"

#include <array>
#include <string>

#include "calc/calc_block.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/sensor_config.h"
#include "platform/cp437.h"
#include "report/printing.h"
#include "report/report_text.h"
#include "screen/report_view.h"

using namespace cp437::literals;

namespace {

// Clear of the dimensions table, whose right frame stands in column 41.
constexpr int kSketchCol = 45;
constexpr int kTablesFirst = 17, kTablesLines = 21; // template lines 17-37
constexpr int kHotTapOffset = 22;
// Equal to the template's line count; the hot-tap heading goes on the line after it.
constexpr int kSingleReportLines = 38;

// Template lines 0 to 37, without the sketch.
const std::array<const char*, 38> kTemplate{
    "Structural Analysis",
    "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"_cp,
    "Tag Info     │                            Customer    │"_cp,
    "Model Number │                            Customer PO │"_cp,
    "Serial Number│                            File Name   │"_cp,
    " ",
    "  Dimensional Information:",
    "  ╔════╤══════════════════════╤══════════╗"_cp,
    "  ║Term│Description           │Dimensions║"_cp,
    "  ╟────┼──────────────────────┼──────────╢"_cp,
    "  ║ D  │Internal Pipe Diameter│          ║"_cp,
    "  ║ t  │Pipe Wall Thickness   │          ║"_cp,
    "  ║ l  │Unsupported length    │          ║"_cp,
    "  ║ x  │OD to support point   │          ║"_cp,
    "  ║ y  │OD to oposite support │          ║"_cp,
    "  ╚════╧══════════════════════╧══════════╝"_cp,
    "",
    "   Maximum Allowable Flow Rate:",
    "   ╔══════╤═════════════════════════════════════════╤══════════╤═════════╗"_cp,
    "   ║ Term │ Description                             │  Value   │  Units  ║"_cp,
    "   ╟──────┼─────────────────────────────────────────┼──────────┼─────────╢"_cp,
    "   ║ Vmax │ Maximum allowable velocity              │          │         ║"_cp,
    "   ║ Qmax │ Maximum allowable flow rate             │          │         ║"_cp,
    "   ║ hmax │ Maximum allowable differential pressure │          │         ║"_cp,
    "   ║ σmax │ Maximum allowable stress (ANSI B31.1)   │          │  psi    ║"_cp,
    "   ║ Cl   │ Sensor lift coefficient (Nonresonant)   │          │         ║"_cp,
    "   ╚══════╧═════════════════════════════════════════╧══════════╧═════════╝"_cp,
    "   Conditions at Sensor Resonance:",
    "   ╔══════╤═════════════════════════════════════════╤══════════╤═════════╗"_cp,
    "   ║ Term │ Description                             │  Value   │  Units  ║"_cp,
    "   ╟──────┼─────────────────────────────────────────┼──────────┼─────────╢"_cp,
    "   ║ Vr   │ Velocity at resonance                   │          │         ║"_cp,
    "   ║ Qr   │ Flow rate at resonance                  │          │         ║"_cp,
    "   ║ hwr  │ Differential pressure at resonance      │          │         ║"_cp,
    "   ║ σr   │ Sensor stress at resonance              │          │  psi    ║"_cp,
    "   ║ Clr  │ Sensor lift coefficient at resonance    │          │         ║"_cp,
    "   ║ ƒn   │ Resonant (natural) frequency            │          │  Hz     ║"_cp,
    "   ╚══════╧═════════════════════════════════════════╧══════════╧═════════╝"_cp,
};

// From column 45 of lines 6 to 13.
const std::array<const char*, 8> kSketch{
    "            █████"_cp,
    "  x ─┐        █"_cp,
    "┬────┴───── ┌»█«┐         ┌─ t"_cp,
    "│   ─┬─ ────┴┐█┌┴──── ────┴"_cp,
    "│       ─────┘█└───── ──┬─┬"_cp,
    "              █"_cp,
    "l             █         D"_cp,
    "              █"_cp,
};
// Lines 14 to 16: the opposite support, or the free tip.
const std::array<const char*, 3> kDoubleSupportEnd{
    "│ y ─┐  ─────┐█┌───── ──┴"_cp,
    "│   ─┴─ ────┬┘█└┬────"_cp,
    "┴────┬───── └»█«┘"_cp,
};
// Must have as many entries as kDoubleSupportEnd, because one reference is bound to either array.
// The blank third entry has to stay: left out, it would be a null pointer.
const std::array<const char*, 3> kSingleSupportEnd{
    "┴────── ──────▀────── ──┴"_cp,
    "        ─────────────"_cp,
    "                 ",
};

// Indexes in the model table.
bool double_support(int model) { return model == 1 || model == 8; }
// These indexes do not overlap those of double_support, so a hot-tap report shows the free tip.
bool hot_tap(int model) { return model >= 3 && model <= 6; }

// Both labels are three characters, which fill columns 38 to 40 up to the table's frame in column
// 41.
const char* length_unit() { return pipe_units == 1 ? " mm" : " in"; }

// The value takes columns 32 to 37 and the unit follows directly; the blank between them is the
// first character of the label. The value must already be in the pipe length unit, as nothing is
// converted here.
void put_length(int line, float value) {
    report_put_value(line, 32, value, 6);
    report_put(line, 38, length_unit());
}

// Feet per second to metres per second in the metric base units: 32.8 is shown as 10. Other values
// pass unchanged.
double shown_velocity(float fps) { return base_units == 1 ? fps / 3.28 : fps; }

// How the units cell of a row is filled. none leaves what the template has there, such as psi or
// Hz; velocity_spaced puts its label one column further right than velocity.
enum class Unit { none, velocity, velocity_spaced, flow, dp };

// Ties a place in the tables to a field of struct_rec. The member pointer lets the same row read
// whichever record results is given.
struct ResultRow {
    int line; // of the installed sensor's tables
    int col, width;
    float struct_rec::*value;
    Unit unit;
};
// Lines are template indexes. The value cell spans columns 53 to 62, so a column and width must
// stay inside it: 54 with 7 ends at 60.
constexpr std::array<ResultRow, 11> kResultRows{{
    {21, 55, 5, &struct_rec::Vmax, Unit::velocity},
    {22, 54, 7, &struct_rec::Qmax, Unit::flow},
    {23, 55, 4, &struct_rec::hmax, Unit::dp},
    {24, 55, 5, &struct_rec::sigma_max, Unit::none},
    {25, 55, 4, &struct_rec::Cl, Unit::none},
    {31, 55, 5, &struct_rec::Vr, Unit::velocity_spaced},
    {32, 54, 7, &struct_rec::Qr, Unit::flow},
    {33, 55, 4, &struct_rec::hwr, Unit::dp},
    {34, 55, 5, &struct_rec::sigma_r, Unit::none},
    {35, 55, 4, &struct_rec::Clr, Unit::none},
    {36, 55, 4, &struct_rec::fn, Unit::none},
}};

// Fills both tables from one record; o is added to every line, 0 for the installed sensor and
// kHotTapOffset for the copy below it.
void results(const struct_rec& r, int o) {
    const bool metric = base_units == 1;
    for (const ResultRow& row : kResultRows) {
        float v = r.*row.value;
        const char* unit = nullptr;
        switch (row.unit) {
        case Unit::velocity:
        case Unit::velocity_spaced:
            v = static_cast<float>(shown_velocity(v));
            unit = row.unit == Unit::velocity ? (metric ? "MPS" : "FPS")
                                              : (metric ? " MPS" : " FPS");
            break;
        // Flow and differential pressure are printed as stored, beside the unit text of the entry
        // fields, so the record must already be in those units.
        case Unit::flow: unit = FC_EDITBASE[fc::FlowUnit].data; break;
        case Unit::dp: unit = FC_EDITBASE[fc::DPUnit].data; break;
        case Unit::none: break;
        }
        report_put_value(row.line + o, row.col, v, row.width);
        // Column 66 is where the template has its own psi and Hz, so the written units line up
        // with them. With no unit the template's text stays.
        if (unit) report_put(row.line + o, 66, unit);
    }
}

} // namespace

// Rebuilds the whole report from the current results and returns the lines in use. The sensor
// model alone decides the sketch's lower end and whether the second set of tables is added.
int build_structural_report() {
    const CalcBlock& cb = calc_block;
    const int model = sensor_config_table[0].sel;
    // Clears for the full length even when 38 lines will be used, so that the tables of an earlier
    // hot-tap report do not remain below.
    report_clear(0, kReportLines);
    for (std::size_t i = 0; i < kTemplate.size(); ++i)
        report_put(static_cast<int>(i), 0, kTemplate[i]);
    for (std::size_t i = 0; i < kSketch.size(); ++i)
        report_put(6 + static_cast<int>(i), kSketchCol, kSketch[i]);
    const auto& end = double_support(model) ? kDoubleSupportEnd : kSingleSupportEnd;
    for (std::size_t i = 0; i < end.size(); ++i)
        report_put(14 + static_cast<int>(i), kSketchCol, end[i]);

    report_put_application();

    // The analysis works in inches; the report shows the pipe length unit.
    const double inches_per_unit = double(cb.ND) * 12.0;
    // ND is the pipe unit in feet, so ND * 12 is its length in inches. For millimetres that is
    // about 0.03937, and 2 in becomes 50.8. When ND is zero the length shows as 0 instead of being
    // divided by zero.
    auto in_units = [&](float in) {
        return inches_per_unit > 0 ? static_cast<float>(in / inches_per_unit) : 0.0f;
    };
    // The pipe diameter and wall are printed without conversion, being held in the pipe unit
    // already, unlike l, x and y.
    put_length(10, cb.D);
    put_length(11, cb.t);
    put_length(12, in_units(cb.struct_recs[0].l));
    put_length(13, in_units(cb.struct_recs[0].x));
    put_length(14, in_units(cb.struct_recs[0].y));

    results(cb.struct_recs[0], 0);
    if (!hot_tap(model)) return kSingleReportLines;
    report_put(38, 3, kHotTapHeading);
    for (int i = 0; i < kTablesLines; ++i)
        report_put(39 + i, 0, kTemplate[static_cast<std::size_t>(kTablesFirst + i)]);
    results(cb.struct_recs[1], kHotTapOffset);
    return kReportLines;
}

// Builds afresh at each call, so the report follows whatever calc_block and the unit settings hold
// at that moment.
void show_structural(const ReportActions& actions) {
    const int lines = build_structural_report();
    plain_for_printer();
    show_report(lines, actions);
}
