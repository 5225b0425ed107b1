/*
 * Checks the structural report at two levels. Some tests plant fixed analysis records and build
 * the report directly, so each printed cell can be traced to one record value; others run the menu
 * command, so the analysis, its messages and the paged view take part. Both end in the shared
 * report_buffer, which the line helpers read back and which the next report overwrites. Scripted
 * keys must be queued before the command that reads them, and a recorded key frame is the screen
 * as it stood when that key was read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "entry/flow_fields.h"
#include "entry/model_config.h"
#include "entry/override_dialogs.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/sensor_config.h"
#include "platform/scripted/scripted.h"
#include "report/structural_report.h"
#include "screen/report_view.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/report_lines.h"
#include "tests/support.h"

using flow_test::Entry;
using flow_test::enter;
using namespace platform::keys;

namespace {

// Indexes in the model table.
constexpr int kQA01 = 0, kQA02 = 1, kQH02 = 4;

// With units 1 only the diameter is converted, 6 in x 25.4 = 152.4 mm, so both systems describe
// the same pipe bore. The flow and density figures stay the same numbers in either system. No wall
// thickness is set here, which is why the report shows "N/A" for t in the tests built on this
// entry.
Entry liquid_mass(int units = 0) {
    Entry e;
    e.units = units;
    e.model = "QA01-05-H";
    e.id = units == 1 ? "152.4" : "6";
    e.flow = {"100000", "50000", "25000"};
    e.density = {"62.3", "62.3", "62.3"};
    return e;
}

// Structural records as the analysis would leave them: inches, ft/s, the flow
// and DP units of the entry screen, psi, Hz.
void set_records() {
    // The values run in the order l, x, y, Vmax, Vr, Qmax, Qr, hmax, hwr, σmax, σr, Cl, Clr, ƒn,
    // so each allowable limit is followed by its value at resonance. The zero for y prints as
    // "N/A". 10.86 is expected as "10.9" because the cell has four columns, while 4.86 in the next
    // record fits unrounded.
    calc_block.struct_recs[0] = {6.5f,   1.25f, 0,     21.4f, 35.2f, 250000, 400000,
                                 10.86f, 28.1f, 15000, 9100,  0.3f,  1.2f,   48.5f};
    // This record feeds the second pair of tables, printed for a hot-tap model. Its limits differ
    // from those of record 0, so a table reading the wrong record fails the comparison. The
    // dimension table takes its lengths from record 0 even for a hot-tap model: the metric test
    // expects 165.10 mm, which is 6.5 in, not 9.5.
    calc_block.struct_recs[1] = {9.5f,  1.25f, 0,     11.4f, 20.2f, 150000, 200000,
                                 4.86f, 12.1f, 15000, 9100,  0.3f,  1.2f,   28.5f};
}

} // namespace

// Offers two starting points. build() plants the records and calls the report builder itself,
// returning the number of lines in use; enter_hot_tap() only prepares an application, and the test
// then runs the command so that the real analysis fills the records.
class StructuralReportTest : public ProgramTest {
protected:
    // The planted records go in after calc_flow(), so nothing that calculation does can replace
    // them before the report reads them. The model text stays "QA01-05-H" whatever index is
    // passed.
    int build(int model, int units = 0) {
        enter(liquid_mass(units), io);
        calc_flow();
        // The index is written straight into the table without going through model_config(), so
        // this selection alone decides between the single support, double support and hot-tap
        // layouts.
        sensor_config_table[0].sel = static_cast<std::uint8_t>(model);
        set_records();
        return build_structural_report();
    }
    // The hot-tap application of the flow sheet test, its sensor configured.
    void enter_hot_tap() {
        // Starts from the plain liquid entry and replaces the model, diameter and flows, then adds
        // pressures and temperatures; the densities stay at 62.3.
        Entry e = liquid_mass();
        e.model = "QH01-10-H-T2-B5B";
        e.id = "6.065";
        e.flow = {"200000", "150000", "80000"};
        e.pres = {"450", "450", "450"};
        e.temp = {"150", "150", "150"};
        enter(e, io);
        flow_test::type_text(fc::Wall, "0.280");
        model_config(e.model);
        // This key is not for the steps above. It stays queued for the first command the test
        // dispatches, where it closes the report view; a caller that runs no command leaves it
        // unread.
        io.keys({Esc});
    }
};

TEST_F(StructuralReportTest, SingleSupportModelTakesThirtyEightLines) {
    EXPECT_EQ(build(kQA01), 38);
    EXPECT_TRUE(report_matches(0, {
        "Structural Analysis",
        "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
        "Tag Info     │                            Customer    │",
        "Model Number │ QA01-05-H                  Customer PO │",
        "Serial Number│                            File Name   │",
        "",
        "  Dimensional Information:                               █████",
        "  ╔════╤══════════════════════╤══════════╗     x ─┐        █",
        "  ║Term│Description           │Dimensions║   ┬────┴───── ┌»█«┐         ┌─ t",
        "  ╟────┼──────────────────────┼──────────╢   │   ─┬─ ────┴┐█┌┴──── ────┴",
        "  ║ D  │Internal Pipe Diameter│ 6.0000 in║   │       ─────┘█└───── ──┬─┬",
        "  ║ t  │Pipe Wall Thickness   │ N/A    in║                 █",
        "  ║ l  │Unsupported length    │ 6.5000 in║   l             █         D",
        "  ║ x  │OD to support point   │ 1.2500 in║                 █",
        "  ║ y  │OD to oposite support │ N/A    in║   ┴────── ──────▀────── ──┴",
        "  ╚════╧══════════════════════╧══════════╝           ─────────────",
        "",
        "   Maximum Allowable Flow Rate:",
        "   ╔══════╤═════════════════════════════════════════╤══════════╤═════════╗",
        "   ║ Term │ Description                             │  Value   │  Units  ║",
        "   ╟──────┼─────────────────────────────────────────┼──────────┼─────────╢",
        "   ║ Vmax │ Maximum allowable velocity              │  21.40   │  FPS    ║",
        "   ║ Qmax │ Maximum allowable flow rate             │  250000  │  lbm/hr ║",
        "   ║ hmax │ Maximum allowable differential pressure │  10.9    │  in H2O ║",
        "   ║ σmax │ Maximum allowable stress (ANSI B31.1)   │  15000   │  psi    ║",
        "   ║ Cl   │ Sensor lift coefficient (Nonresonant)   │  0.30    │         ║",
        "   ╚══════╧═════════════════════════════════════════╧══════════╧═════════╝",
        "   Conditions at Sensor Resonance:",
        "   ╔══════╤═════════════════════════════════════════╤══════════╤═════════╗",
        "   ║ Term │ Description                             │  Value   │  Units  ║",
        "   ╟──────┼─────────────────────────────────────────┼──────────┼─────────╢",
        "   ║ Vr   │ Velocity at resonance                   │  35.20   │   FPS   ║",
        "   ║ Qr   │ Flow rate at resonance                  │  400000  │  lbm/hr ║",
        "   ║ hwr  │ Differential pressure at resonance      │  28.1    │  in H2O ║",
        "   ║ σr   │ Sensor stress at resonance              │   9100   │  psi    ║",
        "   ║ Clr  │ Sensor lift coefficient at resonance    │  1.20    │         ║",
        "   ║ ƒn   │ Resonant (natural) frequency            │  48.5    │  Hz     ║",
        "   ╚══════╧═════════════════════════════════════════╧══════════╧═════════╝",
    }));
    for (int line = 38; line < 60; ++line) EXPECT_EQ(report_line(line), "") << line;
}

TEST_F(StructuralReportTest, DoubleSupportModelShowsTheOppositeSupport) {
    EXPECT_EQ(build(kQA02), 38);
    // set_records() leaves y at 0, so it is changed after the first build and the report is built
    // again. The row must then show 2.5000 instead of "N/A", next to the drawing with the second
    // support.
    calc_block.struct_recs[0].y = 2.5f;
    build_structural_report();
    EXPECT_TRUE(report_matches(12, {
        "  ║ l  │Unsupported length    │ 6.5000 in║   l             █         D",
        "  ║ x  │OD to support point   │ 1.2500 in║                 █",
        "  ║ y  │OD to oposite support │ 2.5000 in║   │ y ─┐  ─────┐█┌───── ──┴",
        "  ╚════╧══════════════════════╧══════════╝   │   ─┴─ ────┬┘█└┬────",
        "                                             ┴────┬───── └»█«┘",
    }));
}

TEST_F(StructuralReportTest, HotTapModelAddsTheInsertRetractTables) {
    // The 38 lines of the basic report are followed by 22 more: a heading, ten lines for the
    // allowable limits and eleven for resonance, 60 in all.
    EXPECT_EQ(build(kQH02), 60);
    EXPECT_TRUE(report_matches(38, {
        "   ------------------  Hot Tap Insert/Retract Analysis  ------------------",
        "   Maximum Allowable Flow Rate:",
        "   ╔══════╤═════════════════════════════════════════╤══════════╤═════════╗",
        "   ║ Term │ Description                             │  Value   │  Units  ║",
        "   ╟──────┼─────────────────────────────────────────┼──────────┼─────────╢",
        "   ║ Vmax │ Maximum allowable velocity              │  11.40   │  FPS    ║",
        "   ║ Qmax │ Maximum allowable flow rate             │  150000  │  lbm/hr ║",
        "   ║ hmax │ Maximum allowable differential pressure │  4.86    │  in H2O ║",
        "   ║ σmax │ Maximum allowable stress (ANSI B31.1)   │  15000   │  psi    ║",
        "   ║ Cl   │ Sensor lift coefficient (Nonresonant)   │  0.30    │         ║",
        "   ╚══════╧═════════════════════════════════════════╧══════════╧═════════╝",
        "   Conditions at Sensor Resonance:",
        "   ╔══════╤═════════════════════════════════════════╤══════════╤═════════╗",
        "   ║ Term │ Description                             │  Value   │  Units  ║",
        "   ╟──────┼─────────────────────────────────────────┼──────────┼─────────╢",
        "   ║ Vr   │ Velocity at resonance                   │  20.20   │   FPS   ║",
        "   ║ Qr   │ Flow rate at resonance                  │  200000  │  lbm/hr ║",
        "   ║ hwr  │ Differential pressure at resonance      │  12.1    │  in H2O ║",
        "   ║ σr   │ Sensor stress at resonance              │   9100   │  psi    ║",
        "   ║ Clr  │ Sensor lift coefficient at resonance    │  1.20    │         ║",
        "   ║ ƒn   │ Resonant (natural) frequency            │  28.5    │  Hz     ║",
        "   ╚══════╧═════════════════════════════════════════╧══════════╧═════════╝",
    }));
}

// By hand: 6.5 in / 0.0393701 in per mm = 165.1 mm, 1.25 in = 31.75 mm;
// 21.4 ft/s / 3.28 = 6.524 m/s, 35.2 / 3.28 = 10.73, 11.4 / 3.28 = 3.476.
TEST_F(StructuralReportTest, MetricShowsMillimetresAndMetresPerSecond) {
    build(kQH02, 1);
    // Each length fills six columns, so the number of decimals depends on its size: 165.10 has two
    // and 31.750 has three. A missing value still carries the unit of the system in use.
    EXPECT_TRUE(report_matches(10, {
        "  ║ D  │Internal Pipe Diameter│ 152.40 mm║   │       ─────┘█└───── ──┬─┬",
        "  ║ t  │Pipe Wall Thickness   │ N/A    mm║                 █",
        "  ║ l  │Unsupported length    │ 165.10 mm║   l             █         D",
        "  ║ x  │OD to support point   │ 31.750 mm║                 █",
    }));
    EXPECT_TRUE(report_matches(21, {
        "   ║ Vmax │ Maximum allowable velocity              │  6.524   │  MPS    ║",
    }));
    EXPECT_TRUE(report_matches(31, {
        "   ║ Vr   │ Velocity at resonance                   │  10.73   │   MPS   ║",
    }));
    // The second velocity table is checked as well, since it prints from record 1 and needs the
    // same conversion.
    EXPECT_TRUE(report_matches(43, {
        "   ║ Vmax │ Maximum allowable velocity              │  3.476   │  MPS    ║",
    }));
}

TEST_F(StructuralReportTest, CommandShowsTheReportAndPutsTheScreenBack) {
    struct Case {
        int model;
        int last_top; // first line of the last page: lines in use - 23
    };
    // The last page starts at lines in use minus 23: 38 - 23 = 15 for the single support model and
    // 60 - 23 = 37 for the hot-tap one.
    for (const Case& c : std::vector<Case>{{kQA01, 15}, {kQH02, 37}}) {
        SCOPED_TRACE(c.model);
        reset_program_state();
        enter(liquid_mass(), io);
        sensor_config_table[0].sel = static_cast<std::uint8_t>(c.model);
        const platform::ScreenMemory before = platform::video_memory();
        io.keys({PgDn, PgDn, Esc});
        // Entering the application may already have recorded frames, so the count is taken here.
        // Frame first is the screen at the first PgDn, and frame first + 2 the screen at Esc,
        // after both page moves.
        const std::size_t first = io.key_frames().size();
        dispatch_command(2, 2);
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_EQ(platform::video_memory()[0], before[0]);
        // The recorded frame is copied into video memory because screen_span() reads from there.
        // This has to follow the comparison with the earlier screen, which it overwrites.
        platform::video_memory() = io.key_frames().at(first);
        EXPECT_EQ(screen_span(2, 1, 19), "Structural Analysis");
        platform::video_memory() = io.key_frames().at(first + 2);
        EXPECT_EQ(screen_span(2, 1, 20),
                  cp437::to_utf8(std::string(report_buffer + c.last_top * kReportCols, 20)));
    }
}

TEST_F(StructuralReportTest, PlainCharactersForAPrinterWithoutThem) {
    enter(liquid_mass(), io);
    // The choice must be made before the command builds the report. The buffer still holds the
    // text after Esc closes the view, so the substitutes can be read from it: "=" for the rule
    // under the title and "X" for the solid blocks of the drawing.
    printer_table[2].sel = 1; // Extended Characters? No
    io.keys({Esc});
    dispatch_command(2, 2);
    EXPECT_EQ(report_line(1), std::string(80, '='));
    EXPECT_EQ(report_line(6), "  Dimensional Information:                               XXXXX");
}

// The hot-tap application of the flow sheet test through Flow Calc > Structural:
// the records from tests/data/struct_cases.py ("summary QH01 150 degF"), shown to
// the digits format_value gives each width.
TEST_F(StructuralReportTest, HotTapReportAfterTheAnalysis) {
    enter_hot_tap();
    dispatch_command(2, 2);
    EXPECT_TRUE(report_matches(38, {"   " + std::string(kHotTapHeading)}));
    // Each row gives line, column, width, expected value and tolerance. The tolerance is relative:
    // 440.8985 has only four columns, so its printed form is off by more than 0.002, but within
    // 2e-3 x 440.9 = 0.88. Flow rates are read from column 54, one to the left of the other
    // values, because they can have seven digits.
    expect_printed({
        {10, 32, 6, 6.065, 1e-5},     {11, 32, 6, 0.28, 1e-5},     {12, 32, 6, 12.963, 1e-5},
        {13, 32, 6, 6.618, 1e-5},     {21, 55, 5, 35.4865, 2e-4},  {22, 54, 7, 1596757, 1e-6},
        {23, 55, 4, 440.8985, 2e-3},  {24, 55, 5, 16200, 1e-6},    {25, 55, 4, 5.5, 1e-3},
        {31, 55, 5, 39.55399, 2e-4},  {32, 54, 7, 1779778, 1e-6},  {33, 55, 4, 547.7631, 1e-3},
        {34, 55, 5, 20614.75, 5e-5},  {35, 55, 4, 5.633412, 1e-3}, {36, 55, 4, 309.2168, 2e-3},
        {43, 55, 5, 13.52758, 5e-4},  {44, 54, 7, 608689.6, 1e-6}, {45, 55, 4, 64.06971, 1e-3},
        {46, 55, 5, 16200, 1e-6},     {53, 55, 5, 14.10639, 5e-4}, {54, 54, 7, 634733.6, 1e-6},
        {55, 55, 4, 69.66968, 1e-3},  {56, 55, 5, 17615.95, 5e-5}, {57, 55, 4, 6.782806, 1e-3},
        {58, 55, 4, 110.2779, 5e-3},
    });
    EXPECT_EQ(report_line(14), "  ║ y  │OD to oposite support │ N/A    in║   ┴────── ──────▀────── ──┴");
}

// When the model text gives no sensor size, or none the support tables know,
// the analysis stops with its message and no result of the sensor analysed
// before stays on any report: the structural report, the summary and the sheet
// show "N/A" and the dimension override offers no old support length.
TEST_F(StructuralReportTest, AStopWithoutASensorLeavesNoResultOfTheSensorBefore) {
    const std::string no_support = "No support length for this model and size, aborting structural calc.";
    const std::string no_size = "No sensor size in the model number, aborting structural calc.";
    struct Case {
        const char* model;
        const std::string& message;
    } cases[] = {
        {"QH01-20-H-T2-B5B", no_support}, // a size, but none of the tables
        {"QH01-H-T2-B5B", no_size},
        {"QH01", no_size},
        {"QH01-", no_size},
    };
    // Returns the raw characters of a cell without trimming, so an expected text must include its
    // padding, as in "N/A" followed by three blanks for a six-column dimension.
    auto cell_text = [](int line, int col, int width) {
        return std::string(report_buffer + line * kReportCols + col, static_cast<std::size_t>(width));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        reset_program_state();
        enter_hot_tap();
        // A successful analysis has to come first, otherwise the "N/A" checks below would pass on
        // records that were never filled. The assertion after it proves that a real length was
        // there to be left behind.
        dispatch_command(2, 2); // a sensor analysed
        ASSERT_NEAR(number_at(13, 32, 6), 6.618, 1e-6);

        // Only the model text changes; the sensor configuration from enter_hot_tap() stays
        // selected. The report therefore keeps its hot-tap layout, and the second pair of tables
        // can be checked too.
        flow_test::type_text(fc::Model, c.model);
        const std::size_t before = io.key_frames().size();
        io.keys({Enter, Esc}); // the message, the report
        dispatch_command(2, 2);
        EXPECT_EQ(io.keys_left(), 0u);
        ASSERT_GT(io.key_frames().size(), before);
        // The frame at index before was recorded when Enter was read, so it shows the message and
        // not the report that follows.
        const std::string shown = platform::frame_row(io.key_frames()[before], 11);
        EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        // l, x and y; the installed sensor's limits and resonance; then the same
        // two tables of the sensor held while inserted.
        for (int line : {12, 13, 14}) EXPECT_EQ(cell_text(line, 32, 6), "N/A   ") << line;
        // From the first row of each table pair, offsets 0 to 2 are the limits for velocity, flow
        // and differential pressure, and 10 to 15 the resonance rows. Offsets 3 and 4, stress and
        // lift coefficient, are left out because they keep their values. Offsets 1 and 11 are the
        // flow rows, the two where the remainder by 10 is 1, and they start at column 54.
        for (int first : {21, 43})
            for (int line : {first, first + 1, first + 2, first + 10, first + 11, first + 12,
                             first + 13, first + 14, first + 15})
                EXPECT_EQ(cell_text(line, (line - first) % 10 == 1 ? 54 : 55, 3), "N/A") << line;
        // The allowable stress follows the temperature, the lift coefficient is a constant.
        expect_printed({{24, 55, 5, 16200, 1e-6}, {25, 55, 4, 5.5, 1e-3}});

        // Every command runs the analysis again and stops with the message again, so each one
        // needs its own Enter before the Esc that leaves its output.
        io.keys({Enter, Esc}); // Quick Calc: the message, the summary
        dispatch_command(2, 0);
        EXPECT_EQ(io.keys_left(), 0u);
        // The last frame was recorded at Esc, when the summary was still on screen.
        platform::video_memory() = io.key_frames().back();
        for (int row : {19, 20, 21}) { // maximum, resonant and insert/retract flow and DP
            EXPECT_EQ(screen_span(row, 22, 24), "N/A") << row;
            EXPECT_EQ(screen_span(row, 39, 41), "N/A") << row;
        }

        io.keys({Enter, Esc}); // Preview: the message, the sheet
        dispatch_command(2, 3);
        EXPECT_EQ(io.keys_left(), 0u);
        // The sheet is built in the same report_buffer as the structural report, so cell_text()
        // now reads the sheet's lines.
        for (int line : {54, 55}) {
            EXPECT_EQ(cell_text(line, 25, 3), "N/A") << line;
            EXPECT_EQ(cell_text(line, 43, 3), "N/A") << line;
        }

        // The entry is set to "No" so that the dialog shows its own figures for the two lengths.
        // They must read zero, since a length kept from the earlier sensor would appear here.
        std::strcpy(dim_override_table[1].data, "No");
        io.keys({Esc});
        dim_override_dialog();
        EXPECT_STREQ(dim_override_table[2].data, " 0.000");
        EXPECT_STREQ(dim_override_table[3].data, " 0.000");
    }
}
