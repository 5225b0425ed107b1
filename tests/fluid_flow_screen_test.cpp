#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/numfield.h"
#include "entry/app_screen.h"
#include "entry/fluid_flow_screen.h"
#include "entry/model_config.h"
#include "entry/rearrange.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;
using namespace cp437::literals;

namespace {

class FluidFlowScreenTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setup_display();
        app_new();
        // Texts a user would have chosen already, so the cursor may pass every pick field.
        set(fc::Model, "QA01-10-H-T2");
        set(fc::Schedule, "SCH 40");
        set(fc::FluidType, "Liquid");
        set(fc::PresUnit, "PSI");
        set(fc::PresKind, "Gauge");
        set(fc::TempUnit, "°F"_cp);
        set(fc::DPUnit, "in H2O");
    }
    static void set(int n, const char* text) { std::strcpy(FC_EDITBASE[n].data, text); }
    // Enter pressed from field 0 until the cursor stands on field n.
    void go_to(int n) {
        for (int i = 0; i < n; ++i)
            if (FC_EDITBASE[i].enabled) io.key(Enter);
    }
    // The field the cursor stood on when the last key was read.
    static int cursor_field() {
        for (int n = 0; n < kFcFields; ++n) {
            const ScreenField& f = FC_EDITBASE[n];
            if (f.row == platform::cursor_row() && platform::cursor_col() >= f.col &&
                platform::cursor_col() < f.col + f.width)
                return n;
        }
        return -1;
    }
    void run_until_keys_run_out() { EXPECT_THROW(fluid_flow_screen(), platform::ScriptExhausted); }
};

TEST_F(FluidFlowScreenTest, UpFromTheModelWrapsToTheNearestEnabledField) {
    io.keys({Up}); // Cp/Cv, base values and compressibilities are off for a liquid
    run_until_keys_run_out();
    EXPECT_EQ(cursor_field(), fc::DensityUnit);

    FC_EDITBASE[fc::CpCv].enabled = 1;
    io.keys({Up});
    run_until_keys_run_out();
    EXPECT_EQ(cursor_field(), fc::CpCv);
}

TEST_F(FluidFlowScreenTest, DownFromTheLastFieldWrapsToTheModel) {
    go_to(fc::DensityUnit);
    io.keys({Down, Down}); // over 32..36 to 0, then on to the pipe size
    run_until_keys_run_out();
    EXPECT_EQ(cursor_field(), fc::PipeSize);
}

TEST_F(FluidFlowScreenTest, NumbersAreFormattedOnLeavingAndF3CopiesTheMaximum) {
    go_to(fc::Pres);
    io.type("150");
    io.keys({F3, Esc});
    fluid_flow_screen();
    for (int n : {fc::PipeSize, fc::ID, fc::Wall, fc::Flow, fc::Flow + 1, fc::Flow + 2})
        EXPECT_STREQ(FC_EDITBASE[n].data, "N/A") << "field " << n;
    for (int n : {fc::Pres, fc::Pres + 1, fc::Pres + 2})
        EXPECT_STREQ(FC_EDITBASE[n].data, "150.000") << "field " << n;
    EXPECT_EQ(screen_span(12, 35, 41), "150.000");
    EXPECT_EQ(platform::cell(12, 35).attr, input_attr);
}

TEST_F(FluidFlowScreenTest, AnyFluidNameIsKept) {
    go_to(fc::FluidName);
    io.type("Propane");
    io.keys({Enter, Esc});
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::FluidName].data, "Propane");
}

TEST_F(FluidFlowScreenTest, ChoosingGasRearrangesTheScreen) {
    set(fc::FluidType, "");
    go_to(fc::FluidType);
    io.type("gas");
    io.keys({Enter, Esc});
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::FluidType].data, "Gas");
    EXPECT_EQ(FC_EDITBASE[fc::FluidType].sel, 1);
    EXPECT_EQ(FC_EDITBASE[fc::FluidName].menuptr, gas_name_list);
    EXPECT_EQ(FC_EDITBASE[fc::CpCv].enabled, 1);
    EXPECT_EQ(c_env[0], 1);
}

TEST_F(FluidFlowScreenTest, InvalidPickTextForcesTheList) {
    go_to(fc::Schedule);
    io.keys({Home});
    io.type("xyz ");
    io.keys({Enter});        // not in the list: the pop-up opens on the default entry
    io.keys({Down, Enter});  // "SCH 40"
    io.keys({Esc});          // back on the schedule, now valid: Esc leaves
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::Schedule].data, "SCH 40");
    bool asked = false;
    for (const auto& frame : io.key_frames())
        asked |= platform::frame_row(frame, 25).find("Not a valid entry.  Select from Menu...") != std::string::npos;
    EXPECT_TRUE(asked);
}

TEST_F(FluidFlowScreenTest, ScheduleLooksUpIdAndWall) {
    go_to(fc::PipeSize);
    io.type("10");
    io.keys({Enter, Enter, Esc}); // leave pipe size, leave "SCH 40", Esc on the ID
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::ID].data, "10.020");
    EXPECT_STREQ(FC_EDITBASE[fc::Wall].data, "0.3650");
}

TEST_F(FluidFlowScreenTest, FailedLookUpAsksForTheDimensions) {
    go_to(fc::PipeSize);
    io.type("26");
    io.keys({Enter, Enter});
    run_until_keys_run_out();
    EXPECT_EQ(screen_span(25, 4, 29), "Enter exact ID and wall...");
}

TEST_F(FluidFlowScreenTest, ModelNumberIsCompletedToItsCanonicalForm) {
    set(fc::Model, "");
    io.type("qh01 05 h t1 b3b");
    io.keys({Enter, Esc});
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QH01-05-H-T1-B3B");
}

TEST_F(FluidFlowScreenTest, NoTailOfALongerTypedModelIsLeftOnTheScreen) {
    set(fc::Model, "");
    io.type("qa01 05 h t1 b3b"); // a QA model has no fifth code
    io.keys({Enter, Esc});
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA01-05-H-T1");
    EXPECT_EQ(screen_span(3, 9, 32), "QA01-05-H-T1            ");
}

TEST_F(FluidFlowScreenTest, F9EndsTheProgramAtOnce) {
    app_changed = 1;
    go_to(fc::Temp);
    io.keys({F9});
    EXPECT_THROW(fluid_flow_screen(), platform::ProgramEnded);
}

TEST_F(FluidFlowScreenTest, F2OnTheModelAsksForEveryCodeAgain) {
    model_config(FC_EDITBASE[fc::Model].data); // the choices of the number shown
    io.keys({F2});
    for (int i = 0; i < 4; ++i) io.key(Enter); // model, size, orientation, head: the previous choices
    io.keys({Esc});
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2");
    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), 6u);
    // The first pop-up is the model list at row 4, column 9, on "QA01".
    EXPECT_EQ(frames[1][3 * 80 + 8].ch, 0xC9);
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(frames[1], 7)).substr(9, 4), "QA01");
    EXPECT_EQ(frames[1][6 * 80 + 9].attr, reverse_attr(menu_attr));
}

// The old number is gone from the field while its codes are asked for again:
// after the first choice the field shows that code alone, not the rest of the old text.
TEST_F(FluidFlowScreenTest, F2OnTheModelShowsOnlyTheCodesChosenSoFar) {
    model_config(FC_EDITBASE[fc::Model].data);
    io.keys({F2});
    for (int i = 0; i < 4; ++i) io.key(Enter);
    io.keys({Esc});
    fluid_flow_screen();
    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), 6u);
    // frames[2]: the size pop-up, read after the model was chosen.
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(frames[2], 3)).substr(8, 24),
              "QA01                    ");
}

TEST_F(FluidFlowScreenTest, F3CopiesToTheNominalAndMinimumOnly) {
    set(fc::FluidType, "Gas");
    FC_EDITBASE[fc::FluidType].sel = 1;
    refresh_fluid();
    refresh_quantity();
    refresh_goal();
    set(fc::DensityUnit, "S.G. ideal"); // compressibilities are asked for
    FC_EDITBASE[fc::DensityUnit].sel = 2;
    refresh_density();
    set(fc::BaseCompress, "1.000");
    go_to(fc::Compress);
    io.keys({Home});
    io.type("0.95");
    io.keys({F3, Esc});
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::Compress + 1].data, FC_EDITBASE[fc::Compress].data);
    EXPECT_STREQ(FC_EDITBASE[fc::Compress + 2].data, FC_EDITBASE[fc::Compress].data);
    EXPECT_EQ(std::string(FC_EDITBASE[fc::Compress].data).substr(0, 4), "0.95");
    EXPECT_STREQ(FC_EDITBASE[fc::BaseCompress].data, "1.000"); // not the base column
}

TEST_F(FluidFlowScreenTest, F4FillsTheSteamDensityOfItsOwnColumn) {
    set(fc::FluidType, "Steam");
    FC_EDITBASE[fc::FluidType].sel = 2;
    refresh_fluid();
    refresh_quantity();
    refresh_goal();
    refresh_density();
    set(fc::FluidName, "Saturated");
    set(fc::PresKind, "Absolute");
    FC_EDITBASE[fc::PresKind].sel = 1;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        for (int i = 0; i < 3; ++i) {
            set(fc::Temp + i, "212");
            set(fc::Pres + i, "");
            set(fc::Density + i, "");
        }
        go_to(fc::Density + c);
        io.keys({F4, Esc});
        fluid_flow_screen();
        for (int i = 0; i < 3; ++i) {
            // 212 °F saturated: 14.696 psia, v = 26.80 ft³/lb (ASME 1967).
            const bool filled = std::string(FC_EDITBASE[fc::Density + i].data).substr(0, 6) == "0.0373" &&
                                std::string(FC_EDITBASE[fc::Pres + i].data).substr(0, 5) == "14.69";
            EXPECT_EQ(filled, i == c) << "column " << i;
        }
    }
}

TEST_F(FluidFlowScreenTest, ZeroLeavesANumberFieldAsNa) {
    go_to(fc::Pres);
    io.keys({Home});
    io.type("0");
    io.keys({Enter, Esc});
    fluid_flow_screen();
    EXPECT_STREQ(FC_EDITBASE[fc::Pres].data, "N/A");
}

TEST_F(FluidFlowScreenTest, MessageLineIsClearedAfterTheKeyIsActedOn) {
    go_to(fc::PresUnit);
    io.keys({Home});
    io.type("xyz ");
    io.keys({Enter});       // not in the list: message and pop-up
    io.keys({Down, Enter}); // "in H2O"
    io.keys({PgUp});        // back on the field: a key that is not acted on
    run_until_keys_run_out();
    const std::string message = "Not a valid entry.  Select from Menu...";
    const auto& frames = io.key_frames();
    ASSERT_GE(frames.size(), 3u);
    EXPECT_NE(platform::frame_row(frames[frames.size() - 3], 25).find(message), std::string::npos);
    EXPECT_EQ(platform::frame_row(frames[frames.size() - 2], 25).find(message), std::string::npos);
    EXPECT_EQ(cursor_field(), fc::PresUnit);
    EXPECT_STREQ(FC_EDITBASE[fc::PresUnit].data, "in H2O");
}

} // namespace

TEST_F(FluidFlowScreenTest, RangeMessageStaysUntilAKeyThatIsActedOn) {
    // The message of a value that does not fit, then one more key on the next field.
    struct Case {
        const char* what;
        std::uint16_t key;
        bool kept_after;
    } cases[] = {
        {"Down moves on and clears it", Down, false},
        {"PgUp is not acted on", PgUp, true},
        {"F3 off the maximum column does nothing", F3, true},
        {"F4 off the density fields does nothing", F4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        go_to(fc::Pres);
        io.keys({Home});
        io.type("1e99");
        io.keys({Enter, c.key});
        run_until_keys_run_out();
        EXPECT_STREQ(FC_EDITBASE[fc::Pres].data, "RNG");
        const auto& frames = io.key_frames();
        ASSERT_GE(frames.size(), 2u);
        auto shown = [&](std::size_t i) {
            return platform::frame_row(frames[i], 25).find(kRangeMessage) != std::string::npos;
        };
        EXPECT_TRUE(shown(frames.size() - 2)) << "when the next key is read";
        EXPECT_EQ(shown(frames.size() - 1), c.kept_after) << "after it";
    }
}
