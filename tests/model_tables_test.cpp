/*
 * Checks the fixed tables behind the dialogs and the state they start in: button boxes against
 * button records, each field's place and initial contents, the lists of the sensor configuration,
 * and zeroed calculation results. The dialog tables share one layout, with the box in record 0,
 * the fields after it and the OK and CANCEL buttons last, and the geometry test depends on it. The
 * test of app_new first fills the global tables with other values, then checks which ones are
 * emptied, which go back to a default and which are left alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "entry/app_screen.h"
#include "calc/calc_block.h"
#include "model/app_state.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/model_lists.h"
#include "model/pick_lists.h"
#include "model/sensor_config.h"
#include "model/units.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace cp437::literals;

namespace {

using TablesTest = ProgramTest;

// The count n includes record 0, the box itself, so the fields are 1 to n - 1, OK is table[n] and
// CANCEL table[n + 1]. The table must really have these two records after its n. The labels end
// with a null pointer.
struct Dialog {
    const char* name;
    const EditField* table;
    int n;
    const char* const* labels;
};

const Dialog kDialogs[] = {
    {"base_cond", base_cond_table, kBaseCondFields, base_cond_labels},
    {"units", units_table, kUnitsFields, units_labels},
    {"menu_defaults", menu_defaults_table, kMenuDefaultsFields, menu_defaults_labels},
    {"default_units", default_units_table, kDefaultUnitsFields, default_units_labels},
    {"rep_info", rep_info_table, kRepInfoFields, rep_info_labels},
    {"supp_info", supp_info_table, kSuppInfoFields, supp_info_labels},
    {"monitor", monitor_table, kMonitorFields, monitor_labels},
    {"printer", printer_table, kPrinterFields, printer_labels},
    {"tp_override", tp_override_table, kTpOverrideFields, tp_override_labels},
    {"dim_override", dim_override_table, kDimOverrideFields, dim_override_labels},
    {"k_override", k_override_table, kKOverrideFields, k_override_labels},
};

// Column (1-based, within the line) of the nth occurrence of a byte, 0 when absent.
int nth_column(const char* line, char ch, int nth) {
    // nth is counted down on a match only, because && skips the decrement for other bytes. For two
    // boxes side by side, nth 1 finds the left corner and nth 2 the right one.
    for (int i = 0; line[i]; ++i)
        if (line[i] == ch && --nth == 0) return i + 1;
    return 0;
}

// The boxes around the buttons are drawn as label text, while their positions are stored in
// separate records. This test ties the two together, so moving one without the other fails.
TEST_F(TablesTest, EveryDialogDrawsItsButtonsWhereItsButtonRecordsAre) {
    for (const Dialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        const EditField& head = d.table[0];
        const EditField& ok = d.table[d.n];
        const EditField& cancel = d.table[d.n + 1];
        EXPECT_STREQ(ok.data, "OK");
        EXPECT_STREQ(cancel.data, "CANCEL");
        int lines = 0;
        while (d.labels[lines]) ++lines;
        // The last three label lines are the two button boxes, their top on the OK row.
        ASSERT_GE(lines, 3);
        // The check above makes sure that three lines exist; with fewer, this index would be
        // negative.
        const char* top = d.labels[lines - 3];
        // The first label line is two rows below the top of the box. For the base conditions the
        // box is at row 5 and OK at row 15, so there are 11 label lines and 5 + 2 + 11 - 3 = 15.
        EXPECT_EQ(head.row + 2 + lines - 3, ok.row);
        EXPECT_EQ(ok.row, cancel.row);
        // Label text starts three columns to the right of the box, and nth_column counts from 1,
        // hence the - 1. With the box at column 20 and OK at 30, the corner is the 8th byte of the
        // line: 20 + 3 + 8 - 1 = 30.
        EXPECT_EQ(head.col + 3 + nth_column(top, '\xDA', 1) - 1, ok.col);
        EXPECT_EQ(head.col + 3 + nth_column(top, '\xDA', 2) - 1, cancel.col);
        // The offset is the column of OK counted from 0 within the label line, 7 in the example
        // above. The _cp literal is in code page 437, so its 8 characters are 8 bytes and fill the
        // width of the button.
        EXPECT_EQ(std::string(d.labels[lines - 2] + (ok.col - head.col - 3), 8), "│  OK  │"_cp);
        // Every label line and every field lies inside the box.
        for (int i = 0; i < lines; ++i)
            EXPECT_LE(head.col + 3 + static_cast<int>(std::strlen(d.labels[i])) - 1,
                      head.col + head.width)
                << "label line " << i;
        // Runs up to n + 1, so the two buttons are held to the same limits as the fields. The last
        // column of a field may be head.col + head.width at most: 60 for a box at column 20 with
        // width 40.
        for (int f = 1; f < d.n + 2; ++f) {
            EXPECT_GT(d.table[f].row, head.row) << "field " << f;
            EXPECT_GE(d.table[f].col, head.col + 1) << "field " << f;
            EXPECT_LE(d.table[f].col + d.table[f].width - 1, head.col + head.width) << "field " << f;
        }
    }
}

// Every dialog field as the tables of the application record give it: position,
// initial text, and a pick list with its selection, or a number (selection 1)
// with its factors, or free text (no list, selection 0).
TEST_F(TablesTest, DialogFieldsStartWhereAndAsTheTablesGiveThem) {
    struct Field {
        const EditField* table;
        int n, row, col, width;
        const char* text;
        PickList list;
        int sel;
        const float* factors = nullptr;
    };
    // A value of its own is needed because selection 1 also occurs with a list, as in the "No"
    // fields. The check lambda turns it back into 1.
    constexpr int kNumber = -1; // no list, selection 1
    // Numbers with a unit conversion must point to these very arrays of factors. A number listed
    // without factors, such as the temperature 60.000, must have a null pointer there.
    const float* pres = pres_units_us.factors;
    const float* bdens = base_density_units_us.factors;
    const EditField* b = base_cond_table;
    const EditField* u = units_table;
    const EditField* md = menu_defaults_table;
    const EditField* du = default_units_table;
    const EditField* ri = rep_info_table;
    const EditField* si = supp_info_table;
    const EditField* mo = monitor_table;
    const EditField* pr = printer_table;
    const EditField* tp = tp_override_table;
    const EditField* dim = dim_override_table;
    const EditField* k = k_override_table;
    // The rows follow the order of the records, with the box as field 0 and the buttons last.
    // Fields 2 to 31 of the rating overrides are left out here and are checked by the loop after
    // this table.
    const Field want[] = {
        {b, 0, 5, 20, 40, "Base", nullptr, 0},
        {b, 1, 9, 44, 6, "60.000", nullptr, kNumber},
        {b, 2, 9, 52, 2, "°F"_cp, temp_units_us.names, 0},
        {b, 3, 10, 44, 6, "14.730", nullptr, kNumber, pres},
        {b, 4, 10, 52, 7, "PSI", pres_units_us.names, 0},
        {b, 5, 11, 44, 6, "14.730", nullptr, kNumber, pres},
        {b, 6, 11, 52, 7, "PSI", pres_units_us.names, 0},
        {b, 7, 12, 43, 7, "62.3663", nullptr, kNumber, bdens},
        {b, 8, 12, 52, 8, "lbm/ft^3", base_density_units_us.names, 0},
        {b, 9, 13, 43, 7, "0.07649", nullptr, kNumber, bdens},
        {b, 10, 13, 52, 8, "lbm/ft^3", base_density_units_us.names, 0},
        {b, 11, 14, 43, 7, "0.99949", nullptr, kNumber},
        {b, 12, 15, 30, 8, "OK", nullptr, 0},
        {b, 13, 15, 45, 8, "CANCEL", nullptr, 0},
        {u, 0, 9, 28, 32, "Units", nullptr, 0},
        {u, 1, 11, 43, 6, "US", us_metric_list, 0},
        {u, 2, 12, 43, 6, "US", us_metric_list, 0},
        {u, 3, 14, 34, 8, "OK", nullptr, 0},
        {u, 4, 14, 48, 8, "CANCEL", nullptr, 0},
        {md, 0, 5, 13, 54, "General Menu Defaults", nullptr, 0},
        {md, 1, 9, 36, 8, "", fluid_type_list, 0},
        {md, 2, 11, 36, 30, "", liquid_goal_list, 0},
        {md, 3, 12, 36, 30, "", gas_goal_list, 0},
        {md, 4, 13, 36, 30, "", steam_goal_list, 0},
        {md, 5, 15, 40, 3, "", yes_no_list, 0},
        {md, 6, 17, 29, 8, "OK", nullptr, 0},
        {md, 7, 17, 44, 8, "CANCEL", nullptr, 0},
        {du, 0, 5, 15, 52, "Default Units", nullptr, 0},
        {du, 1, 9, 39, 7, "", schedule_list_us, 0},
        {du, 2, 9, 50, 7, "", schedule_list_metric, 0},
        {du, 3, 10, 39, 7, "", liq_flow_units_us.names, 0},
        {du, 4, 10, 50, 7, "", liq_flow_units_metric.names, 0},
        {du, 5, 11, 39, 7, "", std_gas_flow_units_us.names, 0},
        {du, 6, 11, 50, 7, "", std_gas_flow_units_metric.names, 0},
        {du, 7, 12, 39, 7, "", act_gas_flow_units_us.names, 0},
        {du, 8, 12, 50, 7, "", act_gas_flow_units_metric.names, 0},
        {du, 9, 13, 39, 7, "", mass_flow_units_us.names, 0},
        {du, 10, 13, 50, 7, "", mass_flow_units_metric.names, 0},
        {du, 11, 14, 39, 7, "", pres_units_us.names, 0},
        {du, 12, 14, 50, 7, "", pres_units_metric.names, 0},
        {du, 13, 14, 59, 8, "", pres_kind_list, 0},
        {du, 14, 15, 39, 2, "", temp_units_us.names, 0},
        {du, 15, 15, 50, 2, "", temp_units_metric.names, 0},
        {du, 16, 16, 39, 10, "", liq_density_units_us.names, 0},
        {du, 17, 16, 50, 10, "", liq_density_units_metric.names, 0},
        {du, 18, 17, 39, 10, "", gas_density_units_us.names, 0},
        {du, 19, 17, 50, 10, "", gas_density_units_metric.names, 0},
        {du, 20, 18, 39, 8, "", base_density_units_us.names, 0},
        {du, 21, 18, 50, 8, "", base_density_units_metric.names, 0},
        {du, 22, 19, 32, 8, "OK", nullptr, 0},
        {du, 23, 19, 47, 8, "CANCEL", nullptr, 0},
        {ri, 0, 5, 23, 38, "Update Rep Information", nullptr, 0},
        {ri, 1, 9, 35, 25, maker_name_line, nullptr, 0},
        {ri, 2, 10, 35, 25, maker_street_line, nullptr, 0},
        {ri, 3, 11, 35, 25, maker_town_line, nullptr, 0},
        {ri, 4, 12, 35, 25, "", nullptr, 0},
        {ri, 5, 14, 32, 8, "OK", nullptr, 0},
        {ri, 6, 14, 47, 8, "CANCEL", nullptr, 0},
        {si, 0, 5, 15, 50, "Supplemental Flow Calc Info", nullptr, 0},
        {si, 1, 9, 35, 25, "", nullptr, 0},
        {si, 2, 10, 35, 25, "", nullptr, 0},
        {si, 3, 11, 35, 25, "", nullptr, 0},
        {si, 4, 12, 35, 25, "", nullptr, 0},
        {si, 5, 13, 35, 25, "", nullptr, 0},
        {si, 6, 15, 46, 4, "", nullptr, kNumber},
        {si, 7, 15, 55, 2, "", temp_units_us.names, 0},
        {si, 8, 16, 46, 5, "", nullptr, kNumber, pres},
        {si, 9, 16, 55, 7, "", pres_units_us.names, 0},
        {si, 10, 17, 55, 8, "", pres_kind_list, 0},
        {si, 11, 18, 30, 8, "OK", nullptr, 0},
        {si, 12, 18, 45, 8, "CANCEL", nullptr, 0},
        {mo, 0, 4, 10, 60, "Setup Monitor Parameters", nullptr, 0},
        {mo, 1, 6, 32, 10, "Default", monitor_type_list, 2},
        {mo, 2, 8, 32, 7, "Cyan", colour_list, 3},
        {mo, 3, 8, 44, 7, "Black", colour_list, 0},
        {mo, 4, 8, 55, 3, "No", yes_no_list, 1},
        {mo, 5, 8, 62, 3, "No", yes_no_list, 1},
        {mo, 6, 9, 32, 7, "White", colour_list, 7},
        {mo, 7, 9, 44, 7, "Blue", colour_list, 1},
        {mo, 8, 9, 55, 3, "Yes", yes_no_list, 0},
        {mo, 9, 9, 62, 3, "No", yes_no_list, 1},
        {mo, 10, 10, 32, 7, "Cyan", colour_list, 3},
        {mo, 11, 10, 55, 3, "Yes", yes_no_list, 0},
        {mo, 12, 10, 62, 3, "No", yes_no_list, 1},
        {mo, 13, 11, 32, 7, "Magenta", colour_list, 6},
        {mo, 14, 11, 55, 3, "No", yes_no_list, 1},
        {mo, 15, 11, 62, 3, "No", yes_no_list, 1},
        {mo, 16, 12, 30, 8, "OK", nullptr, 0},
        {mo, 17, 12, 45, 8, "CANCEL", nullptr, 0},
        {pr, 0, 5, 13, 48, "Setup Printer Parameters", nullptr, 0},
        {pr, 1, 8, 27, 31, "HP LaserJet or Compatible", printer_list, 0},
        {pr, 2, 10, 40, 3, "Yes", yes_no_list, 0},
        {pr, 3, 12, 25, 31, "\\027E", nullptr, 0},
        {pr, 4, 14, 24, 31, "LPT1:", nullptr, 0},
        {pr, 5, 16, 29, 3, "No", yes_no_list, 0},
        {pr, 6, 18, 27, 8, "OK", nullptr, 0},
        {pr, 7, 18, 42, 8, "CANCEL", nullptr, 0},
        {tp, 0, 3, 3, 74, "Maximum Temp and Press Ratings", nullptr, 0},
        {tp, 1, 5, 27, 3, "No", yes_no_list, 1},
        {tp, 32, 20, 29, 8, "OK", nullptr, 0},
        {tp, 33, 20, 44, 8, "CANCEL", nullptr, 0},
        {dim, 0, 4, 3, 74, "Override Sensor Dimensions", nullptr, 0},
        {dim, 1, 6, 34, 3, "No", yes_no_list, 1},
        {dim, 2, 12, 52, 6, "", nullptr, kNumber},
        {dim, 3, 13, 52, 6, "", nullptr, kNumber},
        {dim, 4, 15, 29, 8, "OK", nullptr, 0},
        {dim, 5, 15, 44, 8, "CANCEL", nullptr, 0},
        {k, 0, 5, 25, 30, "Override Flow Constant (K)", nullptr, 0},
        {k, 1, 7, 48, 3, "No", yes_no_list, 1},
        {k, 2, 9, 48, 6, "", nullptr, kNumber},
        {k, 3, 11, 30, 8, "OK", nullptr, 0},
        {k, 4, 11, 45, 8, "CANCEL", nullptr, 0},
    };
    // Lists and factors are compared by address, texts by content. No field has help texts at the
    // start, so helpptr is expected to be null without being listed in the table.
    auto check = [](const Field& w, const EditField& f) {
        EXPECT_EQ(f.row, w.row);
        EXPECT_EQ(f.col, w.col);
        EXPECT_EQ(f.width, w.width);
        EXPECT_STREQ(f.data, w.text);
        EXPECT_EQ(f.menuptr, w.list);
        EXPECT_EQ(f.sel, w.sel == kNumber ? 1 : w.sel);
        EXPECT_EQ(f.convptr, w.factors);
        EXPECT_EQ(f.helpptr, nullptr);
    };
    for (const Field& w : want) {
        SCOPED_TRACE("field " + std::to_string(w.n) + " at " + std::to_string(w.row) + "," +
                     std::to_string(w.col));
        check(w, w.table[w.n]);
    }
    // The rating overrides: per row an ANSI class and four numbers, row by row.
    constexpr int rows[] = {9, 10, 11, 16, 17, 18};
    constexpr int cols[] = {24, 31, 41, 53, 66}, widths[] = {3, 3, 4, 4, 3};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 5; ++c) {
            // The first two records are the box and the Yes/No field, so the ratings start at 2.
            // The last one, r = 5 and c = 4, is 2 + 25 + 4 = 31, just before OK at 32.
            int n = 2 + 5 * r + c;
            SCOPED_TRACE("rating field " + std::to_string(n));
            // The first column is chosen from the ANSI class list and has selection 0; the other
            // four are numbers without conversion factors.
            check({tp, n, rows[r], cols[c], widths[c], "", c == 0 ? ansi_class_list : nullptr,
                   c == 0 ? 0 : kNumber},
                  tp_override_table[n]);
        }
}

TEST_F(TablesTest, NewEmptiesTheApplicationAndShowsTheDefaults) {
    // Fills a text in each table that has to be emptied, so that the checks below cannot pass
    // merely because the tables started out empty.
    std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-05-H-T2");
    std::strcpy(FC_EDITBASE[fc::Flow].data, "1200");
    std::strcpy(FC_EDITBASE[fc::Compress].data, "0.950");
    std::strcpy(supp_info_table[1].data, "ACME");
    std::strcpy(tp_override_table[31].data, "450");
    std::strcpy(dim_override_table[2].data, "3.5");
    std::strcpy(k_override_table[2].data, "0.6");
    // Selection 0 is "Yes" in this list, so the three overrides are switched on before the call.
    tp_override_table[1].sel = 0;
    dim_override_table[1].sel = 0;
    k_override_table[1].sel = 0;
    std::strcpy(app_file_name, "PLANT1.APP");
    // The two defaults are kept in different places, the units in default_sel_table and the fluid
    // type in the menu defaults dialog, and both must reach the fields.
    default_sel_set(pres_units_us.names, 2);
    menu_defaults_table[1].sel = 1; // Gas is the default fluid type
    calc_block.K = 0.61f;

    app_new();

    for (int n = 0; n < kFcFields; ++n) {
        const char* want = "";
        // These texts are first entries of their lists, so the fields are usable at once. The
        // range from Compress to BaseCompress relies on these fields having consecutive numbers.
        if (n == fc::Calculate) want = "DP from Mass flow";
        if (n == fc::FlowUnit) want = "lbm/hr";
        if (n == fc::DensityUnit) want = "lbm/ft^3";
        if (n >= fc::Compress && n <= fc::BaseCompress) want = "1.000";
        if (n == fc::CpCv) want = "1.300";
        EXPECT_STREQ(FC_EDITBASE[n].data, want) << "field " << n;
    }
    // The unit fields keep their default entry for the pick list to open on.
    EXPECT_EQ(FC_EDITBASE[fc::PresUnit].sel, 2);
    EXPECT_EQ(FC_EDITBASE[fc::FluidType].sel, 1);
    // The fluid type text is empty, and an empty fluid type is a liquid.
    EXPECT_EQ(c_env[kEnvFluid], 0);
    // The current and the other set of indices must match byte for byte after the call. Both names
    // are arrays, so sizeof covers all their elements.
    EXPECT_EQ(std::memcmp(c_env, p_env, sizeof c_env), 0);
    EXPECT_EQ(supp_info_table[1].data[0], '\0');
    EXPECT_EQ(tp_override_table[31].data[0], '\0');
    EXPECT_EQ(dim_override_table[2].data[0], '\0');
    EXPECT_EQ(k_override_table[2].data[0], '\0');
    for (const EditField* t : {tp_override_table, dim_override_table, k_override_table}) {
        // Selection 1 is "No", which switches the overrides off again. Their text ends up empty,
        // where the tables start with the word "No".
        EXPECT_EQ(t[1].sel, 1);
        EXPECT_EQ(t[1].data[0], '\0');
    }
    EXPECT_EQ(app_file_name[0], '\0');
    // New leaves the calculation block alone.
    EXPECT_EQ(calc_block.K, 0.61f);
}

// The table gives each component its title, its list and the column of its pop-up. The last two
// share column 23, because a model number has either a valve or a flange as its fifth part.
TEST_F(TablesTest, SensorConfigurationStartsOnTheRegularChoices) {
    struct Row {
        const char* name;
        PickList list;
        int col;
    } want[] = {
        {"Model", model_list, 9},           {"Sensor", sensor_size_list, 14},
        {"Orientation", orientation_list, 17}, {"Head Style", head_list_2, 19},
        {"Access Valve", access_valve_list_5, 23}, {"Flange", flange_list_6, 23},
    };
    for (int i = 0; i < kSensorComponents; ++i) {
        EXPECT_STREQ(sensor_config_table[i].name, want[i].name);
        EXPECT_EQ(sensor_config_table[i].list, want[i].list);
        EXPECT_EQ(sensor_config_table[i].col, want[i].col);
        EXPECT_EQ(sensor_config_table[i].sel, 0);
    }
    EXPECT_EQ(list_count(model_list), 9);
    EXPECT_STREQ(model_list[3], "QH01  ▌ Hot Tap Screw Drive, Threaded"_cp);
    // The cast is needed where char is signed: the byte would then be negative and never equal
    // 0xDD. Index 3 follows the two digits of the size and a blank.
    EXPECT_EQ(static_cast<unsigned char>(sensor_size_list[0][3]), 0xDD);
    EXPECT_STREQ(sensor_size_list[1], "10 \xDD 6\" to 42\"(150 - 1100 mm)");
    // The literal is split before the F because F is a hex digit, and the escape \xF8 would
    // otherwise take it in. A blank after \xDD ends that escape without a split.
    EXPECT_STREQ(flanged_valve_list_8[1], "B8SF15 \xDD Ball Valve, Stainless Steel 150# ANSI To 350\xF8"
                                          "F");
    EXPECT_STREQ(flange_list_6[5], "F660S \xDD Flange, Stainless Steel 600# ANSI");
}

TEST_F(TablesTest, CalculationBlockIsZeroUntilACalculationWritesIt) {
    // Writes into three different parts of the block, so a reset that clears only some of them is
    // noticed.
    calc_block.hw[2] = 12.5f;
    calc_block.struct_recs[1].fn = 40.0f;
    calc_block.ratings[2].ansi_class = 4;
    reset_calc_block();
    // Looking at the block as bytes also covers members added later, without naming them here. It
    // includes padding, so the reset has to clear the whole object.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&calc_block);
    // ASSERT stops at the first byte that is not zero, so a failure gives one offset and not
    // thousands of lines.
    for (std::size_t i = 0; i < sizeof calc_block; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

} // namespace
