/*
 * Draws a 37-line text block into the report buffer: the flow and DP equations, the make-up of C'
 * and the tables of constants and flowing conditions. build_detail_flow turns three selectors from
 * c_env into fluid f, flow kind q and density kind d, which pick the equation pieces, the symbols
 * and the optional rows. Fixed table templates are written first and values are then put over them
 * at matching columns, so that order must stay. Symbols are patched in by index, which works
 * because the strings hold one code page 437 byte per column. The numbers come from calc_block and
 * the field tables, so the calculation has to run first.
 */
#include "report/detail_flow.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "calc/calc_block.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "platform/cp437.h"
#include "report/report_text.h"
#include "screen/report_view.h"

using namespace cp437::literals;

namespace {

using Block = std::array<const char*, 5>;

// Flow and DP equations; the flow symbol "qm" is replaced by that of the flow kind.
const Block kP1{"                                                 ┌      ┐2"_cp,
                "        ┌    ┐½                                  │  qm  │ "_cp,
                "qm = C'·│ hw │                            hw  =  │ ──── │ "_cp,
                "        └    ┘                                   │  C'  │ "_cp,
                "                                                 └      ┘ "_cp};
const Block kP2{"        ┌        ┐½                    ┌      ┐2  ┌        ┐"_cp,
                "        │ hw·Pfa │                     │  qm  │   │ Tfa·Zf │"_cp,
                "qm = C'·│ ────── │              hw  =  │ ──── │ · │ ────── │"_cp,
                "        │ Tfa·Zf │                     │  C'  │   │   Pfa  │"_cp,
                "        └        ┘                     └      ┘   └        ┘"_cp};
// Used when q is 1. Mass flow grows with the root of the density and actual volume flow with the
// root of its inverse, so the fractions are those of kP2 turned over.
const Block kP3{"        ┌           ┐½                 ┌      ┐2  ┌        ┐"_cp,
                "        │ hw·Tfa·Zf │                  │  qm  │   │  Pfa   │"_cp,
                "qm = C'·│ ───────── │           hw  =  │ ──── │ · │ ────── │"_cp,
                "        │    Pfa    │                  │  C'  │   │ Tfa·Zf │"_cp,
                "        └           ┘                  └      ┘   └        ┘"_cp};

// Starts of the C' equation.
const Block kB1{"            "_cp, "            "_cp, "C' = N·K·D²·"_cp, "            "_cp,
                "            "_cp};
const Block kB2{"               "_cp, "               "_cp, "C' = N·K·Yv·D²·"_cp,
                "               "_cp, "               "_cp};
const Block kB3{"            "_cp, "     N·K·D² "_cp, "C' = ──────·"_cp, "       δb   "_cp,
                "            "_cp};
const Block kB4{"               "_cp, "     N·K·Yv·D² "_cp, "C' = ─────────·"_cp,
                "         δb    "_cp, "               "_cp};

// Factors appended to it.
const Block kF1{"       "_cp, "┌    ┐½"_cp, "│ Gf │ "_cp, "└    ┘ "_cp, "       "_cp};
const Block kF2{"┌    ┐½"_cp, "│  1 │ "_cp, "│ ── │ "_cp, "│ Gf │ "_cp, "└    ┘ "_cp};
const Block kF3{"┌        ┐"_cp, "│ Tba·Zb │"_cp, "│ ────── │"_cp, "│   Pb   │"_cp,
                "└        ┘"_cp};
const Block kF4{"          "_cp, "┌       ┐½"_cp, "│ Gr·Zb │ "_cp, "└       ┘ "_cp,
                "          "_cp};
const Block kF5{"┌       ┐½"_cp, "│   1   │ "_cp, "│ ───── │ "_cp, "│ Gr·Zb │ "_cp,
                "└       ┘ "_cp};
const Block kF6{"┌     ┐ ┌    ┐½"_cp, "│ Tba │ │ Zb │ "_cp, "│ ─── │·│ ── │ "_cp,
                "│ Pb  │ │ Gr │ "_cp, "└     ┘ └    ┘ "_cp};

// The symbols of the flow and density tables must be two characters long, because patch() copies
// exactly two into the equations.
struct Term {
    const char* symbol;
    const char* description;
};

// By flow kind q.
const std::array<Term, 3> kFlowTerms{{
    {"qm", "Mass Flow Rate"},
    {"qv", "Actual Volumetric Flow Rate"},
    {"Qv", "Standard Volumetric Flow Rate"},
}};
// By density kind.
const std::array<Term, 5> kDensityTerms{{
    {"δf"_cp, "Flowing density"},
    {"Gf", "Flowing Specific Gravity"},
    {"Gi", "Ideal Gas Specific Gravity"},
    {"Gr", "Real Gas Specific Gravity"},
    {"Mr", "Molecular Weight"},
}};
// Indexed by f, in the same order that row_flags() relies on: 1 and 2 are the compressible fluids.
constexpr std::array<const char*, 3> kFluidWords{"Liquids", "Gases", "Steam"};

// Lines 14 to 36 of the block.
const std::array<const char*, 23> kTables{
    "Constants:",
    "╔════╤════════════════╤═══════╤═══════╗ ╔════╤═════════════════╤═══════╤═══════╗"_cp,
    "║Term│  Description   │ Value │ Units ║ ║Term│   Description   │ Value │ Units ║"_cp,
    "╟────┼────────────────┼───────┼───────╢ ╟────┼─────────────────┼───────┼───────╢"_cp,
    "║    │                │       │       ║ ║    │                 │       │       ║"_cp,
    "║    │                │       │       ║ ║    │                 │       │       ║"_cp,
    "║    │                │       │       ║ ║    │                 │       │       ║"_cp,
    "║    │                │       │       ║ ║    │                 │       │       ║"_cp,
    "╚════╧════════════════╧═══════╧═══════╝ ╚════╧═════════════════╧═══════╧═══════╝"_cp,
    "Flowing Conditions:",
    "╔════╤═════════════════════════════╤══════════╤══════════╤══════════╤══════════╗"_cp,
    "║Term│ Description                 │ Maximum  │ Nominal  │ Minimum  │  Units   ║"_cp,
    "╟────┼─────────────────────────────┼──────────┼──────────┼──────────┼──────────╢"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "║    │                             │          │          │          │          ║"_cp,
    "╚════╧═════════════════════════════╧══════════╧══════════╧══════════╧══════════╝"_cp,
};

constexpr char kDelta = '\xEB'; // δ
// The three value cells begin right after their borders, at columns 36, 47 and 58; a value starts
// one column further in.
constexpr int kValueCols[3] = {37, 48, 59};
// First column of the Units cell, which is ten wide and ends at column 78, just before the frame.
constexpr int kFlowUnitCol = 69;

using Lines = std::array<std::string, 5>;

Lines copy_of(const Block& b) {
    Lines out;
    for (std::size_t i = 0; i < 5; ++i) out[i] = b[i];
    return out;
}

// Overwrites in place rather than inserting, so the line keeps its length and the box characters
// to the right stay in their columns.
void patch(std::string& line, std::size_t pos, const char* two) {
    line[pos] = two[0];
    line[pos + 1] = two[1];
}

// Start column that centres a text on the 80-column page. "Mass Flow Rate for Liquids" has 26
// characters, so it starts at 40 - 13 = 27.
int centred(const std::string& text) { return 40 - static_cast<int>(text.size()) / 2; }

// Which optional rows the tables show. They have to agree with the symbols that equations() and
// c_prime() draw for the same f, q and d, or an equation would use a term that has no value below
// it.
struct Flags {
    bool zf, yv, zb, tb_pb, rhob;
};

// Zf belongs to the gas gravities and the molecular weight, Yv to gases and steam. Zb is needed
// for real gas gravity with each flow kind, and for the other two only at standard flow. Standard
// flow also needs the base state: Tb and Pb for d of 2 to 4, or the base density for d of 0 and 1,
// never both.
Flags row_flags(int f, int q, int d) {
    const bool sg_kinds = d == 2 || d == 3 || d == 4;
    return {
        sg_kinds,
        f == 1 || f == 2,
        d == 3 || (q == 2 && (d == 2 || d == 4)),
        q == 2 && sg_kinds,
        q == 2 && (d == 0 || d == 1),
    };
}

// Box around the title and both equations: title on L + 1, divider on L + 2, flow and DP equations
// on L + 3 to L + 7, C' on L + 8 to L + 12, bottom edge on L + 13.
void frame(int L) {
    std::string rule(78, '\xCD');
    report_put(L, 0, ("\xC9" + rule + "\xBB").c_str());
    report_put(L + 2, 0, ("\xCC" + rule + "\xB9").c_str());
    report_put(L + 13, 0, ("\xC8" + rule + "\xBC").c_str());
    for (int line = L + 1; line < L + 13; ++line) {
        // The divider already has its own joining end pieces, which plain side bars would
        // overwrite.
        if (line == L + 2) continue;
        report_put(line, 0, "\xBA");
        report_put(line, 79, "\xBA");
    }
}

// With d of 0 or 1 the density is a factor inside C', so the short form kP1 serves every flow
// kind. Otherwise the density is expressed through Pfa, Tfa and Zf, and q decides which way up
// that fraction stands.
void equations(int L, int q, int d) {
    const char* symbol = kFlowTerms[static_cast<std::size_t>(q)].symbol;
    Lines p;
    std::size_t second; // where the symbol stands in line 2
    if (d == 0 || d == 1) {
        p = copy_of(kP1);
        second = 52;
    } else {
        p = copy_of(q == 1 ? kP3 : kP2);
        second = 42;
    }
    patch(p[2], 0, symbol);
    patch(p[1], second, symbol);
    // Taken from kP1 for all the forms. It is 58 characters wide, so each form starts at column 40
    // - 29 = 11 and the left side does not move when the density kind changes.
    const int col = 40 - static_cast<int>(std::strlen(kP1[0])) / 2;
    for (int i = 0; i < 5; ++i) report_put(L + 3 + i, col, p[static_cast<std::size_t>(i)].c_str());
}

// Sets a piece to the right of what is there, line by line. The five lines of a piece must be
// equally wide, or the parts that follow would no longer line up.
void append(Lines& to, const Lines& from) {
    for (std::size_t i = 0; i < 5; ++i) to[i] += from[i];
}

// Builds the C' equation from a start piece and one or two factors. For a gas at standard flow
// with ideal gravity (f 1, q 2, d 2) it joins kB2, kF3 and kF2, which reads N·K·Yv·D² times
// Tba·Zb/Pb times the root of 1/Gi.
void c_prime(int L, int f, int q, int d) {
    Lines w;
    if (q == 2 && (d == 0 || d == 1)) {
        w = copy_of(f == 0 ? kB3 : kB4);
        // The base term must be of the same kind as the flowing one: δb goes with δf, and Gb with
        // Gf.
        w[3][f == 0 ? 7 : 9] = d == 0 ? kDelta : 'G';
    } else {
        w = copy_of(f == 0 ? kB1 : kB2);
    }
    // The factor name under the root: "δf", "Gf", "Gi" or "Mr".
    const char* name = kDensityTerms[static_cast<std::size_t>(d)].symbol;
    // f1 puts the density term under the root as it is, f2 its inverse. Each works on a fresh
    // copy, so the constant pieces keep their placeholder.
    auto f1 = [&] { Lines x = copy_of(kF1); patch(x[2], 2, name); return x; };
    auto f2 = [&] { Lines x = copy_of(kF2); patch(x[3], 2, name); return x; };
    if (d == 0 || d == 1 || d == 2 || d == 4) {
        if (q == 0 || (q == 2 && d <= 1)) append(w, f1());
        else if (q == 1) append(w, f2());
        else {
            append(w, copy_of(kF3));
            append(w, f2());
        }
    } else { // real S.G.
        append(w, copy_of(q == 0 ? kF4 : q == 1 ? kF5 : kF6));
    }
    // The widest result is 15 + 10 + 7 = 32 characters and starts at column 24, which leaves the
    // columns on the left free for absolute_notes().
    const int col = centred(w[0]);
    for (int i = 0; i < 5; ++i) report_put(L + 8 + i, col, w[static_cast<std::size_t>(i)].c_str());
}

const char* abs_zero_text() { return base_units == 1 ? "273.15" : "459.67"; }

// Tells how the absolute values in the equations follow from the entered ones. A note appears only
// where the unit selection is not already absolute, and the line advances only when one is
// written, so the notes close up without gaps.
void absolute_notes(int L) {
    const CalcBlock& cb = calc_block;
    int line = L + 9;
    if (FC_EDITBASE[fc::TempUnit].sel == 0)
        report_put(line++, 2, (std::string("Tfa = Tf + ") + abs_zero_text()).c_str());
    if (base_cond_table[2].sel == 0)
        report_put(line++, 2, (std::string("Tba = Tb + ") + abs_zero_text()).c_str());
    if (FC_EDITBASE[fc::PresKind].sel == 0) {
        char text[64];
        // NPa brings the atmospheric pressure to a common unit and dividing by NP takes it to that
        // of the flowing pressure.
        const double Pa = double(cb.Pa) * cb.NPa / cb.NP; // in the flowing pressure unit
        // A zero NP or a missing Pa makes the quotient infinite or NaN, which is shown as N/A
        // instead of a number.
        if (std::isfinite(Pa))
            std::snprintf(text, sizeof text, "Pfa = Pf + %.2f", Pa);
        else
            std::snprintf(text, sizeof text, "Pfa = Pf + N/A");
        report_put(line, 2, text);
    }
}

// The offset of 4 fits all the tables: a symbol at column 2 has its description cell at 6, and one
// at 42 has it at 46.
void term(int line, int col, const char* symbol, const char* description) {
    report_put(line, col, symbol);
    report_put(line, col + 4, description);
}

// The cell of the atmospheric pressure's unit, as wide as its field.
constexpr int kAtmUnitCell = 7;

void left_constants(int L) {
    const CalcBlock& cb = calc_block;
    term(L + 18, 2, "N", "Numeric Constant");
    report_put_value(L + 18, 23, cb.N, 7);
    term(L + 19, 2, "K", "Flow Coefficient");
    report_put_value(L + 19, 23, cb.K, 6);
    term(L + 20, 2, "D", "Pipe ID");
    // An enabled width means a rectangular duct, so the equivalent diameter from the calculation
    // is printed and marked (Eq) instead of the entered ID.
    if (FC_EDITBASE[fc::Width].enabled) {
        report_put(L + 20, 14, "(Eq)");
        report_put_value(L + 20, 23, cb.Deq, 6);
    } else {
        report_put(L + 20, 23, FC_EDITBASE[fc::ID].data);
    }
    report_put(L + 20, 31, pipe_units == 1 ? " mm" : " in");
    term(L + 21, 2, "Pa", "Atmos Pressure");
    report_put(L + 21, 23, base_cond_table[5].data);
    // "kg/cm^2" fills the cell from its first column; nothing reaches the frame.
    const char* unit = base_cond_table[6].data;
    // The cell spans columns 31 to 37. A text of up to six characters starts at 32 and still ends
    // inside it; one of seven needs column 31. strnlen stops at the end of the field even when no
    // terminator is found.
    const bool full = strnlen(unit, sizeof base_cond_table[6].data) >= kAtmUnitCell;
    report_put_cut(L + 21, full ? 31 : 32, unit, kAtmUnitCell);
}

// Fills the right-hand table from the top without gaps. The template has four empty rows, and a
// gas at standard flow with a gas gravity uses them all: k, Zb, Tb and Pb. Base density never
// comes on top of these, as its flag excludes that of Tb and Pb.
void right_constants(int L, const Flags& flags) {
    int line = L + 18;
    auto row = [&](const char* symbol, const char* description, const char* value,
                   const char* unit) {
        term(line, 42, symbol, description);
        report_put(line, 64, value);
        if (unit) report_put(line, 72, unit);
        ++line;
    };
    if (flags.yv) row("k", "Ratio of Sp Heat", FC_EDITBASE[fc::CpCv].data, nullptr);
    if (flags.zb) row("Zb", "Base Compress", FC_EDITBASE[fc::BaseCompress].data, nullptr);
    if (flags.tb_pb) {
        const bool absolute = base_cond_table[2].sel == 1;
        row(absolute ? "Tba" : "Tb", absolute ? "Base Temp (abs)" : "Base Temperature",
            base_cond_table[1].data, base_cond_table[2].data);
        row("Pb", "Base Pressure", base_cond_table[3].data, base_cond_table[4].data);
    }
    if (flags.rhob)
        row("δb"_cp, "Base Density", FC_EDITBASE[fc::BaseDensity].data,
            FC_EDITBASE[fc::DensityUnit].data);
}

// Takes three fields that must follow each other in FC_EDITBASE in the order of the columns:
// maximum, nominal, minimum.
void texts_row(int line, int first_field, const char* unit) {
    for (int i = 0; i < 3; ++i) report_put(line, kValueCols[i], FC_EDITBASE[first_field + i].data);
    report_put(line, kFlowUnitCol, unit);
}

// Writes the lower table. Flow, C', pressure and temperature have fixed rows; from L + 31 on the
// rows move up when Zf or Yv does not apply. With both shown, hw lands on L + 35, the last empty
// row of the template, so another row would need a longer template.
void flowing_conditions(int L, int q, int d, const Flags& flags) {
    const CalcBlock& cb = calc_block;
    const Term& flow = kFlowTerms[static_cast<std::size_t>(q)];
    term(L + 27, 2, flow.symbol, flow.description);
    texts_row(L + 27, fc::Flow, FC_EDITBASE[fc::FlowUnit].data);

    term(L + 28, 2, "C'", "Flow Constant");
    for (int i = 0; i < 3; ++i) report_put_value(L + 28, kValueCols[i], cb.C[i], 8);

    const bool absolute = FC_EDITBASE[fc::PresKind].sel == 1;
    term(L + 29, 2, absolute ? "Pfa" : "Pf",
         absolute ? "Flowing Pressure (abs)" : "Flowing Pressure");
    texts_row(L + 29, fc::Pres,
              (std::string(FC_EDITBASE[fc::PresUnit].data) + (absolute ? " A" : " G")).c_str());

    const bool abs_temp = FC_EDITBASE[fc::TempUnit].sel == 1;
    term(L + 30, 2, abs_temp ? "Tfa" : "Tf",
         abs_temp ? "Flowing Temperature (abs)" : "Flowing Temperature");
    texts_row(L + 30, fc::Temp, FC_EDITBASE[fc::TempUnit].data);

    int line = L + 31;
    if (flags.zf) {
        term(line, 2, "Zf", "Flowing Compressability");
        texts_row(line++, fc::Compress, "");
    }
    if (flags.yv) {
        term(line, 2, "Yv", "Expansion Factor");
        for (int i = 0; i < 3; ++i) report_put_value(line, kValueCols[i], cb.Yv[i], 6);
        ++line;
    }
    const Term& density = kDensityTerms[static_cast<std::size_t>(d)];
    // An IFC-67 report stays as it always was; IAPWS-IF97 is named where it applies.
    const std::string described =
        std::string(density.description) + (steam_by_if97() ? " (IAPWS-IF97)" : "");
    term(line, 2, density.symbol, described.c_str());
    texts_row(line++, fc::Density, FC_EDITBASE[fc::DensityUnit].data);
    ++line; // one empty row
    term(line, 2, "hw", "Differential Pressure");
    texts_row(line, fc::DP, FC_EDITBASE[fc::DPUnit].data);
}

} // namespace

// Selectors beyond their tables fall back to 0, because f, q and d are used directly as array
// indexes below. The block is cleared first, so nothing of an earlier report shows through where a
// row is now left out.
void build_detail_flow(int L) {
    const int f = c_env[kEnvFluid] <= 2 ? c_env[kEnvFluid] : 0;
    const int q = c_env[kEnvQ] <= 2 ? c_env[kEnvQ] : 0;
    const int d = c_env[kEnvDens] <= 4 ? c_env[kEnvDens] : 0;
    const Flags flags = row_flags(f, q, d);
    report_clear(L, kDetailFlowLines);

    frame(L);
    equations(L, q, d);
    const std::string title = std::string(kFlowTerms[static_cast<std::size_t>(q)].description) +
                              " for " + kFluidWords[static_cast<std::size_t>(f)];
    report_put(L + 1, centred(title), title.c_str());
    c_prime(L, f, q, d);
    if (flags.zf) absolute_notes(L);

    // The templates have to be down before the values, since each template line covers the full
    // width and would wipe out what is already there.
    for (int i = 0; i < 23; ++i) report_put(L + 14 + i, 0, kTables[static_cast<std::size_t>(i)]);
    left_constants(L);
    right_constants(L, flags);
    flowing_conditions(L, q, d, flags);
}

void show_detail_flow(const ReportActions& actions) {
    report_clear(0, kReportLines);
    build_detail_flow(1);
    show_report(kDetailFlowViewLines, actions);
}
