/*
 * Checks the printed detail page of a flow calculation, both its fixed text and the numbers in it.
 * An entry is typed in through the scripted keyboard, calculated, and printed into the shared
 * report buffer, and the tests then read that buffer by line. Whole lines are compared as text,
 * while selected figures are parsed and compared with reference values. The last test takes the
 * route through the command dispatcher instead and looks at the screen. The calculation has to run
 * before the page is built, because the page prints its results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "calc/flow.h"
#include "calc/numfield.h"
#include "entry/flow_fields.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/scripted/scripted.h"
#include "report/detail_flow.h"
#include "screen/report_view.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/report_goldens.h"
#include "tests/report_lines.h"
#include "tests/support.h"

using flow_test::Entry;
using flow_test::enter;
using flow_test::Texts;
using flow_test::us_gas;
using namespace platform::keys;
using namespace cp437::literals;

namespace {

// Goal entries and US gas density units, as in the flow calculation tests.
constexpr int kDpFromMass = 0, kDpFromAct = 1, kStdFromDp = 5;
// The kind decides the density term in C': ideal puts Gi alone under the root, real combines Gr
// with Zb. Entries of the real kind below therefore set zb as well.
constexpr int kSgIdeal = 2, kSgReal = 3;

// Returned by value, so a test can change its copy without touching the other cases.
Entry liquid_mass() { return flow_test::liquid_water(); }

// The same gravity at maximum, nominal and minimum, so differences between the three columns come
// from the other inputs.
const Texts kSg{"0.65", "0.65", "0.65"};

} // namespace

class DetailFlowTest : public ProgramTest {
protected:
    // Takes an entry through input, calculation and printing, in that order. Keys that a message
    // box will need must be queued before this call, since the box opens inside it.
    void build(const Entry& e) {
        enter(e, io);
        calc_flow();
        // Without this, lines left by an earlier build could satisfy a comparison that the new
        // page fails.
        std::memset(report_buffer, 0, sizeof report_buffer);
        build_detail_flow(1);
    }
};

TEST_F(DetailFlowTest, LiquidMassFlowPage) {
    build(liquid_mass());
    EXPECT_EQ(report_line(0), "");
    EXPECT_TRUE(report_matches(1, kLiquidMassDetailBlock));
    // tests/data/report_cases.py (N, C') and flow_cases.py (K, hw).
    expect_printed({
        {19, 23, 7, 358.9213, 2e-6},
        {20, 23, 6, 0.7440031, 1e-4},
        {29, 37, 8, 75878.82, 2e-6},
        {34, 37, 8, 1.736843, 5e-6},
        {34, 48, 8, 0.4342107, 2e-5},
        {34, 59, 8, 0.1085527, 5e-5},
    });
}

// The printed equations can be followed with the maximum column: Pfa = 150 + 14.73 = 164.73 and
// Tfa = 100 + 459.67 = 559.67, so Qv = 450941.3 x sqrt(100 x 164.73 / (559.67 x 0.98)), about
// 2471311.
TEST_F(DetailFlowTest, GasStandardVolumeFromDpWithIdealSgAndAbsoluteNotes) {
    build(us_gas(kStdFromDp, 1, kSgIdeal, {"100", "50", "10"}, kSg));
    // C' varies between the columns only through Yv. At maximum it is 218.48 x 0.7425 x 0.9973 x
    // 7.981^2 x (519.67 x 1.000 / 14.73) x sqrt(1 / 0.65), about 450940.
    EXPECT_TRUE(report_matches(1, {
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║                    Standard Volumetric Flow Rate for Gases                   ║",
        "╠══════════════════════════════════════════════════════════════════════════════╣",
        "║                  ┌        ┐½                    ┌      ┐2  ┌        ┐        ║",
        "║                  │ hw·Pfa │                     │  Qv  │   │ Tfa·Zf │        ║",
        "║          Qv = C'·│ ────── │              hw  =  │ ──── │ · │ ────── │        ║",
        "║                  │ Tfa·Zf │                     │  C'  │   │   Pfa  │        ║",
        "║                  └        ┘                     └      ┘   └        ┘        ║",
        "║                                      ┌        ┐┌    ┐½                       ║",
        "║ Tfa = Tf + 459.67                    │ Tba·Zb ││  1 │                        ║",
        "║ Tba = Tb + 459.67     C' = N·K·Yv·D²·│ ────── ││ ── │                        ║",
        "║ Pfa = Pf + 14.73                     │   Pb   ││ Gi │                        ║",
        "║                                      └        ┘└    ┘                        ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "Constants:",
        "╔════╤════════════════╤═══════╤═══════╗ ╔════╤═════════════════╤═══════╤═══════╗",
        "║Term│  Description   │ Value │ Units ║ ║Term│   Description   │ Value │ Units ║",
        "╟────┼────────────────┼───────┼───────╢ ╟────┼─────────────────┼───────┼───────╢",
        "║ N  │Numeric Constant│218.480│       ║ ║ k  │Ratio of Sp Heat │1.300  │       ║",
        "║ K  │Flow Coefficient│0.7425 │       ║ ║ Zb │Base Compress    │1.000  │       ║",
        "║ D  │Pipe ID         │7.981  │ in    ║ ║ Tb │Base Temperature │60.000 │°F     ║",
        "║ Pa │Atmos Pressure  │14.730 │ PSI   ║ ║ Pb │Base Pressure    │14.730 │PSI    ║",
        "╚════╧════════════════╧═══════╧═══════╝ ╚════╧═════════════════╧═══════╧═══════╝",
        "Flowing Conditions:",
        "╔════╤═════════════════════════════╤══════════╤══════════╤══════════╤══════════╗",
        "║Term│ Description                 │ Maximum  │ Nominal  │ Minimum  │  Units   ║",
        "╟────┼─────────────────────────────┼──────────┼──────────┼──────────┼──────────╢",
        "║ Qv │Standard Volumetric Flow Rate│  2471311 │  1482492 │ 506834.0 │SCFH      ║",
        "║ C' │Flow Constant                │ 450941.3 │ 451285.2 │ 451850.1 │          ║",
        "║ Pf │Flowing Pressure             │ 150      │ 100      │ 50       │PSI G     ║",
        "║ Tf │Flowing Temperature          │ 100      │ 80       │ 60       │°F        ║",
        "║ Zf │Flowing Compressability      │ 0.98     │ 0.985    │ 0.99     │          ║",
        "║ Yv │Expansion Factor             │ 0.9973   │ 0.9981   │ 0.9993   │          ║",
        "║ Gi │Ideal Gas Specific Gravity   │ 0.65     │ 0.65     │ 0.65     │S.G. ideal║",
        "║    │                             │          │          │          │          ║",
        "║ hw │Differential Pressure        │ 100      │ 50       │ 10       │in H2O    ║",
        "╚════╧═════════════════════════════╧══════════╧══════════╧══════════╧══════════╝",
    }));
    // report_cases.py (N, C', Yv) and flow_cases.py (K, flows).
    expect_printed({
        {19, 23, 7, 218.4799, 5e-6},
        {29, 37, 8, 450941.3, 5e-7},
        {29, 48, 8, 451285.2, 5e-7},
        {29, 59, 8, 451850.1, 5e-7},
        {33, 37, 6, 0.9973042, 1e-4},
        {33, 48, 6, 0.9980647, 1e-4},
        {33, 59, 6, 0.999314, 1e-4},
        {28, 37, 8, 2471311, 2e-5},
        {28, 59, 8, 506834, 2e-5},
    });
}

// The flow kind chooses the upper pictures: actual volume has Tfa·Zf over Pfa under the root,
// standard volume the inverse, and the hw equation turns over with it. The density kind chooses
// the C' picture below them.
TEST_F(DetailFlowTest, PicturesAndFactorsByDensityKindAndFlowKind) {
    struct Case {
        const char* name;
        Entry entry;
        std::vector<std::string> equations; // lines 4 to 13
    };
    // Here the three values are flows, because the goal is a DP; in the standard volume entry they
    // are the DPs.
    Entry real_act = us_gas(kDpFromAct, 0, kSgReal, {"1500", "1000", "500"}, kSg);
    real_act.zb = "0.998";
    Entry real_std = us_gas(kStdFromDp, 0, kSgReal, {"100", "50", "10"}, kSg);
    real_std.zb = "0.998";
    const std::vector<Case> cases = {
        {"gas actual volume, real S.G.: P3 and the root of 1/(Gr Zb)", real_act, {
            "║                  ┌           ┐½                 ┌      ┐2  ┌        ┐        ║",
            "║                  │ hw·Tfa·Zf │                  │  qv  │   │  Pfa   │        ║",
            "║          qv = C'·│ ───────── │           hw  =  │ ──── │ · │ ────── │        ║",
            "║                  │    Pfa    │                  │  C'  │   │ Tfa·Zf │        ║",
            "║                  └           ┘                  └      ┘   └        ┘        ║",
            "║                                          ┌       ┐½                          ║",
            "║ Tfa = Tf + 459.67                        │   1   │                           ║",
            "║ Tba = Tb + 459.67         C' = N·K·Yv·D²·│ ───── │                           ║",
            "║ Pfa = Pf + 14.73                         │ Gr·Zb │                           ║",
            "║                                          └       ┘                           ║",
        }},
        {"gas standard volume, real S.G.: F6", real_std, {
            "║                  ┌        ┐½                    ┌      ┐2  ┌        ┐        ║",
            "║                  │ hw·Pfa │                     │  Qv  │   │ Tfa·Zf │        ║",
            "║          Qv = C'·│ ────── │              hw  =  │ ──── │ · │ ────── │        ║",
            "║                  │ Tfa·Zf │                     │  C'  │   │   Pfa  │        ║",
            "║                  └        ┘                     └      ┘   └        ┘        ║",
            "║                                       ┌     ┐ ┌    ┐½                        ║",
            "║ Tfa = Tf + 459.67                     │ Tba │ │ Zb │                         ║",
            "║ Tba = Tb + 459.67      C' = N·K·Yv·D²·│ ─── │·│ ── │                         ║",
            "║ Pfa = Pf + 14.73                      │ Pb  │ │ Gr │                         ║",
            "║                                       └     ┘ └    ┘                         ║",
        }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture object, whose SetUp ran once, so the program state must be
        // reset before each build or one case would leak into the next.
        reset_program_state();
        build(c.entry);
        EXPECT_TRUE(report_matches(4, c.equations));
    }
}

TEST_F(DetailFlowTest, TheRowsThatDependOnUnitsAndPipe) {
    struct Case {
        const char* name;
        Entry entry;
        // True when the base temperature is to be given in °R, which the entry itself does not set
        // here.
        bool base_rankine;
        int first;                       // first line compared
        std::vector<std::string> lines;
    };
    Entry liquid_std = liquid_mass();
    liquid_std.goal = 2;      // DP from Std Vol flow
    liquid_std.dens_unit = 1; // S.G. @flow
    // With an S.G. unit the picture shows Gf and Gb in place of δf and δb, so both a flowing and a
    // base value are supplied.
    liquid_std.density = {"1.0", "1.0", "1.0"};
    liquid_std.base_density = "1.0";
    Entry liquid_act = liquid_mass();
    liquid_act.goal = kDpFromAct;
    // Giving a width makes the pipe a duct. The page then prints the diameter of the circle with
    // the same area, marked (Eq).
    Entry duct = liquid_mass();
    duct.model = "QA01-10";
    duct.id = "12";
    duct.width = "12";
    const std::vector<Case> cases = {
        {"base temperature in degR: Tba row, no Tba note",
         us_gas(kStdFromDp, 1, kSgIdeal, {"100", "50", "10"}, kSg), true, 10, {
            "║ Tfa = Tf + 459.67                    │ Tba·Zb ││  1 │                        ║",
            "║ Pfa = Pf + 14.73      C' = N·K·Yv·D²·│ ────── ││ ── │                        ║",
            "║                                      │   Pb   ││ Gi │                        ║",
        }},
        {"base temperature in degR: constants", us_gas(kStdFromDp, 1, kSgIdeal, {"100", "50", "10"}, kSg),
         true, 21, {
            "║ D  │Pipe ID         │7.981  │ in    ║ ║ Tba│Base Temp (abs)  │519.67 │°R     ║",
        }},
        {"liquid standard volume with S.G.: N K D^2 over Gb, root of Gf, base density row",
         liquid_std, false, 9, {
            "║                                                                              ║",
            "║                                   N·K·D² ┌    ┐½                             ║",
            "║                              C' = ──────·│ Gf │                              ║",
            "║                                     Gb   └    ┘                              ║",
            "║                                                                              ║",
        }},
        // N = (1/12)^2 x 6.30025 x sqrt(5.1929 / 62.3663) / 0.002228 = 5.6664 (GPM, in H2O,
        // S.G. of water at base); the unit text runs to the end of the line.
        {"liquid standard volume with S.G.: the base density constant", liquid_std, false, 19, {
            "║ N  │Numeric Constant│5.66644│       ║ ║ δb │Base Density     │1.0    │S.G. @fl",
        }},
        {"liquid actual volume: the root of 1/δf", liquid_act, false, 9, {
            "║                                          ┌    ┐½                             ║",
            "║                                          │  1 │                              ║",
            "║                              C' = N·K·D²·│ ── │                              ║",
            "║                                          │ δf │                              ║",
            "║                                          └    ┘                              ║",
        }},
        // Deq = sqrt(4 x 12 x 12 / 3.14159) = 13.5405 in.
        {"duct: the equivalent diameter", duct, false, 21, {
            "║ D  │Pipe ID (Eq)    │13.541 │ in    ║ ║    │                 │       │       ║",
        }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset_program_state();
        // Written after the reset and before build, so that the calculation and the page both see
        // it. 519.67 °R is the same temperature as the 60 °F of the full page test, 60 + 459.67.
        // The unit is stored as code page text, where the degree sign is one byte.
        if (c.base_rankine) {
            base_cond_table[2].sel = 1;
            std::strcpy(base_cond_table[2].data, "°R"_cp);
            std::strcpy(base_cond_table[1].data, "519.67");
        }
        // The standard volume cases for liquid stop at this box, and the key must already be
        // waiting when it opens.
        if (c.entry.goal == 2 && c.entry.fluid == 0) io.key(Enter); // the caution box
        build(c.entry);
        EXPECT_TRUE(report_matches(c.first, c.lines));
    }
}

// Runs the command from the entry screen, pages down once and leaves with Esc. The screen is
// compared with the copy taken beforehand first, because the later checks overwrite video memory
// with recorded frames.
TEST_F(DetailFlowTest, CommandCalculatesShowsThePageAndPutsTheScreenBack) {
    enter(liquid_mass(), io);
    platform::ScreenMemory before = platform::video_memory();
    io.keys({PgDn, Esc});
    dispatch_command(2, 1);
    EXPECT_EQ(io.keys_left(), 0u);
    // Rows 2-24 as before, but for the DPs the calculation wrote into the fields.
    EXPECT_EQ(screen_span(14, 24, 30), "1.73684");
    // Takes the new DP cells into the expected copy. Rows and columns count from 1 on the screen
    // and from 0 in the array, so row 14 starts at index 13 * 80.
    for (int c = 24; c <= 52; ++c) before[13 * 80 + c - 1] = platform::cell(14, c);
    // ASSERT stops at the first differing cell; EXPECT could report up to 1920 of them.
    for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(platform::video_memory()[i], before[i]) << i;
    // The page from its first line, then the last page (38 - 23 = line 15 at the top).
    platform::video_memory() = io.key_frames().at(0);
    EXPECT_EQ(screen_span(2, 1, 80), std::string(80, ' '));
    EXPECT_EQ(screen_span(4, 28, 53), "Mass Flow Rate for Liquids");
    platform::video_memory() = io.key_frames().at(1);
    EXPECT_EQ(screen_span(2, 1, 10), "Constants:");
    EXPECT_EQ(screen_span(24, 1, 1), "╚");
}
