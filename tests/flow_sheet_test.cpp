/*
 * Checks the printed flow sheet and its Preview by entering a flow application, calculating it and
 * comparing report lines, printed numbers and captured screens with expected ones. Ratings,
 * limits, supplemental information and overrides live in global tables that the sheet builder
 * reads, so a test fills them before it builds. Most tests call the builder directly on hand-made
 * limits, while the Preview tests send a menu command with scripted keys and then look at the
 * screen saved at the moment a key was read. Loops over several cases reset the program state
 * first, because the tables would otherwise carry over from one case to the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "entry/flow_fields.h"
#include "entry/model_config.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "report/flow_sheet.h"
#include "screen/report_view.h"
#include "tests/flow_entry.h"
#include "tests/report_goldens.h"
#include "tests/report_lines.h"
#include "shell/shell.h"
#include "tests/support.h"

using flow_test::Entry;
using flow_test::enter;
using flow_test::type_text;
using namespace cp437::literals;
using namespace platform::keys;

namespace {

// The whole buffer is zeroed first and at most its size less one is copied, so the text stays
// terminated and longer text is cut. The sizeof expressions give the buffer size only as long as
// data is an array inside the field.
void set_text(EditField& f, const char* text) {
    std::memset(f.data, 0, sizeof f.data);
    std::strncpy(f.data, text, sizeof f.data - 1);
}

// Entries 6 and 7 hold the design temperature and its unit, 8 and 9 the design pressure and its
// unit, and 10 the pressure kind. For 9 and 10 just the text is written and their selection is
// left as it stands. temp_sel indexes the unit list unchecked, so it must be a valid entry of the
// list in place.
void supplemental(const char* design_temp, int temp_sel, const char* design_pres) {
    set_text(supp_info_table[1], "Acme Water Co");
    set_text(supp_info_table[2], "PO-1234");
    set_text(supp_info_table[3], "FT-101");
    set_text(supp_info_table[4], "S-0001");
    set_text(supp_info_table[5], "J. Smith");
    set_text(supp_info_table[6], design_temp);
    // Selection and text are set as a pair, as a pick on the screen would leave them. If they
    // disagreed, the unit shown and the unit used for converting could differ.
    supp_info_table[7].sel = static_cast<std::uint8_t>(temp_sel);
    set_text(supp_info_table[7], supp_info_table[7].menuptr[temp_sel]);
    set_text(supp_info_table[8], design_pres);
    set_text(supp_info_table[9], supp_info_table[9].menuptr[0]);
    set_text(supp_info_table[10], "Gauge");
}

// Ratings and structural limits as the mechanical checks would leave them:
// degF and psig; flows and DPs in the units of the entry screen.
void set_limits(std::uint8_t flags, float Qmax, float hmax, float Qmax_insert, float hmax_insert) {
    CalcBlock& cb = calc_block;
    // The third and fourth values are the user's 400 degF and 150 psig. The fifth and sixth are
    // the temperature allowed at that pressure and the pressure allowed at that temperature. The
    // last four are the ultimate limits: a temperature, the temperature that goes with the
    // ultimate pressure, that pressure, and the pressure that goes with the ultimate temperature.
    // Record 1 thus prints "650 °F at 150 PSIG" and "850 °F at 285 PSIG".
    cb.ratings[0] = {0, 0, 400, 150, 800, 1400, 1000, 100, 1440, 900};
    cb.ratings[1] = {1, 0, 400, 150, 650, 1440, 850, 100, 1480, 285};
    cb.ratings[2] = {0, 0, 400, 150, 700, 740, 900, 100, 750, 500};
    // The limiters are indexes into the ratings and must name the records with the lowest figures:
    // record 1 has 650 against 800 and 700 degF, record 2 has 740 against 1400 and 1440 psig. The
    // two rows of the restrictions table may therefore come from different records.
    cb.temp_limiter = 1; // Instrument Head
    cb.pres_limiter = 2; // Access Valve
    cb.rating_flags = flags;
    // Record 0 is the allowable flow with its DP, record 1 the insert/retract flow with its DP. A
    // pair of zeros in record 1 is printed as N/A.
    cb.struct_recs[0].Qmax = Qmax;
    cb.struct_recs[0].hmax = hmax;
    cb.struct_recs[1].Qmax = Qmax_insert;
    cb.struct_recs[1].hmax = hmax_insert;
}

Entry liquid_mass() { return flow_test::liquid_water(); }

// 08:05:09 on the scripted clock's day.
constexpr std::int64_t kClock = (8 * 3600 + 5 * 60 + 9) * 1000;

} // namespace

// The steps are split in two so that a test can change selections or overrides between the
// calculation and the building of the sheet. Limits given through set_limits beforehand survive
// enter_calculated, since calc_flow leaves them as they are.
class FlowSheetTest : public ProgramTest {
protected:
    // The application, calculated, with its supplemental information; the sheet
    // is built by the test (after any further settings).
    void enter_calculated(const Entry& e, const char* design_temp = "400", int temp_sel = 0,
                          const char* design_pres = "150") {
        // The process date line prints this time, so the clock has to be fixed before the sheet is
        // built or the expected heading would not hold.
        io.set_clock_millis(kClock);
        enter(e, io);
        // Size, schedule and wall are the same whatever the entry's ID, which is why the metric
        // sheet reads "6 mm 40" above an ID of 202.7. These are typed after enter so that they
        // replace anything it put there.
        type_text(fc::PipeSize, "6");
        type_text(fc::Schedule, "40");
        type_text(fc::Wall, "0.280");
        type_text(fc::FluidName, "Water");
        std::strcpy(app_file_name, "PUMP1");
        calc_flow();
        // Has to follow enter: the unit text is copied from the list in place at this moment, and
        // that list must be the one for the entry's units, with °F first for US and °C first for
        // Metric.
        supplemental(design_temp, temp_sel, design_pres);
    }
    void build(const Entry& e, const char* design_temp = "400", int temp_sel = 0,
               const char* design_pres = "150") {
        enter_calculated(e, design_temp, temp_sel, design_pres);
        build_flow_sheet();
    }
};

TEST_F(FlowSheetTest, LiquidMassFlowUsSheet) {
    // No insert/retract limit is given, so that row must show N/A twice while the allowable flow
    // shows 250000.0 and 10.8600.
    set_limits(0, 250000, 10.86f, 0, 0);
    build(liquid_mass());
    EXPECT_TRUE(report_matches(0, {
        "KORMO, INC                    FLOW CALCULATION               QUANTRIX (Ver 4.11)",
        "4120 Millrace Pkwy, Bellwood IL 60104   Tel (708) 555-0142   Fax (708) 555-0143",
        "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
        "Tag Info     │ FT-101                     Customer    │ Acme Water Co",
        "Model Number │ QA01-05-H                  Customer PO │ PO-1234",
        "Serial Number│ S-0001                     Processed by│ Kormo Instruments, Inc.",
        "Pipe Size    │ 6 in 40                                │ J. Smith",
        "   (ID/Wall) │   ( 6 / 0.280 ) in         Process Date│ 12/22/26  08:05:09",
        "Fluid Name   │ Water                      File Name   │ PUMP1",
    }));
    EXPECT_TRUE(report_matches(9, kLiquidMassDetailBlock));
    EXPECT_TRUE(report_matches(46, {
        "Restrictions:",
        "╔════════╤═══════╤═════════════════════╤═════════════════════╤═════════════════╗",
        "║  Term  │ANSI Eq│  at User's Maximum  │  Ultimate Maximum   │ Limiting Factor ║",
        "╟────────┼───────┼─────────────────────┼─────────────────────┼─────────────────╢",
        "║Max Temp│  300  │ 650 °F at  150 PSIG │ 850 °F at  285 PSIG │ Instrument Head ║",
        "║Max Pres│  150  │  740 PSIG at 400 °F │  750 PSIG at 100 °F │ Access Valve    ║",
        "╚════════╧═══════╧═════════════════════╧═════════════════════╧═════════════════╝",
        "Customer's Piping Design - Max Temperature: 400  °F  Max Pressure: 150   PSI G",
        "Max Allowable Flow Rate: 250000.0 lbm/hr  (10.8600 in H2O)",
        "Max Insert/Retract Flow: N/A      lbm/hr  (N/A     in H2O)",
        "Notes: ",
        "",
        "",
        "",
    }));
}

// Molecular weight 18.8, standard volume from DP in Metric units: the numbers of the
// flowing conditions come from tests/data/report_cases.py (METRIC_MW_STD); the
// restrictions are the records above converted by hand: (650 - 32) / 1.8 = 343 degC,
// 150 x 6.895 = 1034 kPa, 740 x 6.895 = 5102 kPa, (100 - 32) / 1.8 = 38 degC. The design
// pressure 1500 kPa x 20.8854 / 144 + 14.7 = 232 psi stays below 750 psig: no note.
TEST_F(FlowSheetTest, MolecularWeightStandardVolumeMetricSheet) {
    Entry e;
    e.units = 1;
    e.model = "QA01-10";
    e.id = "202.7";
    // 1 selects Gas, which brings in the compressibility, expansion factor and base condition rows
    // expected below.
    e.fluid = 1;
    e.goal = 5;      // Std Vol flow from DP
    e.flow_unit = 4; // NM^3/H
    e.dens_unit = 5; // Mol Weight
    // With this goal the DP is an input: the hw row repeats these texts as typed, while the Qv row
    // holds calculated numbers.
    e.dp = {"250", "120", "30"};
    e.pres = {"700", "500", "300"};
    e.temp = {"40", "30", "15"};
    e.z = {"0.98", "0.985", "0.99"};
    e.density = {"18.8", "18.8", "18.8"};
    // Unlike the ratings, which are kept in degF and psig and converted for this sheet, these
    // limits are already in NM^3/H and mm H2O and are printed without conversion.
    set_limits(0, 30000, 480, 0, 0);
    // The design temperature raises no note either: 300 x 1.8 + 32 = 572 degF, below the limiting
    // head's 850.
    build(e, "300", 0, "1500");
    EXPECT_TRUE(report_matches(0, {
        "KORMO, INC                    FLOW CALCULATION               QUANTRIX (Ver 4.11)",
        "4120 Millrace Pkwy, Bellwood IL 60104   Tel (708) 555-0142   Fax (708) 555-0143",
        "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
        "Tag Info     │ FT-101                     Customer    │ Acme Water Co",
        "Model Number │ QA01-10                    Customer PO │ PO-1234",
        "Serial Number│ S-0001                     Processed by│ Kormo Instruments, Inc.",
        "Pipe Size    │ 6 mm 40                                │ J. Smith",
        "   (ID/Wall) │   ( 202.7 / 0.280 ) mm     Process Date│ 12/22/26  08:05:09",
        "Fluid Name   │ Water                      File Name   │ PUMP1",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║                    Standard Volumetric Flow Rate for Gases                   ║",
        "╠══════════════════════════════════════════════════════════════════════════════╣",
        "║                  ┌        ┐½                    ┌      ┐2  ┌        ┐        ║",
        "║                  │ hw·Pfa │                     │  Qv  │   │ Tfa·Zf │        ║",
        "║          Qv = C'·│ ────── │              hw  =  │ ──── │ · │ ────── │        ║",
        "║                  │ Tfa·Zf │                     │  C'  │   │   Pfa  │        ║",
        "║                  └        ┘                     └      ┘   └        ┘        ║",
        "║                                      ┌        ┐┌    ┐½                       ║",
        "║ Tfa = Tf + 273.15                    │ Tba·Zb ││  1 │                        ║",
        "║ Tba = Tb + 273.15     C' = N·K·Yv·D²·│ ────── ││ ── │                        ║",
        "║ Pfa = Pf + 101.32                    │   Pb   ││ Mr │                        ║",
        "║                                      └        ┘└    ┘                        ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "Constants:",
        "╔════╤════════════════╤═══════╤═══════╗ ╔════╤═════════════════╤═══════╤═══════╗",
        "║Term│  Description   │ Value │ Units ║ ║Term│   Description   │ Value │ Units ║",
        "╟────┼────────────────┼───────┼───────╢ ╟────┼─────────────────┼───────┼───────╢",
        "║ N  │Numeric Constant│0.03607│       ║ ║ k  │Ratio of Sp Heat │1.300  │       ║",
        "║ K  │Flow Coefficient│0.7425 │       ║ ║ Zb │Base Compress    │1.000  │       ║",
        "║ D  │Pipe ID         │202.7  │ mm    ║ ║ Tb │Base Temperature │15.6   │°C     ║",
        "║ Pa │Atmos Pressure  │101.32 │ KPa   ║ ║ Pb │Base Pressure    │101.32 │KPa    ║",
        "╚════╧════════════════╧═══════╧═══════╝ ╚════╧═════════════════╧═══════╧═══════╝",
        "Flowing Conditions:",
        "╔════╤═════════════════════════════╤══════════╤══════════╤══════════╤══════════╗",
        "║Term│ Description                 │ Maximum  │ Nominal  │ Minimum  │  Units   ║",
        "╟────┼─────────────────────────────┼──────────┼──────────┼──────────┼──────────╢",
        "║ Qv │Standard Volumetric Flow Rate│ 18474.39 │ 11241.96 │ 4698.831 │NM^3/H    ║",
        "║ C' │Flow Constant                │ 723.0802 │ 723.1782 │ 723.2870 │          ║",
        "║ Pf │Flowing Pressure             │ 700      │ 500      │ 300      │KPa G     ║",
        "║ Tf │Flowing Temperature          │ 40       │ 30       │ 15       │°C        ║",
        "║ Zf │Flowing Compressability      │ 0.98     │ 0.985    │ 0.99     │          ║",
        "║ Yv │Expansion Factor             │ 0.9996   │ 0.9998   │ 0.9999   │          ║",
        "║ Mr │Molecular Weight             │ 18.8     │ 18.8     │ 18.8     │Mol Weight║",
        "║    │                             │          │          │          │          ║",
        "║ hw │Differential Pressure        │ 250      │ 120      │ 30       │mm H2O    ║",
        "╚════╧═════════════════════════════╧══════════╧══════════╧══════════╧══════════╝",
        "Restrictions:",
        "╔════════╤═══════╤═════════════════════╤═════════════════════╤═════════════════╗",
        "║  Term  │ANSI Eq│  at User's Maximum  │  Ultimate Maximum   │ Limiting Factor ║",
        "╟────────┼───────┼─────────────────────┼─────────────────────┼─────────────────╢",
        "║Max Temp│  300  │ 343 °C at 1034  kPa │ 454 °C at 1965  kPa │ Instrument Head ║",
        "║Max Pres│  150  │ 5102  kPa at 204 °C │ 5171  kPa at  38 °C │ Access Valve    ║",
        "╚════════╧═══════╧═════════════════════╧═════════════════════╧═════════════════╝",
        "Customer's Piping Design - Max Temperature: 300  °C  Max Pressure: 1500  KPa G",
        "Max Allowable Flow Rate: 30000.00 NM^3/H  (480.000 mm H2O)",
        "Max Insert/Retract Flow: N/A      NM^3/H  (N/A     mm H2O)",
        "Notes:",
        "",
        "",
        "",
    }));
    // The entries are line, zero-based column, width, expected value and relative tolerance. The
    // 18474.39 printed is 0.01 away from 18474.4 and passes because 2e-5 of it is about 0.37. A
    // tolerance of 0 asks for the exact number, as for the converted ratings.
    expect_printed({
        {27, 23, 7, 0.03607434, 2e-4},
        {28, 23, 6, 0.7424992, 1e-4},
        {36, 37, 8, 18474.4, 2e-5},
        {36, 48, 8, 11241.96, 2e-5},
        {36, 59, 8, 4698.831, 2e-5},
        {37, 37, 8, 723.0802, 2e-6},
        {37, 48, 8, 723.1782, 2e-6},
        {37, 59, 8, 723.2871, 2e-6},
        {41, 37, 6, 0.999624, 1e-4},
        {41, 59, 6, 0.9999099, 1e-4},
        {50, 19, 3, 343, 0},
        {50, 29, 4, 1034, 0},
        {51, 19, 4, 5102, 0},
        {51, 54, 3, 38, 0},
    });
}

TEST_F(FlowSheetTest, SteamDuctHotTapOverridesAndWarnings) {
    // A case compares just the lines it lists, given as zero-based line numbers with their full
    // text; the rest of its sheet is not looked at.
    struct Case {
        const char* name;
        Entry entry;
        std::uint8_t rating_flags;
        float Qmax, Qmax_insert; // lbm/hr; the maximum flow entered is 100000 or 50000
        bool override_on;
        std::vector<std::pair<int, std::string>> lines;
    };
    Entry steam = flow_test::steam_400f();
    Entry duct = flow_test::duct_water();
    Entry hot_tap = liquid_mass();
    // Same water application as the liquid sheet, with its model changed to a hot-tap one so that
    // the insert/retract limit matters.
    hot_tap.model = "QH01-05";
    const std::vector<Case> cases = {
        {"steam, rating exceeded and maximum flow above its limit", steam, 0x01, 40000, 0, false, {
            {10, "║                           Mass Flow Rate for Steam                           ║"},
            {19, "║                            C' = N·K·Yv·D²·│ δf │                             ║"},
            {27, "║ N  │Numeric Constant│358.921│       ║ ║ k  │Ratio of Sp Heat │1.300  │       ║"},
            {32, "WARNING: FLOWING CONDITIONS EXCEED ALLOWABLE MAXIMUM FLOW RATE!"},
            {40, "║ Yv │Expansion Factor             │ 0.9998   │ 0.9999   │ 1.0000   │          ║"},
            {43, "║ hw │Differential Pressure        │ 10.1235  │ 3.64338  │ 0.40476  │in H2O    ║"},
            {46, "WARNING: FLOWING CONDITIONS EXCEED RATED TEMPERATURE AND/OR PRESSURE!"},
            {56, "Notes:"},
        }},
        {"duct", duct, 0, 250000, 0, false, {
            {6, "Pipe Size    │ 12 x 12 in Duct                        │ J. Smith"},
            {7, "   (ID/Wall) │   ( 12 / 0.280 ) in        Process Date│ 12/22/26  08:05:09"},
            {29, "║ D  │Pipe ID (Eq)    │13.541 │ in    ║ ║    │                 │       │       ║"},
            {32, "Flowing Conditions:"},
            {46, "Restrictions:"},
        }},
        {"hot tap above its insert/retract limit", hot_tap, 0, 250000, 80000, false, {
            {55, "Max Insert/Retract Flow: 80000.00 lbm/hr  (6.20000 in H2O)"},
            {56, "Notes: Flowing conditions exceed max insert/retract flow rate - reduction reqd."},
            {57, ""},
        }},
        {"overrides on, then the insert/retract note", hot_tap, 0, 250000, 80000, true, {
            {56, "Notes: Automatic parameters have been overridden.  Engr Approval Reqd => _______"},
            {57, "       Flowing conditions exceed max insert/retract flow rate - reduction reqd."},
            {58, ""},
        }},
        {"insert/retract limit above the maximum flow", hot_tap, 0, 250000, 120000, false, {
            {56, "Notes:"},
        }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the limits and the entry, so that flags and overrides of the previous
        // case are gone and the new settings are not.
        reset_program_state();
        set_limits(c.rating_flags, c.Qmax, 30, c.Qmax_insert, 6.2f);
        enter_calculated(c.entry);
        // Selection 0 is the one that turns the overrides on. It is set after the calculation, so
        // it changes the note on the sheet and not the numbers.
        if (c.override_on) tp_override_table[1].sel = 0;
        build_flow_sheet();
        for (const auto& [line, text] : c.lines) EXPECT_TRUE(report_matches(line, {text}));
    }
}

// The steam and duct DPs against tests/data/flow_cases.py (the duct case there has
// twice the flows, so four times the DPs).
TEST_F(FlowSheetTest, SteamAndDuctNumbersMatchTheIndependentCases) {
    Entry steam = flow_test::steam_400f();
    build(steam);
    expect_printed({{28, 23, 6, 0.7242632, 1e-4},
                    {43, 37, 8, 10.12347, 1e-5},
                    {43, 48, 8, 3.643379, 2e-5},
                    {43, 59, 8, 0.4047605, 2e-5}});
    reset_program_state();
    Entry duct = flow_test::duct_water();
    build(duct);
    // Half the flow gives a quarter of the DP, as DP goes with the square of the flow. The
    // equivalent ID is that of a circle with the duct's area: the square root of 4 x 12 x 12 / pi
    // is 13.5406 in.
    expect_printed({{28, 23, 6, 0.7604657, 1e-4},
                    {29, 23, 6, 13.54056, 5e-5},
                    {42, 37, 8, 0.2563706 / 4, 2e-4},
                    {42, 48, 8, 0.06409264 / 4, 5e-4},
                    {42, 59, 8, 0.01602316 / 4, 2e-3}});
}

// By hand: 860 degR - 459.67 = 400.33 degF; 200 degC x 1.8 + 32 = 392 degF;
// (473.15 K - 273.15) x 1.8 + 32 = 392 degF. The limiting head's ultimate
// temperature is 850 degF.
TEST_F(FlowSheetTest, PipingDesignTemperatureByTheUnitOfferedAndItsNote) {
    // sel counts within the list of the chosen units: °F and °R for US, °C and K for Metric. degF
    // is the converted value expected from the text.
    struct Case {
        int units, sel;
        const char* text;
        double degF;
        bool note;
    };
    // The last two filled-in Metric cases sit on either side of the 850 degF limit: 455 degC is
    // 851 and brings the note, 727 K is 848.93 and does not. An empty text counts as zero in its
    // own unit, so an empty Kelvin entry becomes -459.67 degF and stays without a note.
    const std::vector<Case> cases = {
        {0, 0, "400", 400, false},  {0, 1, "860", 400.33, false}, {1, 0, "200", 392, false},
        {1, 1, "473.15", 392, false}, {0, 0, "900", 900, true},   {0, 1, "1320", 860.33, true},
        {1, 0, "455", 851, true},     {1, 1, "727", 848.93, false}, {0, 0, "", 0, false},
        {1, 1, "", -459.67, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.units ? "Metric " : "US ") + std::to_string(c.sel) + " " +
                     c.text);
        reset_program_state();
        set_limits(0, 250000, 10.86f, 0, 0);
        Entry e = liquid_mass();
        e.units = c.units;
        // The design pressure is left empty so that the temperature alone can bring up the note.
        enter_calculated(e, c.text, c.sel, "");
        EXPECT_NEAR(piping_design_temp_f(), c.degF, 0.005);
        build_flow_sheet();
        EXPECT_EQ(report_line(56), c.note ? std::string("Notes: ") + kPipingNote : "Notes:");
    }
}

// The design pressure in psi plus an atmosphere when gauge, against the valve's
// ultimate 750 psig: 736 + 14.7 is more, 735 + 14.7 is not; 750 psia is not.
TEST_F(FlowSheetTest, PipingDesignPressureNote) {
    struct Case {
        const char* pres;
        int kind; // 0 Gauge, 1 Absolute
        bool note;
    };
    for (const Case& c : std::vector<Case>{{"736", 0, true}, {"735", 0, false}, {"750", 1, false},
                                           {"751", 1, true}}) {
        SCOPED_TRACE(c.pres);
        reset_program_state();
        set_limits(0, 250000, 10.86f, 0, 0);
        enter_calculated(liquid_mass(), "", 0, c.pres);
        // Set after enter_calculated, and without changing the text, which still says "Gauge". The
        // atmosphere is therefore added according to the selection, not the text: 750 with
        // selection 1 stays at 750 and gets no note, while as gauge it would be 764.7.
        supp_info_table[10].sel = static_cast<std::uint8_t>(c.kind);
        build_flow_sheet();
        EXPECT_EQ(report_line(56), c.note ? std::string("Notes: ") + kPipingNote : "Notes:");
    }
}

TEST_F(FlowSheetTest, PreviewPagesThroughTheSheetAndPutsTheScreenBack) {
    set_limits(0, 250000, 10.86f, 0, 0);
    enter_calculated(liquid_mass());
    // A copy, not a reference, since Preview draws over the same video memory.
    const platform::ScreenMemory before = platform::video_memory();
    io.keys({PgDn, PgDn, Esc});
    dispatch_command(2, 3);
    EXPECT_EQ(io.keys_left(), 0u);
    // Rows 1 to 24 must be restored cell by cell, attributes included; row 25 is left out of the
    // comparison.
    for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(platform::video_memory()[i], before[i]) << i;
    const std::vector<std::pair<std::size_t, std::string>> tops = {
        {0, "KORMO, INC                    FLOW CALCULATION               QUANTRIX (Ver 4.11)"},
        {1, "Constants:"},
        {2, "║ C' │Flow Constant                │ 75878.81 │ 75878.81 │ 75878.81 │          ║"},
    };
    for (const auto& [frame, text] : tops) {
        // The saved frame is put back into video memory because screen_span reads from there.
        platform::video_memory() = io.key_frames().at(frame);
        EXPECT_EQ(screen_span(2, 1, 80).substr(0, text.size()), text) << frame;
    }
    platform::video_memory() = io.key_frames().at(2);
    // Lines 37 to 59 on rows 2 to 24: the notes line 56 on row 21.
    EXPECT_EQ(screen_span(21, 1, 6), "Notes:");
}

TEST_F(FlowSheetTest, F9InPreviewEndsTheProgramWithUnsavedChanges) {
    enter_calculated(liquid_mass());
    app_changed = 1;
    io.keys({PgDn, F9});
    // Both scripted keys are used up and no further one is asked for, so F9 leaves without waiting
    // for an answer about the unsaved changes.
    EXPECT_THROW(dispatch_command(2, 3), platform::ProgramEnded);
    EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(FlowSheetTest, PreviewShowsPlainCharactersForAPrinterWithoutThem) {
    enter_calculated(liquid_mass());
    // Chosen before the command, because the replacement characters go into the report lines
    // themselves, as the report_line checks show, and not just onto the screen.
    printer_table[2].sel = 1; // Extended Characters? No
    io.keys({Esc});
    dispatch_command(2, 3);
    EXPECT_EQ(report_line(9), "+" + std::string(78, '-') + "+");
    EXPECT_EQ(report_line(2), std::string(80, '='));
    platform::video_memory() = io.key_frames().back();
    EXPECT_EQ(screen_span(4, 1, 80), std::string(80, '='));
}

// A hot-tap model with a brass ball valve, water at 450 psig and 150 degF, run
// through Preview: the flow calculation, the structural analysis and the ratings.
// Ratings worked out by hand (the valve allows 100 degF at 400 psig or more, and
// 500 - 149.67 = 350 psig), flow limits from tests/data/struct_cases.py ("summary
// QH01 150 degF"), K = 0.72973 and 6.91704 in H2O at 200000 lbm/hr from the liquid
// end-to-end case, so 84.7337 in H2O at 700000 lbm/hr. The maximum flow exceeds the
// insert/retract limit: the note on the first notes line.
TEST_F(FlowSheetTest, HotTapPreviewAfterEveryStep) {
    Entry e = liquid_mass();
    e.model = "QH01-10-H-T2-B5B";
    e.id = "6.065";
    e.flow = {"700000", "150000", "80000"};
    e.pres = {"450", "450", "450"};
    e.temp = {"150", "150", "150"};
    enter_calculated(e, "", 0, "");
    // Sets the model choices from the number typed. No limits are filled in by hand here, so the
    // ratings and flow limits on the sheet must come from the steps that Preview runs.
    model_config(e.model);
    io.keys({Esc});
    dispatch_command(2, 3);
    EXPECT_TRUE(report_matches(0, {
        "KORMO, INC                    FLOW CALCULATION               QUANTRIX (Ver 4.11)",
        "4120 Millrace Pkwy, Bellwood IL 60104   Tel (708) 555-0142   Fax (708) 555-0143",
        "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
        "Tag Info     │ FT-101                     Customer    │ Acme Water Co",
        "Model Number │ QH01-10-H-T2-B5B           Customer PO │ PO-1234",
        "Serial Number│ S-0001                     Processed by│ Kormo Instruments, Inc.",
        "Pipe Size    │ 6 in 40                                │ J. Smith",
        "   (ID/Wall) │   ( 6.065 / 0.280 ) in     Process Date│ 12/22/26  08:05:09",
        "Fluid Name   │ Water                      File Name   │ PUMP1",
    }));
    // The detail block of the liquid golden with this application's numbers.
    std::vector<std::string> block = kLiquidMassDetailBlock;
    block[19] = "║ K  │Flow Coefficient│0.7297 │       ║ ║    │                 │       │       ║";
    block[20] = "║ D  │Pipe ID         │6.065  │ in    ║ ║    │                 │       │       ║";
    block[27] = "║ qm │Mass Flow Rate               │ 700000   │ 150000   │ 80000    │lbm/hr    ║";
    // The flow constant is the flow over the square root of the DP, 700000 / √84.7337 = 76044.9,
    // and is the same in the three columns.
    block[28] = "║ C' │Flow Constant                │ 76044.88 │ 76044.88 │ 76044.88 │          ║";
    block[29] = "║ Pf │Flowing Pressure             │ 450      │ 450      │ 450      │PSI G     ║";
    block[30] = "║ Tf │Flowing Temperature          │ 150      │ 150      │ 150      │°F        ║";
    // From the 200000 lbm/hr case by the square of the flow ratio: 3.5 x 3.5 = 12.25 and 12.25 x
    // 6.91704 = 84.7337.
    block[33] = "║ hw │Differential Pressure        │ 84.7337  │ 3.89083  │ 1.10673  │in H2O    ║";
    EXPECT_TRUE(report_matches(9, block));
    // The rating warning appears because 450 psig is above the 350 psig the valve allows at 150
    // °F. The 700000 lbm/hr is within the allowable 1596757, so the flow warning stays away, but
    // above the 608689.6 for insert/retract.
    EXPECT_TRUE(report_matches(46, {
        "WARNING: FLOWING CONDITIONS EXCEED RATED TEMPERATURE AND/OR PRESSURE!",
        "╔════════╤═══════╤═════════════════════╤═════════════════════╤═════════════════╗",
        "║  Term  │ANSI Eq│  at User's Maximum  │  Ultimate Maximum   │ Limiting Factor ║",
        "╟────────┼───────┼─────────────────────┼─────────────────────┼─────────────────╢",
        "║Max Temp│  ---  │ 100 °F at  450 PSIG │ 400 °F at  100 PSIG │ Access Valve    ║",
        "║Max Pres│  ---  │  350 PSIG at 150 °F │  400 PSIG at 100 °F │ Access Valve    ║",
        "╚════════╧═══════╧═════════════════════╧═════════════════════╧═════════════════╝",
        "Customer's Piping Design - Max Temperature:      °F  Max Pressure:       PSI G",
        "Max Allowable Flow Rate:  1596757 lbm/hr  (440.898 in H2O)",
        "Max Insert/Retract Flow: 608689.6 lbm/hr  (64.0697 in H2O)",
        "Notes: Flowing conditions exceed max insert/retract flow rate - reduction reqd.",
        "",
        "",
        "",
    }));
    // The limit DPs follow from the same flow constant: 1596757 / 76044.88 is about 21.0, and its
    // square about 440.9.
    expect_printed({
        {28, 23, 6, 0.72973, 1e-4},
        {42, 37, 8, 84.7337, 1e-5},
        {54, 25, 8, 1596757, 1e-6},
        {54, 43, 7, 440.8985, 2e-6},
        {55, 25, 8, 608689.6, 2e-7},
        {55, 43, 7, 64.06971, 2e-6},
    });
}

// F10 shows the diagnostic dump (four pages, five keys) and then the same page.
TEST_F(FlowSheetTest, F10InPreviewShowsTheDumpAndTheSamePageAgain) {
    enter_calculated(liquid_mass());
    // Eight keys give eight frames: 0 and 1 are the first two pages, 2 to 6 the dump as it waits
    // for its five Enters, and 7 the page shown again when Esc is read.
    io.keys({PgDn, F10, Enter, Enter, Enter, Enter, Enter, Esc});
    dispatch_command(2, 3);
    EXPECT_EQ(io.keys_left(), 0u);
    const auto& frames = io.key_frames();
    // Stops the test here if the count is off, since the checks below index up to frame 7.
    ASSERT_EQ(frames.size(), 8u);
    // rfind with position 0 can match only at the start of the row, so a result of 0 means the row
    // begins with this text.
    EXPECT_EQ(platform::frame_row(frames[2], 3).rfind("GLOBALS>>>", 0), 0u);
    EXPECT_EQ(platform::frame_row(frames[7], 2), platform::frame_row(frames[1], 2));
    EXPECT_EQ(platform::frame_row(frames[7], 2).rfind("Constants:", 0), 0u);
}
