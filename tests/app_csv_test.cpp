// The text form of an application: a file of every version, made into a row by
// qtx-batch and back into a file by --from, opens to the same screens and the
// same results and gives the same row; the README's column table; the row's
// warnings and numbers as the Quick Calc summary shows them.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "batch/batch.h"
#include "calc/calc_block.h"
#include "calc/column_viscosity.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/entry_layout.h"
#include "entry/flow_fields.h"
#include "entry/fluid_flow_screen.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "model/sensor_config.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "report/flow_sheet.h"
#include "report/quick_calc.h"
#include "screen/popups.h"
#include "shell/shell.h"
#include "store/app_file.h"
#include "tests/csv_support.h"
#include "tests/flow_entry.h"
#include "tests/previous_version.h"
#include "tests/store_support.h"
#include "tests/support.h"

using csv_test::cell;
using flow_test::Entry;
using flow_test::type_text;

namespace {

void no_message(const char*, int) {}

// A number typed into a dialog field and left: formatted as the dialog does.
void dialog_number(EditField* table, int n, double v) {
    format_value(static_cast<float>(v), table[n].data, table[n].width);
}

void dialog_pick(EditField* table, int n, int entry) {
    table[n].sel = static_cast<std::uint8_t>(entry);
    std::strcpy(table[n].data, table[n].menuptr[entry]);
}

// Everything the dialogs keep, typed in: supplemental information, all three
// overrides switched on, other base conditions.
void every_dialog() {
    const char* texts[] = {"Acme Refining", "PO 4471", "FT-101", "SN 0042", "J. Engineer"};
    for (int n = 1; n <= 5; ++n) std::strcpy(supp_info_table[n].data, texts[n - 1]);
    dialog_number(supp_info_table, 6, 650);
    dialog_pick(supp_info_table, 7, 0);
    dialog_number(supp_info_table, 8, 285);
    dialog_pick(supp_info_table, 9, 0);
    dialog_pick(supp_info_table, 10, 0);
    dialog_pick(tp_override_table, 1, 0);
    for (int row = 0; row < 6; ++row) {
        dialog_pick(tp_override_table, 2 + 5 * row, row % 3);
        dialog_number(tp_override_table, 3 + 5 * row, 400 + row);
        dialog_number(tp_override_table, 4 + 5 * row, 150);
        dialog_number(tp_override_table, 5 + 5 * row, 1200 + row);
        dialog_number(tp_override_table, 6 + 5 * row, 100);
    }
    dialog_pick(dim_override_table, 1, 0);
    dialog_number(dim_override_table, 2, 3.25);
    dialog_number(dim_override_table, 3, 4.5);
    dialog_number(base_cond_table, 1, 68);
    dialog_number(base_cond_table, 3, 14.696);
    const char* transmitter[] = {"150", "0.075", "1.0", "0.5"};
    for (int n = 1; n <= 4; ++n) std::strcpy(transmitter_table[n].data, transmitter[n - 1]);
}

struct Typed {
    const char* name;
    Entry entry;
    bool dialogs; // every_dialog() too
};

std::vector<Typed> typed_applications() {
    Entry gas = flow_test::us_gas(1, 0, 2, {"1500", "1000", "500"}, {"0.65", "0.65", "0.65"});
    Entry hot = flow_test::hot_tap_water();
    hot.k_override = "0.7100";
    return {{"liquid", flow_test::liquid_water(), false}, {"gas", gas, false},
            {"steam", flow_test::steam_400f(), false},    {"duct", flow_test::duct_water(), false},
            {"hottap", hot, false},                       {"metric", flow_test::metric_gas_std(), false},
            {"dialogs", flow_test::liquid_water(), true}};
}

// The application typed as a user would: the fixture's fields, then every
// field of the entry screen left once with Enter (numbers formatted, the model
// completed from its pop-ups), then the dialogs.
void type_in(const Typed& t, platform::ScriptedBackend& io) {
    reset_program_state();
    flow_test::enter(t.entry, io);
    type_text(fc::PipeSize, "6");
    if (!t.entry.width) flow_test::choose(fc::Schedule, pipe_units == 1 ? 2 : 3); // "EXACT"
    type_text(fc::FluidName, "Process");
    std::strcpy(supp_info_table[3].data, "FT-101");
    for (int i = 0; i < 50; ++i) io.key(platform::keys::Enter);
    io.key(platform::keys::Esc);
    set_message_tap(no_message);
    fluid_flow_screen();
    set_message_tap(nullptr);
    if (t.dialogs) every_dialog();
}

// What --from gives an empty viscosity cell of steam, water or air (and what a
// user gets with F4 in Edit > Fluid Properties): the row to expect back from a
// row without viscosities is that of its application with these typed.
void fill_viscosities_as_f4() {
    for (int c = 0; c < 3; ++c) {
        EditField& f = fluid_props_table[fp::viscosity_field(c)];
        double cP = 0;
        if (f.data[0] == '\0' && !platform::trimmed(FC_EDITBASE[fc::Temp + c].data).empty() &&
            computed_viscosity(c, cP) == 1)
            format_value(static_cast<float>(cP), f.data, f.width);
    }
}

// What a person sees of an opened application after Quick Calc's steps: the
// entry screen, every dialog's texts and choices, the sensor configuration.
std::vector<std::string> opened(const std::string& path) {
    reset_program_state();
    set_message_tap(no_message);
    std::vector<std::string> seen;
    seen.push_back(std::to_string(app_file_read(path.c_str())));
    compute_env();
    std::memcpy(p_env, c_env, sizeof p_env);
    calc_flow();
    calc_structural();
    calc_ratings();
    redraw_entry_screen();
    set_message_tap(nullptr);
    for (int r = 2; r <= 24; ++r) seen.push_back(screen_span(r, 1, 80));
    for (const ScreenField& f : FC_EDITBASE)
        seen.push_back(std::string(f.data) + "|" + std::to_string(f.enabled) + "|" + std::to_string(f.sel));
    for (const AppColumn& c : app_columns())
        if (c.kind == ColumnKind::Dialog)
            seen.push_back(std::string(c.table[c.field].data) + "|" + std::to_string(c.table[c.field].sel));
    for (const SensorComponent& c : sensor_config_table) seen.push_back(std::to_string(c.sel));
    char K[32];
    std::snprintf(K, sizeof K, "%.6g %.6g", calc_block.K, calc_block.struct_recs[0].Qmax);
    seen.push_back(K);
    return seen;
}

// Where opened() puts the sensor configuration: after the file's result, the
// 23 rows of the screen, its fields and every dialog field of the row.
std::size_t sensor_items() {
    std::size_t dialog_fields = 0;
    for (const AppColumn& c : app_columns()) dialog_fields += c.kind == ColumnKind::Dialog;
    return 1 + 23 + kFcFields + dialog_fields;
}

// The file of an application in each layout the program reads.
enum class Layout { current, other_header, previous_1, previous_2 };

void save_as(Layout layout, const std::string& path) {
    std::vector<std::byte> bytes;
    if (layout == Layout::previous_1 || layout == Layout::previous_2) {
        bytes = flow_test::previous_version_bytes(layout == Layout::previous_1 ? 1 : 2);
    } else {
        ASSERT_EQ(app_file_write(path.c_str(), 1), 1);
        bytes = file_bytes(path);
        if (layout == Layout::other_header) {
            const int header[] = {0xE5, 0xC7, 0x2D, 0x00};
            for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::byte>(header[i]);
        }
    }
    put_file(path, bytes);
}

std::string without_file(std::vector<std::string> fields) {
    fields[0].clear();
    return batch::csv_record(fields);
}

// Where two files differ: each differing byte's offset and both values.
std::string differences(const std::vector<std::byte>& got, const std::vector<std::byte>& want) {
    std::string out;
    if (got.size() != want.size()) out += "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + "; ";
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
        if (got[i] != want[i])
            out += std::to_string(i) + ": " + std::to_string(static_cast<int>(got[i])) + " not " +
                   std::to_string(static_cast<int>(want[i])) + "; ";
    return out;
}

} // namespace

class AppCsvTest : public ProgramTest {
protected:
    TempDir dir;
};

TEST_F(AppCsvTest, EveryVersionAndTypedApplicationComesBackTheSame) {
    batch::Options options;
    options.pdf = false;
    const struct {
        Layout layout;
        const char* tag;
    } layouts[] = {{Layout::current, "v4"}, {Layout::other_header, "hdr"},
                   {Layout::previous_1, "p1"}, {Layout::previous_2, "p2"}};
    for (const Typed& t : typed_applications()) {
        for (auto [layout, tag] : layouts) {
            const std::string name = std::string(t.name) + "-" + tag;
            SCOPED_TRACE(name);
            // The previous layouts end before the sensor configuration, so their
            // ratings are those of the first model whatever the model text says,
            // while the row carries only the text: a hot-tap model cannot come back.
            const bool previous = layout == Layout::previous_1 || layout == Layout::previous_2;
            if (previous && std::strcmp(t.name, "hottap") == 0) continue;
            type_in(t, io);
            const std::string a = dir.file(name + ".app");
            save_as(layout, a);

            reset_program_state();
            batch::Row first = batch::run_file(a, options);
            ASSERT_EQ(cell(first, "status"), "done") << cell(first, "error");
            const std::string index = dir.file(name + ".csv");
            csv_test::put_text_file(index, batch::csv_record(batch::csv_header()) +
                                               batch::csv_record(first.fields));
            std::vector<batch::Row> back = csv_test::run_index(index, dir.file("out"), options);
            ASSERT_EQ(back.size(), 1u);
            EXPECT_EQ(cell(back[0], "file"), dir.file("out/" + name + ".app"));
            reset_program_state();
            ASSERT_EQ(app_file_read(a.c_str()), 1);
            fill_viscosities_as_f4();
            const std::string with_f4 = dir.file(name + "-f4.app");
            ASSERT_EQ(app_file_write(with_f4.c_str(), 1), 1);
            reset_program_state();
            const batch::Row expected = batch::run_file(with_f4, options);
            EXPECT_EQ(without_file(back[0].fields), without_file(expected.fields));
            std::vector<std::string> want = opened(with_f4), got = opened(dir.file("out/" + name + ".app"));
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t k = 0; k < want.size(); ++k) {
                if (previous && k >= sensor_items() && k < sensor_items() + kSensorComponents) continue;
                EXPECT_EQ(got[k], want[k]) << "item " << k;
            }
        }
    }
}

// The same through the programs, as the README says it, with worker processes:
// qtx-batch --no-pdf *.app > a.csv, then qtx-batch --from a.csv --dir out.
TEST_F(AppCsvTest, TheProgramsGiveTheSameRowsBack) {
    std::string files;
    for (const Typed& t : typed_applications()) {
        type_in(t, io);
        fill_viscosities_as_f4();
        const std::string a = dir.file(std::string(t.name) + ".app");
        ASSERT_EQ(app_file_write(a.c_str(), 1), 1);
        files += " '" + a + "'";
    }
    const std::string batch = QTX_BATCH_BINARY;
    const std::string a_csv = dir.file("a.csv"), b_csv = dir.file("b.csv");
    ASSERT_EQ(std::system((batch + " --no-pdf" + files + " > '" + a_csv + "'").c_str()), 0);
    ASSERT_EQ(std::system((batch + " --no-pdf --from '" + a_csv + "' --dir '" + dir.file("out") +
                           "' > '" + b_csv + "'").c_str()), 0);
    auto read = [](const std::string& path) {
        std::vector<std::byte> bytes = file_bytes(path);
        return csv_test::records_of(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    };
    std::vector<std::vector<std::string>> first = read(a_csv), back = read(b_csv);
    ASSERT_EQ(back.size(), first.size());
    ASSERT_EQ(first.size(), typed_applications().size() + 1);
    for (std::size_t r = 1; r < first.size(); ++r) {
        EXPECT_EQ(back[r][0], dir.file("out/" + std::string(typed_applications()[r - 1].name) + ".app"));
        EXPECT_EQ(without_file(back[r]), without_file(first[r])) << r;
    }
}

// The reader takes every text the writer gives a field: each typed application,
// and fields that show "RNG" (a value beyond the field) or "N/A", come back as
// the same application file and the same row, and the row says where RNG is.
TEST_F(AppCsvTest, EveryRowOutComesBackAsTheSameFile) {
    struct Case {
        Typed typed;
        void (*edit)();
        const char* rng_warning; // in the row's warnings, or null
    };
    std::vector<Case> cases;
    for (const Typed& t : typed_applications()) cases.push_back({t, nullptr, nullptr});
    const Typed liquid{"liquid", flow_test::liquid_water(), false}, dialogs{"dialogs", flow_test::liquid_water(), true};
    cases.push_back({{"rng-screen", liquid.entry, false},
                     [] { format_value(-1e30f, FC_EDITBASE[fc::Pres + 1].data, FC_EDITBASE[fc::Pres + 1].width); },
                     "pres_nom shows RNG (a value beyond its field)"});
    cases.push_back({{"rng-dialog", dialogs.entry, true},
                     [] { format_value(12345.0f, tp_override_table[3].data, tp_override_table[3].width); },
                     "tp_sensor_max_temp shows RNG (a value beyond its field)"});
    cases.push_back({{"rng-base", liquid.entry, false},
                     [] { format_value(-1e30f, base_cond_table[7].data, base_cond_table[7].width); },
                     "water_density shows RNG (a value beyond its field)"});
    cases.push_back({{"na-dialog", dialogs.entry, true},
                     [] {
                         format_value(0.0f, dim_override_table[2].data, dim_override_table[2].width);
                         format_value(0.0f, supp_info_table[6].data, supp_info_table[6].width);
                     },
                     nullptr});
    batch::Options options;
    options.pdf = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.name);
        type_in(c.typed, io);
        if (c.edit) c.edit();
        fill_viscosities_as_f4(); // else the row's empty cells come back with them
        // Saved after Quick Calc's steps, so the file holds the results the row carries.
        set_message_tap(no_message);
        calc_flow();
        calc_structural();
        calc_ratings();
        set_message_tap(nullptr);
        app_changed = 1; // as Save as finds a typed application
        const std::string a = dir.file(std::string(c.typed.name) + ".app");
        ASSERT_EQ(app_file_write(a.c_str(), 1), 1);

        reset_program_state();
        batch::Row first = batch::run_file(a, options);
        ASSERT_EQ(cell(first, "status"), "done") << cell(first, "error");
        if (c.rng_warning) {
            EXPECT_NE(cell(first, "warnings").find(c.rng_warning), std::string::npos) << cell(first, "warnings");
        } else {
            EXPECT_EQ(cell(first, "warnings").find("RNG"), std::string::npos) << cell(first, "warnings");
        }
        const std::string index = dir.file(std::string(c.typed.name) + ".csv");
        csv_test::put_text_file(index, batch::csv_record(batch::csv_header()) + batch::csv_record(first.fields));
        std::vector<batch::Row> back = csv_test::run_index(index, dir.file("out"), options);
        ASSERT_EQ(back.size(), 1u);
        ASSERT_EQ(cell(back[0], "status"), "done") << cell(back[0], "error");
        EXPECT_EQ(without_file(back[0].fields), without_file(first.fields));
        EXPECT_EQ(differences(file_bytes(dir.file("out/" + std::string(c.typed.name) + ".app")), file_bytes(a)), "");
    }
}

TEST(AppColumns, TheReadmeTableIsTheColumnTable) {
    std::ifstream readme(std::string(QTX_TEST_DATA) + "/../../README.md");
    std::stringstream text;
    text << readme.rdbuf();
    const std::string md = app_columns_markdown();
    EXPECT_NE(text.str().find(md), std::string::npos) << "the README's column table should be:\n" << md;
    // Every column once; the header is what the batch writes.
    const std::vector<std::string>& names = app_csv_header();
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(app_column_index(names[i]), static_cast<int>(i)) << names[i];
    EXPECT_EQ(batch::csv_header(), names);
}

// What the summary flags, each once in the row's warnings beside the sheet's.
TEST_F(AppCsvTest, WarningsHoldTheSummaryMarksOnce) {
    struct Case {
        const char* what;
        flow_test::Texts flow;
        bool low_dp, exceeds;
    } cases[] = {
        // 1.73684 in H2O at 100000 lbm/hr, the square law for the others; the
        // maximum allowable flow is 810257.7 lbm/hr.
        {"ordinary flows: 27.8 to 10.9 in H2O", {"400000", "300000", "250000"}, false, false},
        {"a trickle of 1000 lbm/hr", {"1000", "800", "500"}, true, false},
        {"beyond the maximum allowable flow", {"5000000", "4000000", "3000000"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry e = flow_test::liquid_water();
        e.flow = c.flow;
        reset_program_state();
        flow_test::enter(e, io);
        const std::string path = dir.file("w.app");
        ASSERT_EQ(app_file_write(path.c_str(), 1), 1);
        batch::Options options;
        options.pdf = false;
        std::string warnings = cell(batch::run_file(path, options), "warnings");
        auto count = [&](const std::string& w) {
            std::size_t n = 0;
            for (std::size_t at = warnings.find(w); at != std::string::npos; at = warnings.find(w, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(count("Low DP may affect accuracy.  Consult factory."), c.low_dp ? 1u : 0u) << warnings;
        EXPECT_EQ(count(kExceedText), c.exceeds ? 1u : 0u) << warnings;
        if (c.exceeds) {
            EXPECT_EQ(count(kFlowWarning), 1u) << warnings;
        }
        // The summary of the same file agrees: its warning line and its message box.
        reset_program_state();
        ASSERT_EQ(app_file_read(path.c_str()), 1);
        compute_env();
        std::memcpy(p_env, c_env, sizeof p_env);
        for (int i = 0; i < 8; ++i) io.key(platform::keys::Esc);
        set_message_tap(no_message);
        dispatch_command(2, 0);
        set_message_tap(nullptr);
        platform::video_memory() = io.key_frames().back();
        EXPECT_EQ(screen_span(22, 6, 41) == kExceedText, c.exceeds);
    }
}

// A rating beyond its field is "RNG" in the row as in the summary; one that
// fits its field, or one character more, is the number.
TEST_F(AppCsvTest, RatingsAreTheSummaryTexts) {
    struct Case {
        float degF, psig;
        const char *temp, *pres;
    } cases[] = {
        {FLT_MAX, FLT_MAX, "RNG", "RNG"},
        {450, 720, "450", "720"},
        {1234, 12345, "1234", "12345"},
        {12345, 123456, "RNG", "RNG"},
        {-40, -14, "-40", "-14"},
        {NAN, INFINITY, "RNG", "RNG"},
    };
    for (const Case& c : cases) {
        reset_program_state();
        flow_test::enter(flow_test::liquid_water(), io);
        set_message_tap(no_message);
        calc_flow();
        calc_structural();
        calc_ratings();
        set_message_tap(nullptr);
        rating_rec& r = calc_block.ratings[calc_block.temp_limiter];
        r.max_temp_user = c.degF;
        r.user_pres = c.psig;
        build_flow_sheet();
        std::vector<std::string> row = app_csv_row("x.app", {});
        EXPECT_EQ(row[static_cast<std::size_t>(app_column_index("max_temp"))], c.temp) << c.degF;
        EXPECT_EQ(row[static_cast<std::size_t>(app_column_index("max_temp_at_pres"))], c.pres) << c.psig;
        io.key(platform::keys::Esc);
        set_message_tap(no_message);
        show_quick_calc();
        set_message_tap(nullptr);
        platform::video_memory() = io.key_frames().back();
        std::string shown = screen_span(16, 17, 20), at = screen_span(16, 27, 31);
        EXPECT_NE(shown.find(c.temp), std::string::npos) << shown;
        EXPECT_NE(at.find(c.pres), std::string::npos) << at;
    }
}
