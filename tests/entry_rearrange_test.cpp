/*
 * Checks how a choice in one entry field rearranges the others: which fields are enabled, their
 * colours, their pick lists and conversion factors, and the cautions that wait for a key. Each
 * test starts from a new application, writes a choice straight into FC_EDITBASE, calls the
 * matching refresh function, then reads both the field table and screen memory. Keys for caution
 * boxes must be queued in io before the call that shows the box, because a key read with none
 * queued throws. Default selections likewise have to be set before the refresh that applies them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry/app_screen.h"
#include "entry/caution.h"
#include "entry/entry_layout.h"
#include "entry/rearrange.h"
#include "model/app_state.h"
#include "model/apply_units.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

class RearrangeTest : public ProgramTest {
protected:
    // Because app_new runs here, every field has its starting state and is already on the screen
    // when a test body begins.
    void SetUp() override {
        ProgramTest::SetUp();
        setup_display();
        app_new();
    }
    // Changes only the stored text: nothing is redrawn and no dependent field moves until a
    // refresh function runs. The copy is unbounded, so the text must fit the field's buffer.
    static void set_text(int n, const char* text) { std::strcpy(FC_EDITBASE[n].data, text); }
    // What the entry screen does when the fluid type has been changed.
    static void choose_fluid(const char* fluid) {
        set_text(fc::FluidType, fluid);
        refresh_fluid();
        refresh_quantity();
        refresh_goal();
        refresh_density();
    }
    // Samples the first cell of the field only; the full extent of the colours is covered by the
    // attribute maps of the layout tests.
    static std::uint8_t attr_at(int n) {
        return platform::cell(FC_EDITBASE[n].row, FC_EDITBASE[n].col).attr;
    }
    static std::uint8_t label_attr(int n) {
        return platform::cell(FC_EDITBASE[n].label_row, FC_EDITBASE[n].label_col).attr;
    }
    // Whether a presented screen showed the text at the row, anywhere.
    bool shown(int row, const std::string& text) const {
        return io.presented_row(row).find(text) != std::string::npos;
    }
};

// kDim is what dimmed_attr gives for kMain: 0x03 has a black background, so only the grey
// foreground 8 remains. Labels switch between kMain and kDim, fields between kInput, kCalc and
// kDim.
constexpr std::uint8_t kMain = 0x03, kInput = 0x0B, kCalc = 0x06, kDim = 0x08;

TEST_F(RearrangeTest, LiquidToGas) {
    // A name is put in first to show that changing the fluid type clears it, as a liquid's name is
    // not in the gas list.
    std::strcpy(FC_EDITBASE[fc::FluidName].data, "Water");
    choose_fluid("Gas");
    const ScreenField& name = FC_EDITBASE[fc::FluidName];
    EXPECT_STREQ(name.data, "");
    // Compares addresses, not contents: the field must point at the gas list itself.
    EXPECT_EQ(name.menuptr, gas_name_list);
    EXPECT_STREQ(name.menuptr[0], "Air");
    EXPECT_STREQ(name.menuptr[1], "Natural Gas");
    EXPECT_STREQ(name.menuptr[2], "Stack");
    // The stored name is empty by now; this checks that the old one has been wiped from the screen
    // too, over all 16 columns of the field.
    EXPECT_EQ(screen_span(8, 14, 29), std::string(16, ' '));
    EXPECT_STREQ(FC_EDITBASE[fc::Calculate].data, "DP from Mass flow");
    EXPECT_EQ(FC_EDITBASE[fc::Calculate].menuptr, gas_goal_list);
    EXPECT_STREQ(FC_EDITBASE[fc::DensityUnit].data, "lbm/ft^3");
    EXPECT_EQ(FC_EDITBASE[fc::DensityUnit].menuptr, gas_density_units_us.names);
    // Names and factors must come from the same unit table, since a selected name is only
    // meaningful with the factors that belong to it.
    EXPECT_EQ(FC_EDITBASE[fc::Density].convptr, gas_density_units_us.factors);
    EXPECT_EQ(FC_EDITBASE[fc::CpCv].enabled, 1);
    EXPECT_EQ(attr_at(fc::CpCv), kInput);
    EXPECT_EQ(label_attr(fc::CpCv), kMain);
    EXPECT_EQ(p_env[kEnvFluid], 1);

    // And back: Cp/Cv is skipped and dimmed with its label.
    choose_fluid("Liquid");
    EXPECT_EQ(FC_EDITBASE[fc::CpCv].enabled, 0);
    EXPECT_EQ(attr_at(fc::CpCv), kDim);
    EXPECT_EQ(label_attr(fc::CpCv), kDim);
    EXPECT_EQ(FC_EDITBASE[fc::FluidName].menuptr, liquid_name_list);
}

// Defaults are zero-based positions in a list and are found through the list's own pointer.
// Position 1 of the gas goals is actual volume flow, which brings ACFM and its factors to the flow
// row; position 2 of the density units is "S.G. ideal", which needs compressibility and so enables
// it.
TEST_F(RearrangeTest, GasTakesTheDefaultGoalAndDensityUnit) {
    default_sel_set(gas_goal_list, 1);
    default_sel_set(gas_density_units_us.names, 2);
    choose_fluid("Gas");
    EXPECT_STREQ(FC_EDITBASE[fc::Calculate].data, "DP from Act Vol flow");
    EXPECT_STREQ(FC_EDITBASE[fc::FlowUnit].data, "ACFM");
    EXPECT_EQ(FC_EDITBASE[fc::Flow].convptr, act_gas_flow_units_us.factors);
    EXPECT_STREQ(FC_EDITBASE[fc::DensityUnit].data, "S.G. ideal");
    EXPECT_EQ(FC_EDITBASE[fc::Compress].enabled, 1);
}

// Maximum, nominal and minimum are three consecutive fields, reached as DP + i and Flow + i.
// Reversing the goal swaps the two rows: the one that was calculated is now entered, and the other
// is skipped and shown as a result.
TEST_F(RearrangeTest, FlowFromDPMakesTheDPRowTheEnteredOne) {
    set_text(fc::Calculate, "Mass flow from DP");
    refresh_goal();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(FC_EDITBASE[fc::DP + i].enabled, 1);
        EXPECT_EQ(attr_at(fc::DP + i), kInput);
        EXPECT_EQ(FC_EDITBASE[fc::Flow + i].enabled, 0);
        EXPECT_EQ(attr_at(fc::Flow + i), kCalc);
    }
    EXPECT_EQ(p_env[kEnvGoal], 1);
    // Re-entering the screen keeps the flows in the calculated colour.
    redraw_entry_screen();
    EXPECT_EQ(attr_at(fc::Flow), kCalc);
    EXPECT_EQ(attr_at(fc::DP), kInput);
}

// The Enter is queued before app_new because the box appears while the new screen is being built.
// No key is queued for the later redraw and refreshes, so a second caution would throw and fail
// the test.
TEST_F(RearrangeTest, StandardVolumeForALiquidCautionsOnce) {
    default_sel_set(liquid_goal_list, 2);
    io.keys({Enter});
    app_new();
    EXPECT_EQ(io.keys_left(), 0u);
    // The box: 6 lines, 72 wide, so its top is row 7 and its text starts at column 5.
    std::string row8 = cp437::from_utf8(io.presented_row(8));
    // The row is converted to code page text first, so that one byte is one column: offset 4 is
    // column 5. The presented rows still hold the box after it has gone from the live screen.
    EXPECT_EQ(row8.substr(4, 66), liquid_std_flow_caution[0]);
    EXPECT_EQ(row8.substr(2, 1), "\xBA");  // the box's left side at column 3
    EXPECT_EQ(row8.substr(77, 1), "\xBA"); // and its right side at column 78
    EXPECT_EQ(cp437::from_utf8(io.presented_row(7)).substr(2, 1), "\xC9");
    EXPECT_TRUE(shown(15, "┌──────┐"));
    EXPECT_TRUE(shown(16, "│  OK  │"));
    EXPECT_STREQ(FC_EDITBASE[fc::FlowUnit].data, "GPM");
    EXPECT_EQ(p_env[kEnvQ], 2);
    // The box is gone and the screen is as it was.
    EXPECT_EQ(screen_span(8, 1, 12), "║ Fluid Name");

    // Nothing more to caution about when the screen is drawn again.
    redraw_entry_screen();
    refresh_goal();
    refresh_density();
}

// A caution is proved by the key it takes: Esc is queued only where one is expected and must be
// used up. The remaining cases queue nothing.
TEST_F(RearrangeTest, GasDensityKindsThatCaution) {
    struct Case {
        const char* unit;
        const char* caution; // first line, or null
    } cases[] = {
        {"S.G. @flow", "Caution: specific gravity at flow (S.G. @flow) is seldom used"},
        {"S.G. real", "Caution: real specific gravity (S.G. real) is seldom used"},
        {"S.G. ideal", nullptr},
        {"Mol Weight", nullptr},
        {"lbm/ft^3", nullptr},
    };
    choose_fluid("Gas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        set_text(fc::DensityUnit, c.unit);
        if (c.caution) io.keys({Esc});
        refresh_density(); // without a caution a key read would throw
        EXPECT_EQ(io.keys_left(), 0u);
        if (c.caution) {
            EXPECT_TRUE(shown(8, c.caution));
        }
    }
}

// In these cases base density is needed only for a standard volume goal with a density given
// directly or at flow. Compressibility goes with S.G. ideal, S.G. real and Mol Weight. Base
// compressibility goes with S.G. real for any goal here, and with the other two only for standard
// volume: "S.G. ideal" gives 0 with mass flow but 1 with "Std Vol flow from DP".
TEST_F(RearrangeTest, CompressibilityFieldsByDensityKind) {
    struct Case {
        const char* goal;
        const char* unit;
        int base_density, compress, base_compress;
    } cases[] = {
        {"DP from Mass flow", "lbm/ft^3", 0, 0, 0},
        {"DP from Mass flow", "S.G. ideal", 0, 1, 0},
        {"DP from Mass flow", "S.G. real", 0, 1, 1},
        {"DP from Mass flow", "Mol Weight", 0, 1, 0},
        {"DP from Std Vol flow", "lbm/ft^3", 1, 0, 0},
        {"DP from Std Vol flow", "S.G. @flow", 1, 0, 0},
        {"DP from Std Vol flow", "S.G. ideal", 0, 1, 1},
        {"Std Vol flow from DP", "S.G. real", 0, 1, 1},
        {"Std Vol flow from DP", "Mol Weight", 0, 1, 1},
        {"Act Vol flow from DP", "S.G. ideal", 0, 1, 0},
    };
    choose_fluid("Gas");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.goal) + " / " + c.unit);
        set_text(fc::Calculate, c.goal);
        set_text(fc::DensityUnit, c.unit);
        io.keys({Enter}); // a caution may take it
        // The goal was only written as text, without refresh_goal, so refresh_density has to take
        // both goal and unit from the fields. Any Enter no caution used is drained afterwards, or
        // it would answer a box in the next case.
        refresh_density();
        while (io.keys_left()) read_key();
        EXPECT_EQ(FC_EDITBASE[fc::BaseDensity].enabled, c.base_density);
        EXPECT_EQ(FC_EDITBASE[fc::BaseCompress].enabled, c.base_compress);
        for (int n = fc::Compress; n < fc::Compress + 3; ++n) {
            EXPECT_EQ(FC_EDITBASE[n].enabled, c.compress) << "field " << n;
            EXPECT_EQ(attr_at(n), c.compress ? kInput : kDim) << "field " << n;
        }
        EXPECT_EQ(label_attr(fc::Compress), c.compress ? kMain : kDim);
        EXPECT_EQ(attr_at(fc::BaseDensity), c.base_density ? kInput : kDim);
    }
}

// The position of the duct entry depends on the schedule list in use: 4 when pipe_units is 0, but
// 3 when it is 1. The same sel of 3 is therefore tried with both, and must enable the width only
// in the second.
TEST_F(RearrangeTest, DuctEnablesTheWidthAndShowsSpan) {
    struct Case {
        int pipe;
        int sel;
        bool duct;
    } cases[] = {{0, 4, true}, {0, 3, false}, {0, 0, false}, {1, 3, true}, {1, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pipe units " + std::to_string(c.pipe) + ", sel " + std::to_string(c.sel));
        pipe_units = static_cast<std::uint8_t>(c.pipe);
        FC_EDITBASE[fc::Schedule].sel = static_cast<std::uint8_t>(c.sel);
        refresh_duct();
        EXPECT_EQ(FC_EDITBASE[fc::Width].enabled, c.duct ? 1 : 0);
        // Leaving the duct must overwrite the word with six blanks, so false cases follow true
        // ones here.
        EXPECT_EQ(screen_span(3, 73, 78), c.duct ? "(Span)" : "      ");
        EXPECT_EQ(platform::cell(5, 56).attr, c.duct ? kMain : kDim); // "Width"
        EXPECT_EQ(platform::cell(5, 70).attr, c.duct ? kMain : kDim); // its unit
        EXPECT_EQ(attr_at(fc::Width), c.duct ? kInput : kDim);
    }
}

// Matching is by whole text and case. A text not found gives 0, the same as the first entry, so
// the result alone cannot tell "Air" from an unknown name; "Stack" at 2 and "stack" at 0 show the
// difference.
TEST_F(RearrangeTest, ListIndexIsExact) {
    EXPECT_EQ(list_index("Stack", gas_name_list), 2);
    EXPECT_EQ(list_index("stack", gas_name_list), 0);
    EXPECT_EQ(list_index("", gas_name_list), 0);
    EXPECT_EQ(list_index("DUCT", schedule_list_metric), 3);
}

} // namespace
