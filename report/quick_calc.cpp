/*
 * Shows the quick calculation's results as a popup over the current screen, waits for a key and
 * puts the screen back. Fixed frame text goes down first, values are then written into its gaps at
 * hard-coded rows and columns, and attributes are repainted last, so frame text and positions have
 * to change together. The values come from shared state: the edit fields, c_env and calc_block.
 * The limit and low-DP checks return their verdict without drawing, so they also work without the
 * popup.
 */
#include "report/quick_calc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "calc/calc_block.h"
#include "calc/measurement.h"
#include "calc/numfield.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "report/summary_cells.h"
#include "screen/key_help.h"
#include "screen/popups.h"
#include "screen/save_area.h"
#include "screen/screen.h"

using namespace cp437::literals;

namespace {

constexpr int kTextCol = 6;
constexpr int kFirstLineRow = 5;

// Rows 5 to 22 at column 6.
const std::array<const char*, 18> kLines{
    " Model : ",
    " ╔════╤═════════════════╤══════════╤══════════╤══════════╤══════════╗"_cp,
    " ║Term│Description      │ Maximum  │ Nominal  │ Minimum  │  Units   ║"_cp,
    " ╟────┼─────────────────┼──────────┼──────────┼──────────┼──────────╢"_cp,
    " ║    │                 │          │          │          │          ║"_cp,
    " ║    │                 │          │          │          │          ║"_cp,
    " ╚════╧═════════════════╧══════════╧══════════╧══════════╧══════════╝"_cp,
    "Restrictions:",
    "╔════════╤════════════════════╤════════════════════╤══════════════════╗"_cp,
    "║  Term  │ at User's Maximum  │  Ultimate Maximum  │  Limiting Factor ║"_cp,
    "╟────────┼────────────────────┼────────────────────┼──────────────────╢"_cp,
    "║Max Temp│        at          │        at          │                  ║"_cp,
    "║Max Pres│           at       │           at       │                  ║"_cp,
    "╚════════╧════════════════════╧════════════════════╧══════════════════╝"_cp,
    "Max Flow Rate :                 (              )             ┌──────┐"_cp,
    "Resonant Flow :                 (              )             │  OK  │"_cp,
    "Max ins/retrct:                 (              )             └──────┘"_cp,
    "  ",
};

constexpr const char* kTitle =
    "─────────────────────── QUICK CALC RESULTS (SUMMARY) ─────────────────────"_cp;

struct FlowKindRow {
    const char* symbol;
    // At most 17 characters: drawn from column 13, "Act Vol Flow Rate" ends at 29, just before the
    // frame's bar at 30.
    const char* description;
};
// By flow kind q.
constexpr std::array<FlowKindRow, 3> kFlowKinds{{
    {"qm", "Mass Flow Rate"},
    {"qv", "Act Vol Flow Rate"},
    {"Qv", "Std Vol Flow Rate"},
}};

// The lowest DP worth measuring, lbf/ft^2, by fluid: 1.0, 0.1 and 1.5 in H2O.
constexpr std::array<double, 3> kLowDp{5.1929, 0.51929, 7.7894};

// One column inside each ten-wide cell of the frame; the step of 11 is the cell plus its bar.
constexpr int kResultCols[3] = {32, 43, 54};
constexpr int kUnitCol = 65;

// Where the summary shows each cell.
using enum SummaryItem;
constexpr PlacedCell kRestrictionCells[] = {
    {MaxTemp, 16, 17},     {MaxTempPres, 16, 27}, {UltTemp, 16, 38},     {UltTempPres, 16, 48},
    {TempLimiter, 16, 59}, {MaxPres, 17, 17},     {MaxPresTemp, 17, 30}, {UltPres, 17, 38},
    {UltPresTemp, 17, 51}, {PresLimiter, 17, 59},
};
constexpr PlacedCell kLimitCells[] = {
    {MaxFlow, 19, 22},      {MaxDp, 19, 39},      {ResonantFlow, 20, 22},
    {ResonantDp, 20, 39},   {InsertFlow, 21, 22}, {InsertDp, 21, 39},
};
// Room for the longest DP unit before the closing bracket.
constexpr std::size_t kDpUnitRoom = 6;

// Bit 7 of a text-mode attribute is blink; the colours below it stay, so 0x1F becomes 0x9F.
std::uint8_t blinking(std::uint8_t a) { return static_cast<std::uint8_t>(a | 0x80); }

void put_cell(const PlacedCell& p, std::uint8_t attr) {
    const SummaryCell& c = summary_cell(p.item);
    std::string text;
    // A flow limit or DP beyond its field is reported as a field's would be.
    if (!summary_text(p.item, text) && (c.form == CellForm::Flow || c.form == CellForm::Dp))
        status_line(kRangeMessage);
    // Drawn even after a range message, with whatever summary_text left in the string.
    put_text(text.c_str(), p.row, p.col, attr);
    if (c.form == CellForm::Component) return;
    std::string unit = unit_text(c.unit);
    // The min matters: resize(6) alone would pad a shorter unit with NULs.
    if (c.unit == CellUnit::Dp) unit.resize(std::min(unit.size(), kDpUnitRoom));
    put_text(unit.c_str(), p.row, unit_column(p), attr);
}

void draw_results(std::uint8_t attr) {
    // A kind above 2 falls back to row 0, which keeps the index inside kFlowKinds.
    int q = c_env[kEnvQ] <= 2 ? c_env[kEnvQ] : 0;
    put_text(kFlowKinds[static_cast<std::size_t>(q)].symbol, 9, 9, attr);
    put_text(kFlowKinds[static_cast<std::size_t>(q)].description, 9, 13, attr);
    put_text("hw", 10, 9, attr);
    put_text("Diff Pressure", 10, 13, attr);
    // Relies on the maximum, nominal and minimum fields following each other from fc::Flow and
    // from fc::DP, in the order of the column headings.
    for (int i = 0; i < 3; ++i) {
        put_text(FC_EDITBASE[fc::Flow + i].data, 9, kResultCols[i], attr);
        put_text(FC_EDITBASE[fc::DP + i].data, 10, kResultCols[i], attr);
    }
    put_text(FC_EDITBASE[fc::FlowUnit].data, 9, kUnitCol, attr);
    put_text(FC_EDITBASE[fc::DPUnit].data, 10, kUnitCol, attr);
}

void draw_cells(std::uint8_t attr) {
    for (const PlacedCell& p : kLimitCells) put_cell(p, attr);
    for (const PlacedCell& p : kRestrictionCells) put_cell(p, attr);
}

// Runs after the values are drawn, since drawing them again would put the plain attribute back.
// Marks of 5, for example, blink the temperature cell on row 16 and the Maximum flow and DP on
// rows 9 and 10, and add the text on row 22, which the frame leaves blank.
void mark_exceeded(std::uint8_t attr) {
    const int marks = quick_calc_exceeded();
    auto blink = [&](int row, int col, int rows, int cols) {
        paint_attr(row, col, rows, cols, blinking(attr));
    };
    if (marks & 0x01) blink(16, 17, 1, 19);
    if (marks & 0x02) blink(17, 17, 1, 19);
    if (marks & 0x04) blink(9, 32, 2, 8);
    if (marks) put_text(kExceedText, 22, kTextCol, blinking(attr));
}

void warn_low_dp() {
    if (quick_calc_low_dp()) message_box(kLowDpMessage, kMsgOkOnly);
}

} // namespace

double low_dp_of_fluid(int fluid) { return kLowDp[static_cast<std::size_t>(fluid >= 0 && fluid <= 2 ? fluid : 0)]; }

// Converts the fluid's limit into the user's DP unit: with fluid 0 and Nhw 5.1929 (inches of
// water) the threshold is 1.0, with fluid 1 it is 0.1.
double low_dp_threshold() {
    int fluid = c_env[kEnvFluid] <= 2 ? c_env[kEnvFluid] : 0;
    double Nhw = calc_block.Nhw; // lbf/ft^2 per DP unit
    // Written as a negation so that NaN is caught along with zero and negatives; the 0 returned
    // tells quick_calc_low_dp there is nothing to compare with.
    if (!(Nhw > 0)) return 0;
    return low_dp_of_fluid(fluid) / Nhw;
}

int quick_calc_exceeded() {
    // The mask keeps other rating flags out, so bit 0x04 can come only from the flow check below.
    int marks = calc_block.rating_flags & 0x03;
    // A maximum allowable flow of 0 ("N/A") is one the structural analysis could not
    // find from these inputs: there is no limit to exceed.
    if (flow_over_allowable(field_value(FC_EDITBASE[fc::Flow].data), calc_block.struct_recs[0].Qmax))
        marks |= 0x04;
    return marks;
}

bool quick_calc_low_dp() {
    double threshold = low_dp_threshold();
    if (!(threshold > 0)) return false; // no calculation yet: no unit to judge by
    for (int i = 0; i < 3; ++i) {
        double hw = field_value(FC_EDITBASE[fc::DP + i].data);
        // Zero is skipped, a DP equal to the threshold passes, and one low value of the three is
        // enough.
        if (hw != 0 && hw < threshold) return true;
    }
    return false;
}

void show_quick_calc() {
    const std::uint8_t attr = menu_attr;
    // Has to come before the first drawing call, as this copy is what restore_area puts back.
    SavedArea saved = save_area(3, 4, 22, 75);
    clear_chars(3, 4, 20, 73);
    draw_box(4, 4, 19, 72, attr);
    for (std::size_t k = 0; k < kLines.size(); ++k)
        put_text(kLines[k], kFirstLineRow + static_cast<int>(k), kTextCol, attr);
    put_text(kTitle, 3, 4, reverse_attr(attr));
    put_text(FC_EDITBASE[fc::Model].data, 5, 15, attr);
    draw_results(attr);
    draw_cells(attr);
    // Reverses the OK box, rows 19 to 21 and columns 67 to 74 of the frame text.
    paint_attr(19, 67, 3, 8, reverse_attr(attr));
    mark_exceeded(attr);
    warn_low_dp();
    // The key itself is ignored: whichever one ends the wait closes the popup.
    read_key_in(KeyPlace::Summary);
    restore_area(std::move(saved));
}
