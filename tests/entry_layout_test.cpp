/*
 * Draws the entry screen into screen memory and compares it, cell by cell, with expected pictures
 * of text and of attributes. The fixture prepares the display, and show_main_screen builds a new
 * application and the menu titles; each full-screen test then checks characters with
 * screen_matches and colours with attrs_match. Units or fluid are changed in the shared tables
 * units_table and FC_EDITBASE, and the change shows only after apply_units or the refresh
 * functions have run. The remaining tests look at single rules: the dimmed attribute, the frame
 * that leaves colours alone, and the clipping of a long field text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry/app_screen.h"
#include "entry/entry_layout.h"
#include "entry/rearrange.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "screen/screen.h"
#include "shell/menu_bar.h"
#include "tests/goldens.h"
#include "tests/support.h"

namespace {

// The main screen after New. Attribute letters: B menu bar and message line,
// M frame and labels, I entered fields, C calculated fields, D dimmed.
const std::vector<std::string> kNewMetric = {
    "  File  Edit  Flow Calc  Options                    File Name:",
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║ Model                            Pipe Size      mm   ID            mm        ║",
    "║                                  Schedule            Wall          mm        ║",
    "║                                                      Width         mm        ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║ Fluid Type                     Calculate DP from Mass flow                   ║",
    "║ Fluid Name                                                                   ║",
    "╠═══════════════════╤══════════╤══════════╤══════════╤═════════════════════════╣",
    "║ Flow Conditions:  │  Maximum │  Nominal │  Minimum │ Units                   ║",
    "║   Flow Rate       │          │          │          │ kg/hr                   ║",
    "║   Pressure        │          │          │          │                         ║",
    "║   Temperature     │          │          │          │                         ║",
    "║   DP (Head)       │          │          │          │                         ║",
    "╠═══════════════════╪══════════╪══════════╪══════════╪══════════╤══════════════╣",
    "║ Fluid Properties: │  Maximum │  Nominal │  Minimum │   Base   │    Units     ║",
    "║   Density         │          │          │          │          │ gm/cm^3      ║",
    "║   Compressibility │    1.000 │    1.000 │    1.000 │    1.000 │              ║",
    "╟───────────────────┴──────────┴──────────┴──────────┴──────────┴──────────────╢",
    "║   Cp/Cv (Ratio of specific heats) 1.300                                      ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
    "",
};
// Expected text after the change to Gas, with US units. Entry n of the vector is screen row n + 1:
// the first string is the menu bar, entries 1 to 23 are the framed rows 2 to 24, and the last,
// empty string is the message line at row 25.
const std::vector<std::string> kNewGas = {
    "  File  Edit  Flow Calc  Options                    File Name:",
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║ Model                            Pipe Size      in   ID            in        ║",
    "║                                  Schedule            Wall          in        ║",
    "║                                                      Width         in        ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║ Fluid Type Gas                 Calculate DP from Mass flow                   ║",
    "║ Fluid Name                                                                   ║",
    "╠═══════════════════╤══════════╤══════════╤══════════╤═════════════════════════╣",
    "║ Flow Conditions:  │  Maximum │  Nominal │  Minimum │ Units                   ║",
    "║   Flow Rate       │          │          │          │ lbm/hr                  ║",
    "║   Pressure        │          │          │          │                         ║",
    "║   Temperature     │          │          │          │                         ║",
    "║   DP (Head)       │          │          │          │                         ║",
    "╠═══════════════════╪══════════╪══════════╪══════════╪══════════╤══════════════╣",
    "║ Fluid Properties: │  Maximum │  Nominal │  Minimum │   Base   │    Units     ║",
    "║   Density         │          │          │          │          │ lbm/ft^3     ║",
    "║   Compressibility │    1.000 │    1.000 │    1.000 │    1.000 │              ║",
    "╟───────────────────┴──────────┴──────────┴──────────┴──────────┴──────────────╢",
    "║   Cp/Cv (Ratio of specific heats) 1.300                                      ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
    "",
};
// One letter for each cell, 80 to a row, in the same row order as the text pictures. A blank field
// still has its own colour, so this map catches a field of the wrong width or state that the text
// picture cannot show. With density in lbm/ft^3 the Compressibility label and values are dimmed,
// while Cp/Cv is an entered field because the fluid is a gas.
const std::vector<std::string> kGasAttrs = {
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMIIIIIIIIIIIIIIIIIIIIIIIIMMMMMMMMMMMMMIIIIMMMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDDDDDDDDDDDDDDMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIMMMMMMM",
    "MMMMMMMMMMMMMIIIIIIIIIIIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMIIIIIIIIMMMIIIIIIIIMMMIIIIIIIIMMMIIIIIIIMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMIIIIIIIMMMMIIIIIIIMMMIIIIIIIMMMMIIIIIIIIMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMIIIIIIMMMMMIIIIIIMMMMMIIIIIIMMMIIMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMCCCCCCCMMMMCCCCCCCMMMMCCCCCCCMMMIIIIIIIMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMIIIIIIIMMMMIIIIIIIMMMMDDDDDDDMMMIIIIIIIIIIMMMM",
    "MMMMDDDDDDDDDDDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMIIIIIMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
};

const std::string& kLetters = kGoldenLetters;
const std::vector<unsigned>& kAttrs = kGoldenAttrs;

class EntryLayoutTest : public ProgramTest {
protected:
    // Googletest calls the most derived SetUp, so the base version has to be called here by name.
    // It runs first, and setup_display then works on the state it leaves.
    void SetUp() override {
        ProgramTest::SetUp();
        setup_display();
    }
    // Both calls are needed for a full comparison: the expected pictures include row 1, whose menu
    // titles are drawn separately from the entry screen that app_new puts up.
    static void show_main_screen() {
        app_new();
        draw_menu_titles();
    }
};

// The base case: no unit or fluid is touched before the screen is built, so it pins down the
// defaults that the other tests depart from.
TEST_F(EntryLayoutTest, MainScreenAfterNewWithUsUnits) {
    show_main_screen();
    EXPECT_TRUE(screen_matches(kNewUs));
    EXPECT_TRUE(attrs_match(kNewUsAttrs, kLetters, kAttrs));
}

// The unit choice has to be in force before the screen is built. Setting sel only records the
// choice, apply_units puts it into effect, and app_new then fills in mm, kg/hr and gm/cm^3 where
// the US screen has in, lbm/hr and lbm/ft^3.
TEST_F(EntryLayoutTest, MainScreenAfterNewWithMetricUnits) {
    units_table[1].sel = 1;
    units_table[2].sel = 1;
    apply_units(false);
    show_main_screen();
    EXPECT_TRUE(screen_matches(kNewMetric));
    // Compared with the US attribute map on purpose: a change of units alters the unit texts but
    // no field's position, width or state.
    EXPECT_TRUE(attrs_match(kNewUsAttrs, kLetters, kAttrs));
}

TEST_F(EntryLayoutTest, MainScreenAfterSwitchingToGas) {
    show_main_screen();
    // As the entry screen leaves the Fluid Type field with "Gas".
    std::strcpy(FC_EDITBASE[fc::FluidType].data, "Gas");
    // Copying into data changes memory only, so the field must be drawn before "Gas" can appear on
    // the screen.
    draw_entry_field(fc::FluidType, input_attr);
    // The four refreshes carry the new fluid type through the dependent fields. The fluid goes
    // first because the goal and density lists to choose from depend on it; a change of this order
    // should be made in RearrangeTest's choose_fluid as well.
    refresh_fluid();
    refresh_quantity();
    refresh_goal();
    refresh_density();
    EXPECT_TRUE(screen_matches(kNewGas));
    EXPECT_TRUE(attrs_match(kGasAttrs, kLetters, kAttrs));
}

// Guards against a redraw that loses or adds something: the second drawing goes over the first,
// and both text and colours must equal those of a fresh screen.
TEST_F(EntryLayoutTest, RedrawShowsTheSameScreen) {
    show_main_screen();
    redraw_entry_screen();
    EXPECT_TRUE(screen_matches(kNewUs));
    EXPECT_TRUE(attrs_match(kNewUsAttrs, kLetters, kAttrs));
}

// The background bits 4 to 6 are kept, the foreground becomes 8, and bit 7 is dropped. So 0x1F
// gives 0x10 + 8 = 0x18, and 0xF4 gives 0x70 + 8 = 0x78, the same as 0x70 does.
TEST_F(EntryLayoutTest, DimmedIsMainWithADarkGreyForeground) {
    struct Case {
        std::uint8_t main, dimmed;
    } cases[] = {{0x03, 0x08}, {0x1F, 0x18}, {0x07, 0x08}, {0x70, 0x78}, {0xF4, 0x78}};
    for (const Case& c : cases) {
        // dimmed_attr takes no argument and works from the global main_attr, so each case has to
        // set it first.
        main_attr = c.main;
        // The cast makes a failure print a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(dimmed_attr(), c.dimmed) << std::hex << int(c.main);
    }
}

// Rows 2 to 24 are filled with one attribute beforehand, so a single cell coloured by draw_frame
// would stand out. The colours of the frame area must therefore be painted separately from its
// lines.
TEST_F(EntryLayoutTest, FrameWritesCharactersOnly) {
    paint_attr(2, 1, 23, 80, 0x5A);
    draw_frame(entry_frame_lines);
    for (int r = 2; r <= 24; ++r)
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(platform::cell(r, c).attr, 0x5A);
    // Shows that the frame was really drawn; without this check a draw_frame that did nothing
    // would pass the loop above. The span counts columns, not bytes, so the two line characters
    // count as one each.
    EXPECT_EQ(screen_span(10, 1, 21), "║ Flow Conditions:  │");
}

// The field is two columns wide, at columns 56 and 57 of row 13. Of "abcdef" only "ab" may appear;
// columns 58 and 59 must stay blank, and the frame line at column 54 must survive.
TEST_F(EntryLayoutTest, LongTextStopsAtTheFieldEdge) {
    show_main_screen();
    std::strcpy(FC_EDITBASE[fc::TempUnit].data, "abcdef");
    draw_entry_field(fc::TempUnit, input_attr);
    EXPECT_EQ(screen_span(13, 54, 59), "│ ab  ");
}

} // namespace
