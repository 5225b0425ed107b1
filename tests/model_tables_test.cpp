#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
    for (int i = 0; line[i]; ++i)
        if (line[i] == ch && --nth == 0) return i + 1;
    return 0;
}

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
        const char* top = d.labels[lines - 3];
        EXPECT_EQ(head.row + 2 + lines - 3, ok.row);
        EXPECT_EQ(ok.row, cancel.row);
        EXPECT_EQ(head.col + 3 + nth_column(top, '\xDA', 1) - 1, ok.col);
        EXPECT_EQ(head.col + 3 + nth_column(top, '\xDA', 2) - 1, cancel.col);
        EXPECT_EQ(std::string(d.labels[lines - 2] + (ok.col - head.col - 3), 8), "│  OK  │"_cp);
        // Every label line and every field lies inside the box.
        for (int i = 0; i < lines; ++i)
            EXPECT_LE(head.col + 3 + static_cast<int>(std::strlen(d.labels[i])) - 1,
                      head.col + head.width)
                << "label line " << i;
        for (int f = 1; f < d.n + 2; ++f) {
            EXPECT_GT(d.table[f].row, head.row) << "field " << f;
            EXPECT_GE(d.table[f].col, head.col + 1) << "field " << f;
            EXPECT_LE(d.table[f].col + d.table[f].width - 1, head.col + head.width) << "field " << f;
        }
    }
}

TEST_F(TablesTest, NewEmptiesTheApplicationAndShowsTheDefaults) {
    std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-05-H-T2");
    std::strcpy(FC_EDITBASE[fc::Flow].data, "1200");
    std::strcpy(FC_EDITBASE[fc::Compress].data, "0.950");
    std::strcpy(supp_info_table[1].data, "ACME");
    std::strcpy(tp_override_table[31].data, "450");
    std::strcpy(dim_override_table[2].data, "3.5");
    std::strcpy(k_override_table[2].data, "0.6");
    tp_override_table[1].sel = 0;
    dim_override_table[1].sel = 0;
    k_override_table[1].sel = 0;
    std::strcpy(app_file_name, "PLANT1.APP");
    default_sel_set(pres_units_us.names, 2);
    menu_defaults_table[1].sel = 1; // Gas is the default fluid type
    calc_block.K = 0.61f;

    app_new();

    for (int n = 0; n < kFcFields; ++n) {
        const char* want = "";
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
    EXPECT_EQ(std::memcmp(c_env, p_env, sizeof c_env), 0);
    EXPECT_EQ(supp_info_table[1].data[0], '\0');
    EXPECT_EQ(tp_override_table[31].data[0], '\0');
    EXPECT_EQ(dim_override_table[2].data[0], '\0');
    EXPECT_EQ(k_override_table[2].data[0], '\0');
    for (const EditField* t : {tp_override_table, dim_override_table, k_override_table}) {
        EXPECT_EQ(t[1].sel, 1);
        EXPECT_EQ(t[1].data[0], '\0');
    }
    EXPECT_EQ(app_file_name[0], '\0');
    // New leaves the calculation block alone.
    EXPECT_EQ(calc_block.K, 0.61f);
}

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
    EXPECT_EQ(static_cast<unsigned char>(sensor_size_list[0][3]), 0xDD);
    EXPECT_STREQ(sensor_size_list[1], "10 \xDD 6\" to 42\"(150 - 1100 mm)");
    EXPECT_STREQ(flanged_valve_list_8[1], "B8SF15 \xDD Ball Valve, Stainless Steel 150# ANSI To 350\xF8"
                                          "F");
    EXPECT_STREQ(flange_list_6[5], "F660S \xDD Flange, Stainless Steel 600# ANSI");
}

TEST_F(TablesTest, CalculationBlockIsZeroUntilACalculationWritesIt) {
    calc_block.hw[2] = 12.5f;
    calc_block.struct_recs[1].fn = 40.0f;
    calc_block.ratings[2].ansi_class = 4;
    reset_calc_block();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&calc_block);
    for (std::size_t i = 0; i < sizeof calc_block; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

} // namespace
