#include "report/quick_calc.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/calc_block.h"
#include "calc/measurement.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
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

constexpr std::array<const char*, 3> kComponentNames{"Sensor", "Instrument Head",
                                                     "Access Valve"};

struct FlowKindRow {
    const char* symbol;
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

constexpr int kResultCols[3] = {32, 43, 54};
constexpr int kUnitCol = 65;

std::uint8_t blinking(std::uint8_t a) { return static_cast<std::uint8_t>(a | 0x80); }

void put_rating(double v, int width, int row, int col, std::uint8_t attr) {
    put_text(rating_text(v, width).c_str(), row, col, attr);
}

const rating_rec& limiting(std::uint8_t index) {
    return calc_block.ratings[index < 3 ? index : 0];
}
const char* component_name(std::uint8_t index) { return kComponentNames[index < 3 ? index : 0]; }

void put_formatted(float value, int width, int row, int col, std::uint8_t attr) {
    char text[16] = {};
    if (!format_value(value, text, width)) status_line(kRangeMessage);
    put_text(text, row, col, attr);
}

void draw_results(std::uint8_t attr) {
    int q = c_env[kEnvQ] <= 2 ? c_env[kEnvQ] : 0;
    put_text(kFlowKinds[static_cast<std::size_t>(q)].symbol, 9, 9, attr);
    put_text(kFlowKinds[static_cast<std::size_t>(q)].description, 9, 13, attr);
    put_text("hw", 10, 9, attr);
    put_text("Diff Pressure", 10, 13, attr);
    for (int i = 0; i < 3; ++i) {
        put_text(FC_EDITBASE[fc::Flow + i].data, 9, kResultCols[i], attr);
        put_text(FC_EDITBASE[fc::DP + i].data, 10, kResultCols[i], attr);
    }
    put_text(FC_EDITBASE[fc::FlowUnit].data, 9, kUnitCol, attr);
    put_text(FC_EDITBASE[fc::DPUnit].data, 10, kUnitCol, attr);
}

void draw_limits(std::uint8_t attr) {
    const struct_rec& installed = calc_block.struct_recs[0];
    const struct_rec& inserting = calc_block.struct_recs[1];
    const float rows[3][2] = {
        {installed.Qmax, installed.hmax},
        {installed.Qr, installed.hwr},
        {inserting.Qmax, inserting.hmax},
    };
    for (int r = 0; r < 3; ++r) {
        put_formatted(rows[r][0], 8, 19 + r, 22, attr);
        put_formatted(rows[r][1], 7, 19 + r, 39, attr);
        put_text(FC_EDITBASE[fc::FlowUnit].data, 19 + r, 31, attr);
        // Room for the longest DP unit before the closing bracket.
        put_text(std::string(FC_EDITBASE[fc::DPUnit].data, 0, 6).c_str(), 19 + r, 47, attr);
    }
}

void draw_restrictions(std::uint8_t attr) {
    const char* temp_label = base_units == 1 ? "°C"_cp : "°F"_cp;
    const char* pres_label = base_units == 1 ? " kPa" : "PSIG";
    put_text(temp_label, 16, 21, attr);
    put_text(temp_label, 16, 42, attr);
    put_text(pres_label, 16, 32, attr);
    put_text(pres_label, 16, 53, attr);
    put_text(pres_label, 17, 22, attr);
    put_text(pres_label, 17, 43, attr);
    put_text(temp_label, 17, 34, attr);
    put_text(temp_label, 17, 55, attr);

    const rating_rec& t = limiting(calc_block.temp_limiter);
    put_rating(shown_rating_temp(t.max_temp_user), 3, 16, 17, attr);
    put_rating(shown_rating_pres(t.user_pres), 4, 16, 27, attr);
    put_rating(shown_rating_temp(t.ult_temp), 3, 16, 38, attr);
    put_rating(shown_rating_pres(t.ult_temp_pres), 4, 16, 48, attr);
    put_text(component_name(calc_block.temp_limiter), 16, 59, attr);

    const rating_rec& p = limiting(calc_block.pres_limiter);
    put_rating(shown_rating_pres(p.max_pres_user), 4, 17, 17, attr);
    put_rating(shown_rating_temp(p.user_temp), 3, 17, 30, attr);
    put_rating(shown_rating_pres(p.ult_pres), 4, 17, 38, attr);
    put_rating(shown_rating_temp(p.ult_pres_temp), 3, 17, 51, attr);
    put_text(component_name(calc_block.pres_limiter), 17, 59, attr);
}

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

double low_dp_threshold() {
    int fluid = c_env[kEnvFluid] <= 2 ? c_env[kEnvFluid] : 0;
    double Nhw = calc_block.Nhw; // lbf/ft^2 per DP unit
    if (!(Nhw > 0)) return 0;
    return kLowDp[static_cast<std::size_t>(fluid)] / Nhw;
}

std::string rating_text(double v, int width) {
    char text[64];
    int n = std::isfinite(v) ? std::snprintf(text, sizeof text, "%*.0f", width, v) : -1;
    if (n < 0 || n > width + 1) std::snprintf(text, sizeof text, "%*s", width, "RNG");
    return text;
}

int quick_calc_exceeded() {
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
        if (hw != 0 && hw < threshold) return true;
    }
    return false;
}

void show_quick_calc() {
    const std::uint8_t attr = menu_attr;
    SavedArea saved = save_area(3, 4, 22, 75);
    clear_chars(3, 4, 20, 73);
    draw_box(4, 4, 19, 72, attr);
    for (std::size_t k = 0; k < kLines.size(); ++k)
        put_text(kLines[k], kFirstLineRow + static_cast<int>(k), kTextCol, attr);
    put_text(kTitle, 3, 4, reverse_attr(attr));
    put_text(FC_EDITBASE[fc::Model].data, 5, 15, attr);
    draw_results(attr);
    draw_limits(attr);
    draw_restrictions(attr);
    paint_attr(19, 67, 3, 8, reverse_attr(attr));
    mark_exceeded(attr);
    warn_low_dp();
    read_key_in(KeyPlace::Summary);
    restore_area(std::move(saved));
}
