#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "screen/insert_mode.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "tests/support.h"

using namespace platform::keys;
using namespace cp437::literals;

// The Edit and Options commands as the menu loop carries them out.
class ShellCommandsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        startup();
        // A model the entry screen accepts without asking.
        std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2");
    }
    void run(int title, int item) { dispatch_command(title, item); }
};

TEST_F(ShellCommandsTest, CancelledDialogsLeaveTheApplicationUnchanged) {
    io.keys({Esc});
    run(1, 1); // Base Conditions, cancelled
    io.keys({Esc});
    run(1, 3); // Supplemental Info, cancelled
    EXPECT_EQ(app_changed, 0);
    io.keys({Esc});
    run(1, 0); // Fluid & Flow, left at once
    EXPECT_EQ(app_changed, 1);
}

TEST_F(ShellCommandsTest, BaseConditionsAcceptedKeepTheirNewValues) {
    io.keys({Home});
    io.type("70");
    io.keys({Del, Del, Del, Del});
    for (int i = 0; i < 11; ++i) io.key(Down); // past the other fields to OK
    io.keys({Enter});
    run(1, 1);
    EXPECT_STREQ(base_cond_table[1].data, "70.000");
    EXPECT_EQ(app_changed, 1); // the file keeps base conditions, so Exit must ask
}

TEST_F(ShellCommandsTest, KeptDialogsAcceptedUnchangedLeaveTheApplicationUnchanged) {
    struct Case {
        int item, fields;
    } cases[] = {{1, kBaseCondFields}, {3, kSuppInfoFields}};
    // Supplemental Info's unit fields start empty, which the dialog does not accept.
    for (int f = 1; f < kSuppInfoFields; ++f)
        if (supp_info_table[f].menuptr) std::strcpy(supp_info_table[f].data, supp_info_table[f].menuptr[0]);
    for (const Case& c : cases) {
        for (int i = 1; i < c.fields; ++i) io.key(Down); // over every field to OK
        io.keys({Enter});
        run(1, c.item);
        EXPECT_EQ(io.keys_left(), 0u) << c.item;
        EXPECT_EQ(app_changed, 0) << c.item;
    }
    io.type("Plant 7"); // Supplemental Info's first field
    for (int i = 1; i < kSuppInfoFields; ++i) io.key(Down);
    io.keys({Enter});
    run(1, 3);
    EXPECT_EQ(app_changed, 1);
}

TEST_F(ShellCommandsTest, MetricBaseUnitsChangeTheEntryScreen) {
    std::strcpy(FC_EDITBASE[fc::Pres].data, "100");
    io.keys({Down, Home});
    io.type("metric");
    io.keys({Enter, Enter}); // leave the field, OK
    run(3, 0);
    EXPECT_EQ(base_units, 1);
    EXPECT_STREQ(FC_EDITBASE[fc::PresUnit].data, "KPa");
    EXPECT_STREQ(FC_EDITBASE[fc::Pres].data, "100"); // read again in the new unit
    EXPECT_STREQ(base_cond_table[3].data, "101.32");
}

// Options > US/Metric resets the unit systems and base conditions the
// application file keeps: a change there is one Exit and New ask about.
TEST_F(ShellCommandsTest, UnitSystemsChangedAreAChangeOfTheApplication) {
    struct Case {
        const char* what;
        std::vector<std::uint16_t> before_typing; // then "metric" typed, unless empty
        const char* typed;
        std::vector<std::uint16_t> after;
        int changed;
    } cases[] = {
        {"base units Metric", {Down, Home}, "metric", {Enter, Enter}, 1},
        {"pipe units Metric", {Home}, "metric", {Down, Down, Enter}, 1},
        {"accepted unchanged", {Down, Down}, "", {Enter}, 0},
        {"Metric typed, then cancelled", {Home}, "metric", {Esc}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        startup();
        for (std::uint16_t k : c.before_typing) io.key(k);
        io.type(c.typed);
        for (std::uint16_t k : c.after) io.key(k);
        run(3, 0);
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_EQ(app_changed, c.changed);
        EXPECT_EQ(pipe_units + base_units, c.changed);
    }
}

TEST_F(ShellCommandsTest, DefaultsCancelledInTheThirdDialogKeepTheUnitsApplied) {
    io.keys({Down, Home});
    io.type("metric");
    io.keys({Enter, Enter}); // units dialog accepted
    io.keys({Esc});          // the base conditions dialog cancelled
    run(3, 1);
    EXPECT_EQ(base_units, 1);
    EXPECT_STREQ(FC_EDITBASE[fc::TempUnit].data, "°C"_cp);
}

TEST_F(ShellCommandsTest, DisplayAcceptedKeepsTheEditingMode) {
    toggle_insert(); // now insert mode
    // Monitor type to "Color", main screen foreground to "Yellow".
    io.keys({Home, Del, Del, Del, Del, Del, Del, Del});
    io.type("Color");
    io.keys({Enter, Del, Del, Del, Del});
    io.type("Yellow");
    for (int i = 0; i < 14; ++i) io.key(Down);
    io.keys({Enter});
    io.keys({Enter}); // the message that the setup file was written
    run(3, 2);
    EXPECT_EQ(insert_mode, 0);
    EXPECT_EQ(screen_span(25, 75, 79), "│INS│");
    EXPECT_EQ(main_attr, 0x06);
    EXPECT_EQ(platform::cell(10, 3).attr, 0x06); // the entry screen in its new colours
}

TEST_F(ShellCommandsTest, NewKeepsTheEditingModeIndicatorReversed) {
    run(0, 0); // File, New (nothing to discard)
    EXPECT_EQ(screen_span(25, 75, 79), "│OVR│");
    for (int col = 75; col <= 79; ++col)
        EXPECT_EQ(platform::cell(25, col).attr, reverse_attr(menu_attr)) << "column " << col;
    EXPECT_EQ(platform::cell(25, 74).attr, menu_attr);
}
