#include "report/flow_sheet.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "report/detail_flow.h"
#include "report/printing.h"
#include "report/report_text.h"
#include "report/summary_cells.h"
#include "screen/report_view.h"

using namespace cp437::literals;

namespace {

constexpr int kLeftValueCol = 15, kRightValueCol = 56;
constexpr int kDetailFirstLine = 9;
constexpr int kFlowHeadingLine = kDetailFirstLine + 23; // "Flowing Conditions:"
constexpr int kNotesLine = 56, kNotesCol = 7;

// Lines 0 to 8.
const std::array<const char*, 9> kHeader{
    "KORMO, INC                    FLOW CALCULATION               QUANTRIX (Ver 4.11)",
    "4120 Millrace Pkwy, Bellwood IL 60104   Tel (708) 555-0142   Fax (708) 555-0143 ",
    "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"_cp,
    "Tag Info     │                            Customer    │"_cp,
    "Model Number │                            Customer PO │"_cp,
    "Serial Number│                            Processed by│"_cp,
    "Pipe Size    │                                        │"_cp,
    "   (ID/Wall) │                            Process Date│"_cp,
    "Fluid Name   │                            File Name   │"_cp,
};

// Lines 46 to 58.
const std::array<const char*, 13> kRestrictions{
    "Restrictions:",
    "╔════════╤═══════╤═════════════════════╤═════════════════════╤═════════════════╗"_cp,
    "║  Term  │ANSI Eq│  at User's Maximum  │  Ultimate Maximum   │ Limiting Factor ║"_cp,
    "╟────────┼───────┼─────────────────────┼─────────────────────┼─────────────────╢"_cp,
    "║Max Temp│       │        at           │        at           │                 ║"_cp,
    "║Max Pres│       │           at        │           at        │                 ║"_cp,
    "╚════════╧═══════╧═════════════════════╧═════════════════════╧═════════════════╝"_cp,
    "Customer's Piping Design - Max Temperature:          Max Pressure:",
    "Max Allowable Flow Rate:                  (              )",
    "Max Insert/Retract Flow:                  (              )",
    "Notes: ",
    "       ",
    "       ",
};

// Where the sheet prints each cell (line, column).
using enum SummaryItem;
// The positions fit around the word "at" in kRestrictions: it stands at column 26 in the
// temperature row and at 29 in the pressure row, where the pressure comes first. Template and
// table have to be changed together.
constexpr PlacedCell kRestrictionCells[] = {
    {TempClass, 50, 12},   {MaxTemp, 50, 19},     {MaxTempPres, 50, 29}, {UltTemp, 50, 41},
    {UltTempPres, 50, 51}, {TempLimiter, 50, 63}, {PresClass, 51, 12},   {MaxPres, 51, 19},
    {MaxPresTemp, 51, 32}, {UltPres, 51, 41},     {UltPresTemp, 51, 54}, {PresLimiter, 51, 63},
};
constexpr PlacedCell kLimitCells[] = {
    {MaxFlow, 54, 25}, {MaxDp, 54, 43}, {InsertFlow, 55, 25}, {InsertDp, 55, 43},
};

constexpr double kAtmosphere = 14.7; // psi
// Square inches in a square foot. The conversion factors are in lbf/ft², so dividing by this gives
// psi.
constexpr double kLbfFt2PerPsi = 144.0;

const char* length_unit() { return pipe_units == 1 ? " mm" : " in"; }

// An index outside the three ratings falls back to the first one, which keeps the access within
// the array.
const rating_rec& rating(std::uint8_t index) { return calc_block.ratings[index < 3 ? index : 0]; }

bool has_unit(const SummaryCell& c) { return cell_width(c.form) > 0; }
void put_unit(const PlacedCell& p) {
    report_put(p.row, unit_column(p), unit_text(summary_cell(p.item).unit).c_str());
}

// Fills the template's two value columns. A duct is described by ID and width, so 12 by 8 inches
// reads "12 x 8 in Duct", while a round pipe shows its size and schedule.
void header() {
    for (std::size_t i = 0; i < kHeader.size(); ++i)
        report_put(static_cast<int>(i), 0, kHeader[i]);
    const ScreenField* fc = FC_EDITBASE;
    auto pair = [](int line, const char* left, const char* right) {
        report_put(line, kLeftValueCol, left);
        report_put(line, kRightValueCol, right);
    };
    pair(3, supp_info_table[3].data, supp_info_table[1].data);
    pair(4, fc[fc::Model].data, supp_info_table[2].data);
    pair(5, supp_info_table[4].data, rep_info_table[1].data);

    std::string pipe;
    if (fc[fc::Width].enabled)
        pipe = std::string(fc[fc::ID].data) + " x " + fc[fc::Width].data + length_unit() + " Duct";
    else
        pipe = std::string(fc[fc::PipeSize].data) + length_unit() + " " + fc[fc::Schedule].data;
    pair(6, pipe.c_str(), supp_info_table[5].data);

    const std::string id_wall = std::string("  ( ") + fc[fc::ID].data + " / " + fc[fc::Wall].data +
                                " )" + length_unit() + " ";
    pair(7, id_wall.c_str(), sheet_date(platform::local_time()).c_str());
    pair(8, fc[fc::FluidName].data, app_file_name);
}

void restrictions() {
    for (const PlacedCell& p : kRestrictionCells) report_put(p.row, p.col, sheet_text(p.item).c_str());
    // The unit labels go last, so a wide value never hides them.
    for (const PlacedCell& p : kRestrictionCells)
        if (has_unit(summary_cell(p.item))) put_unit(p);
}

void piping_design() {
    report_put(53, 44, supp_info_table[6].data);
    report_put(53, 49, supp_info_table[7].data);
    report_put(53, 67, supp_info_table[8].data);
    const bool absolute = supp_info_table[10].sel == 1;
    report_put(53, 73, (std::string(supp_info_table[9].data) + (absolute ? " A" : " G")).c_str());
}

void flow_limits() {
    for (const PlacedCell& p : kLimitCells) {
        report_put(p.row, p.col, sheet_text(p.item).c_str());
        put_unit(p);
    }
}

// The design pressure in psi, plus an atmosphere when it is a gauge pressure.
double piping_design_pres() {
    const EditField& value = supp_info_table[8];
    const EditField& unit = supp_info_table[9];
    // Without a conversion table the value counts as psi, because this factor cancels against the
    // division below.
    double factor = kLbfFt2PerPsi; // lbf/ft^2 per unit
    if (value.convptr) {
        // Counts the unit names up to the null entry that ends the list, so that a selection past
        // the end uses the first factor instead of reading beyond the table.
        int n = 0;
        while (unit.menuptr && unit.menuptr[n]) ++n;
        factor = value.convptr[unit.sel < n ? unit.sel : 0];
    }
    const double extra = supp_info_table[10].sel == 1 ? 0.0 : kAtmosphere;
    // An entry of 100 psi gauge gives 100 · 144 / 144 + 14.7 = 114.7, an absolute pressure like
    // the rating it is compared with.
    return field_value(value.data) * factor / kLbfFt2PerPsi + extra;
}

bool rated_below_piping_design() {
    const CalcBlock& cb = calc_block;
    // The entered number is tested for 0 before conversion, since an empty metric field would come
    // out as 32 °F and look like a real temperature.
    const double design_temp = field_value(supp_info_table[6].data);
    // An empty design temperature is no design limit.
    const bool by_temp =
        design_temp != 0 && piping_design_temp_f() > rating(cb.temp_limiter).ult_temp;
    // Temperature and pressure can each be limited by a different component, so each is checked
    // against the rating its own limiter index points to.
    return by_temp || piping_design_pres() > rating(cb.pres_limiter).ult_pres;
}

bool overridden() { return tp_override_table[1].sel == 0 || dim_override_table[1].sel == 0; }

// Compares with the first of the three flow fields, the maximum. A limit of 0 means that there is
// none and raises no note.
bool beyond_insert_retract() {
    const float insert_limit = calc_block.struct_recs[1].Qmax;
    return insert_limit > 0 && insert_limit < field_value(FC_EDITBASE[fc::Flow].data);
}

bool beyond_rating() { return calc_block.rating_flags != 0; }

// A maximum allowable flow of 0 is no limit the structural analysis found.
bool beyond_allowable_flow() {
    const float limit = calc_block.struct_recs[0].Qmax;
    return limit > 0 && limit < field_value(FC_EDITBASE[fc::Flow].data);
}

// The line advances only after a written note, so the notes that apply stand together from the
// "Notes:" line down.
void notes() {
    int line = kNotesLine;
    if (rated_below_piping_design()) report_put(line++, kNotesCol, kPipingNote);
    if (overridden()) report_put(line++, kNotesCol, kOverrideNote);
    if (beyond_insert_retract()) report_put(line++, kNotesCol, kInsertRetractNote);
    // After the others, on the sheet's last line when they fill the three.
    if (steam_by_if97()) report_put(line, kNotesCol, kIf97Note);
}

// Each warning is written over the heading of the section it concerns, "Restrictions:" or "Flowing
// Conditions:", and so needs both templates in place before it.
void warnings() {
    if (beyond_rating()) report_put(46, 0, kRatingWarning);
    if (beyond_allowable_flow()) report_put(kFlowHeadingLine, 0, kFlowWarning);
}

} // namespace

// Collects the same findings as text for callers outside the sheet, flow and rating warnings ahead
// of the notes. The IF97 note is left out, as it names a method and is no warning.
std::vector<const char*> sheet_warnings() {
    std::vector<const char*> all;
    if (beyond_allowable_flow()) all.push_back(kFlowWarning);
    if (beyond_rating()) all.push_back(kRatingWarning);
    if (rated_below_piping_design()) all.push_back(kPipingNote);
    if (overridden()) all.push_back(kOverrideNote);
    if (beyond_insert_retract()) all.push_back(kInsertRetractNote);
    return all;
}

double piping_design_temp_f() {
    const EditField& unit = supp_info_table[7];
    const double v = field_value(supp_info_table[6].data);
    const bool metric = unit.menuptr == temp_units_metric.names;
    const bool absolute = unit.sel == 1;
    if (metric) return absolute ? (v - 273.15) * 1.8 + 32.0 : v * 1.8 + 32.0;
    return absolute ? v - 459.67 : v;
}

// The remainders keep each part to two digits, so the year 2031 prints as 31 and the text stays at
// 18 characters, well within the buffer.
std::string sheet_date(const platform::DateTime& now) {
    char when[32];
    std::snprintf(when, sizeof when, "%02d/%02d/%02d  %02d:%02d:%02d", now.month % 100,
                  now.day % 100, now.year % 100, now.hour % 100, now.minute % 100,
                  now.second % 100);
    return when;
}

// The order matters: the clear removes the previous report, the header and the detail block bring
// their own templates, kRestrictions must be down before its values, and warnings() goes last to
// replace headings.
void build_flow_sheet() {
    report_clear(0, kReportLines);
    header();
    build_detail_flow(kDetailFirstLine);
    for (std::size_t i = 0; i < kRestrictions.size(); ++i)
        report_put(46 + static_cast<int>(i), 0, kRestrictions[i]);
    flow_limits();
    restrictions();
    piping_design();
    notes();
    warnings();
}

// Rebuilds the sheet on each call, so the preview shows the present fields and results;
// plain_for_printer() has to come after the build, as building clears the buffer.
void show_preview(const ReportActions& actions) {
    build_flow_sheet();
    plain_for_printer();
    show_report(kReportLines, actions);
}
