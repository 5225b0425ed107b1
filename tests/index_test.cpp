// qtx-batch --from: rows typed in as the screens take them, each bad cell with
// its reason and nothing written, a spreadsheet's file read as the plain one,
// and the header's usage errors.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/headless.h"
#include "batch/index_jobs.h"
#include "entry/app_screen.h"
#include "interchange/app_columns.h"
#include "interchange/cell_spellings.h"
#include "model/default_sel.h"
#include "model/dialog_tables.h"
#include "model/units.h"
#include "platform/text.h"
#include "model/fc_editbase.h"
#include "screen/report_view.h"
#include "store/app_file.h"
#include "shell/program_state.h"
#include "store/app_file.h"
#include "store/defaults_file.h"
#include "tests/csv_support.h"
#include "tests/shell_support.h"
#include "tests/store_support.h"
#include "tests/support.h"

using csv_test::cell;

namespace {

using Cells = std::vector<std::pair<std::string, std::string>>;

// The liquid line of the README's example index.
Cells liquid() {
    // No id, wall or file column is given: the pipe look-up has to supply the first two, and the
    // tag gives the file name, FT-101.app. The order of the pairs becomes the column order of the
    // index.
    return {{"tag", "FT-101"},          {"model", "QA01-05-H-T1"}, {"pipe_size", "6"},
            {"schedule", "SCH 40"},     {"fluid", "Liquid"},       {"fluid_name", "Water"},
            {"goal", "DP from Mass flow"}, {"flow_unit", "lbm/hr"}, {"flow_max", "400000"},
            {"flow_nom", "300000"},     {"flow_min", "250000"},    {"pres_unit", "PSI"},
            {"pres_kind", "Gauge"},     {"pres_max", "100"},       {"pres_nom", "100"},
            {"pres_min", "100"},        {"temp_unit", "°F"},       {"temp_max", "60"},
            {"temp_nom", "60"},         {"temp_min", "60"},        {"density_unit", "lbm/ft^3"},
            {"density_max", "62.3"},    {"density_nom", "62.3"},   {"density_min", "62.3"}};
}

std::string liquid_cell(const Cells& cells, const std::string& column) {
    for (const auto& [c, v] : cells)
        if (c == column) return v;
    return "";
}

// Works on its own copy, so calls can be nested and liquid() stays as it is. A column already
// present is changed in place and keeps its position; a new one goes to the end, which makes that
// row longer than the others.
Cells with(Cells cells, const std::string& column, const std::string& value) {
    for (auto& [c, v] : cells)
        if (c == column) {
            v = value;
            return cells;
        }
    cells.emplace_back(column, value);
    return cells;
}

// An index of rows over the columns of the first, each row's cells in that order.
std::string index_text(const std::vector<Cells>& rows) {
    // The names come from the first row alone. Later rows are matched by position, not by name, so
    // a row with an added column has to stand first; a row after it without that column gives a
    // record one cell short.
    std::vector<std::string> header;
    for (const auto& [c, v] : rows.front()) header.push_back(c);
    std::string text = batch::csv_record(header);
    for (const Cells& row : rows) {
        std::vector<std::string> values;
        for (const auto& [c, v] : row) values.push_back(v);
        text += batch::csv_record(values);
    }
    return text;
}

// The PDF is on by default. Without it a finished row leaves just its .app file, which lets the
// tests compare the whole directory listing with one name.
batch::Options no_pdf() {
    batch::Options o;
    o.pdf = false;
    return o;
}

} // namespace

// A test builds the index text, passes it to run and looks at the rows and the files left in the
// out directory. Each test gets a new fixture and so a new temporary directory, but runs within
// one test share it.
class IndexTest : public ProgramTest {
protected:
    // Rows are typed in as the batch does: a pop-up of the model configuration
    // gets Esc, as from the batch's back end.
    void SetUp() override {
        ProgramTest::SetUp();
        // After the base set-up, so that the headless back end is the one in place when the test
        // body starts.
        platform::install_backend(&headless);
    }
    // The headless back end is a member and is destroyed with the fixture soon after this, so the
    // installed pointer must not go on pointing to it.
    void TearDown() override { platform::install_backend(&io); }

    batch::HeadlessBackend headless;
    TempDir dir;

    // Rewrites index.csv at each call but leaves out as the last call left it. A second run in the
    // same test therefore meets the first one's files and skips those rows, unless it passes force
    // or the files are removed in between.
    std::vector<batch::Row> run(const std::string& text, std::string* error = nullptr,
                                batch::Options options = no_pdf()) {
        const std::string path = dir.file("index.csv");
        csv_test::put_text_file(path, text);
        return csv_test::run_index(path, dir.file("out"), options, error);
    }
};

// Each bad cell fails its row with the column and the reason, and nothing is
// written for it; the good row after it is done.
TEST_F(IndexTest, BadCellsFailTheirRowAndWriteNothing) {
    struct Case {
        const char *column, *value, *error;
    } cases[] = {
        {"flow_max", "1,500", "column flow_max: \"1,500\" is not a number"},
        {"flow_max", "abc", "column flow_max: \"abc\" is not a number"},
        {"flow_max", "1e999", "column flow_max: \"1e999\" is out of range"},
        {"flow_max", "0x10", "column flow_max: \"0x10\" is not a number"},
        {"pres_max", "12345678", "column pres_max: \"12345678\" is out of range (7 characters)"},
        {"temp_max", "inf", "column temp_max: \"inf\" is not a number"},
        {"schedule", "SCH 45",
         "column schedule: \"SCH 45\" is not one of SCH STD, SCH 40, SCH 80, EXACT, DUCT"},
        {"fluid", "Plasma", "column fluid: \"Plasma\" is not one of Liquid, Gas, Steam"},
        {"flow_unit", "kg/hr", "column flow_unit: \"kg/hr\" is not one of lbm/hr, lbm/min, lbm/sec"},
        {"temp_unit", "°C", "column temp_unit: \"°C\" is not one of °F, °R"},
        {"model", "QA01-15-H-T2",
         "column model: \"QA01-15-H-T2\": \"15\" is not a Sensor code (05, 10)"},
        {"model", "QA01-05-H", "column model: \"QA01-05-H\": the Head Style code is missing (T1, T1L, R1)"},
        {"model", "QA01-05-X-T1", "column model: \"QA01-05-X-T1\": \"X\" is not an Orientation code (H, V)"},
        {"model", "QH01-05-H-T1-Z9Z",
         "column model: \"QH01-05-H-T1-Z9Z\": \"Z9Z\" is not an Access Valve code (B3B, B3C, B3S, G3C, G3S)"},
        {"model", "QX01-05-H-T1",
         "column model: \"QX01-05-H-T1\": \"QX01\" is not a Model code (QA01, QA02, QA03, QH01, QH02, "
         "QH03, QH04, QF01, QF02)"},
        {"model", "QA01-05-H-T1-B3B-X-Y-Z-ABCDEF",
         "column model: \"QA01-05-H-T1-B3B-X-Y-Z-ABCDEF\" is longer than 24 characters"},
        {"pipe_size", "26", "column id: Enter exact ID and wall..."},
        {"customer", "A customer name of 26 chr.",
         "column customer: \"A customer name of 26 chr.\" is longer than 25 characters"},
        {"fluid_name", "Water\tcold", "column fluid_name: a control character in the cell"},
        {"fluid_name", "水", "column fluid_name: \"水\" holds a character the program cannot show"},
        {"temp_unit", "\xB0" "F", "column temp_unit: the cell is not UTF-8 text (save the index as CSV in UTF-8)"},
        {"tp_override", "Maybe", "column tp_override: \"Maybe\" is not one of Yes, No"},
        {"k", "0.7.1", "column k: \"0.7.1\" is not a number"},
        {"base_units", "Imperial", "column base_units: \"Imperial\" is not one of US, Metric"},
        {"tp_sensor_max_temp", "12345", "column tp_sensor_max_temp: \"12345\" is out of range (3 characters)"},
        {"temp_max", "-460", "column temp_max: \"-460\" is below absolute zero"},
        {"pres_min", "-15", "column pres_min: \"-15\" is below an absolute pressure of 0"},
        {"flow_nom", "-1", "column flow_nom: \"-1\" is negative"},
        {"density_max", "-62.3", "column density_max: \"-62.3\" is negative"},
        {"dp_max", "-0.5", "column dp_max: \"-0.5\" is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value);
        std::filesystem::remove_all(dir.file("out"));
        Cells bad = with(with(liquid(), c.column, c.value), "tag", "BAD");
        batch::Options force = no_pdf();
        force.force = true;
        std::vector<batch::Row> rows = run(index_text({bad, liquid()}), nullptr, force);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows[0].failed);
        EXPECT_EQ(cell(rows[0], "status"), "failed");
        EXPECT_EQ(cell(rows[0], "error"), std::string("row 2, ") + c.error);
        EXPECT_EQ(cell(rows[1], "status"), "done") << cell(rows[1], "error");
        EXPECT_EQ(dir_names(dir.file("out")), std::vector<std::string>{"FT-101.app"});
    }
}

// What the screens accept is accepted: case and blanks of pick texts, the
// separators of a model number, "N/A", exponents, a dialog's zero.
TEST_F(IndexTest, CellsTheScreensAcceptAreTakenAsTheyWouldBe) {
    struct Case {
        const char *column, *value, *shown;
    } cases[] = {
        {"schedule", " sch40 ", "SCH 40"},
        {"flow_unit", "LBM/HR", "lbm/hr"},
        {"model", "qa01 05.h,t1", "QA01-05-H-T1"},
        {"flow_max", "4E5", "400000.0"},
        {"flow_max", "+400000.", "400000.0"},
        {"pres_max", "N/A", "N/A"},
        {"temp_max", "-20", "-20.00"},
        {"pres_max", "-14", "-14.000"},
        {"id", "6.1", "6.1000"},
        {"fluid_name", "Cooling tower", "Cooling tower"},
        {"pres_kind", "absolute", "Absolute"},
        {"piping_temp", "0", "0"},
        {"piping_temp", "650", "650"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value);
        std::vector<batch::Row> rows = run(index_text({with(liquid(), c.column, c.value)}));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(cell(rows[0], "status"), "done") << cell(rows[0], "error");
        EXPECT_EQ(cell(rows[0], c.column), c.shown);
        std::remove(dir.file("out/FT-101.app").c_str());
    }
}

// Cells the program derives that disagree with the others are kept and named
// in the warnings with both values: the bore of a 6 in pipe under pipe size 8
// (8 in SCH 40: 7.981 in bore, 0.322 in wall), a steam density off F4's at
// 164.7 psia and 400 degF (1 / 2.913 ft^3/lb = 0.3433 lbm/ft^3) by more than 0.5 %.
TEST_F(IndexTest, DerivedCellsThatDisagreeAreNamed) {
    Cells steam = with(with(with(liquid(), "fluid", "Steam"), "fluid_name", "Superheated"), "tag", "FT-103");
    for (const char* c : {"temp_max", "temp_nom", "temp_min"}) steam = with(steam, c, "400");
    steam = with(with(with(steam, "pres_max", "150"), "pres_nom", "150"), "pres_min", "150");
    steam = with(with(with(steam, "density_max", "0.3433"), "density_nom", "0.3"), "density_min", "0.3447");
    steam = with(with(steam, "model", "QA01-10-H-T2"), "pipe_size", "8");
    const Cells pipe = with(with(with(liquid(), "pipe_size", "8"), "id", "6.065"), "wall", "0.28");
    const Cells right = with(with(with(with(liquid(), "tag", "FT-2"), "pipe_size", "8"), "id", "7.981"), "wall", "0.322");
    std::vector<batch::Row> rows = run(index_text({pipe, steam, right}));
    ASSERT_EQ(rows.size(), 3u);
    for (const batch::Row& row : rows) EXPECT_EQ(cell(row, "status"), "done") << cell(row, "error");
    const std::string w = cell(rows[0], "warnings");
    EXPECT_NE(w.find("id 6.0650 in is not the SCH 40 bore of 8 in (7.981 in)"), std::string::npos) << w;
    EXPECT_NE(w.find("wall 0.2800 in is not the SCH 40 wall of 8 in (0.322 in)"), std::string::npos) << w;
    EXPECT_EQ(cell(rows[0], "id"), "6.0650"); // sized with the value given
    // The application file it wrote says the same when sized again.
    batch::Options again = no_pdf();
    again.force = true;
    EXPECT_EQ(cell(batch::run_file(dir.file("out/FT-101.app"), again), "warnings"), w);
    const std::string s = cell(rows[1], "warnings");
    const std::string note = "density_nom 0.30000 lbm/ft^3 is not the F4 steam density at its pressure and temperature (";
    const std::size_t at = s.find(note);
    ASSERT_NE(at, std::string::npos) << s;
    EXPECT_NEAR(std::stod(s.substr(at + note.size())), 1 / 2.913, 0.0005) << s;
    EXPECT_EQ(s.substr(at + note.size() + 7, 19), " lbm/ft^3, -12.6 %)") << s; // (0.3 - 0.3433) / 0.3433
    EXPECT_EQ(s.find("density_max"), std::string::npos) << s;
    EXPECT_EQ(s.find("density_min"), std::string::npos) << s; // 0.4 % off
    EXPECT_EQ(s.find(" is not the SCH 40"), std::string::npos) << s; // no id given: looked up
    EXPECT_EQ(cell(rows[2], "warnings").find(" is not the "), std::string::npos) << cell(rows[2], "warnings");
}

// Spellings engineers type: without regard to case, blanks, "." and "^", and
// the aliases of the README; "psig" and "psia" name the kind too, and a kind
// cell that contradicts them fails.
TEST_F(IndexTest, SpellingsEngineersTypeAreTaken) {
    struct Case {
        const char *column, *value, *shown, *kind_column = nullptr, *kind = nullptr;
    } cases[] = {
        {"temp_unit", "F", "°F"},           {"temp_unit", "degF", "°F"},
        {"temp_unit", "ºF", "°F"},          {"temp_unit", "deg F", "°F"},
        {"flow_unit", "lb/hr", "lbm/hr"},   {"flow_unit", "LB/SEC", "lbm/sec"},
        {"schedule", "STD", "SCH STD"},     {"schedule", "40", "SCH 40"},
        {"schedule", "80", "SCH 80"},       {"dp_unit", "inH2O", "in H2O"},
        {"dp_unit", "in WC", "in H2O"},     {"dp_unit", "\"H2O", "in H2O"},
        {"dp_unit", "in. H2O", "in H2O"},   {"density_unit", "lbm/ft3", "lbm/ft^3"},
        {"density_unit", "SG @flow", "S.G. @flow"},
        {"pres_unit", "psig", "PSI", "pres_kind", "Gauge"},
        {"pres_unit", "PSIA", "PSI", "pres_kind", "Absolute"},
        {"piping_pres_unit", "psia", "PSI", "piping_pres_kind", "Absolute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value);
        Cells row = with(liquid(), c.column, c.value);
        if (c.kind_column) row = with(row, c.kind_column, "");
        std::vector<batch::Row> rows = run(index_text({row}));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(cell(rows[0], "status"), "done") << cell(rows[0], "error");
        EXPECT_EQ(cell(rows[0], c.column), c.shown);
        if (c.kind_column) {
            EXPECT_EQ(cell(rows[0], c.kind_column), c.kind);
        }
        std::remove(dir.file("out/FT-101.app").c_str());
    }
    std::vector<batch::Row> rows = run(index_text({with(with(liquid(), "pres_unit", "psia"), "pres_kind", "Gauge")}));
    EXPECT_EQ(cell(rows[0], "error"), "row 2, column pres_kind: \"Gauge\" contradicts pres_unit \"psia\"");
    rows = run(index_text({with(liquid(), "temp_unit", "C")}));
    EXPECT_EQ(cell(rows[0], "error"), "row 2, column temp_unit: \"C\" is not one of °F, °R");
}

// In an index separated by ";" a decimal comma is the decimal point, in number
// cells only; with "," a comma in a number is still no number.
TEST_F(IndexTest, ADecimalCommaInASemicolonIndex) {
    const Cells row = with(with(with(liquid(), "pres_max", "100,5"), "id", "6,065"), "customer", "Acme,1");
    std::string text;
    for (const auto& record : csv_test::records_of(index_text({row}))) {
        for (std::size_t i = 0; i < record.size(); ++i) text += (i ? ";" : "") + record[i];
        text += "\r\n";
    }
    std::vector<batch::Row> rows = run(text);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], "status"), "done") << cell(rows[0], "error");
    EXPECT_EQ(cell(rows[0], "pres_max"), "100.500");
    EXPECT_EQ(cell(rows[0], "id"), "6.0650");
    EXPECT_EQ(cell(rows[0], "customer"), "Acme,1");
    rows = run(index_text({with(liquid(), "pres_max", "100,5")}));
    EXPECT_EQ(cell(rows[0], "error"), "row 2, column pres_max: \"100,5\" is not a number");
}

// The README's alias table is the code's; no list has two entries that read
// alike, and the Metric lists take their aliases too.
TEST(CellSpellings, TheReadmeTableAndEveryListEntryReadsAsItself) {
    std::FILE* f = std::fopen((std::string(QTX_TEST_DATA) + "/../../README.md").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string readme;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) readme.append(chunk, n);
    std::fclose(f);
    const std::string md = cell_aliases_markdown();
    EXPECT_NE(readme.find(md), std::string::npos) << "the README's alias table should be:\n" << md;
    int kind = 0;
    for (const DefaultSel& d : default_sel_table)
        for (int i = 0; d.list && d.list[i]; ++i) EXPECT_EQ(spelled_entry(d.list[i], d.list, kind), i) << d.list[i];
    EXPECT_EQ(spelled_entry("barg", pres_units_metric.names, kind), 1);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(spelled_entry("bara", pres_units_metric.names, kind), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(spelled_entry("kpa", pres_units_metric.names, kind), 0);
    EXPECT_EQ(spelled_entry("degC", temp_units_metric.names, kind), 0);
    EXPECT_EQ(spelled_entry("PSI", pres_units_metric.names, kind), -1);
}

// Empty cells: the pipe look-up (ID 6.065, wall 0.28 of a 6 in schedule 40
// pipe), the steam density of F4 (164.7 psia and 400 degF: 2.913 ft^3/lb in the
// steam tables, 0.3433 lbm/ft^3), New's compressibilities.
TEST_F(IndexTest, EmptyCellsAreFilledAsTheScreensFillThem) {
    // The columns changed here and below are all in liquid() already, so they keep their places
    // and both rows fit under one header.
    Cells steam = with(with(with(liquid(), "fluid", "Steam"), "fluid_name", "Superheated"), "tag", "FT-103");
    // The cells are emptied rather than dropped: an empty density is what asks for the steam table
    // value.
    for (const char* c : {"density_max", "density_nom", "density_min", "density_unit"}) steam = with(steam, c, "");
    for (const char* c : {"temp_max", "temp_nom", "temp_min"}) steam = with(steam, c, "400");
    // pres_kind is still Gauge, so 150 stands for 150 + 14.7 = 164.7 psia, the pressure at which
    // the expected density was taken.
    steam = with(with(with(steam, "pres_max", "150"), "pres_nom", "150"), "pres_min", "150");
    steam = with(steam, "model", "QA01-10-H-T2");
    std::vector<batch::Row> rows = run(index_text({liquid(), steam}));
    ASSERT_EQ(rows.size(), 2u);
    // The index has no id, wall or z_max column; the result row has them all the same, with the
    // values that were filled in.
    EXPECT_EQ(cell(rows[0], "id"), "6.0650");
    EXPECT_EQ(cell(rows[0], "wall"), "0.2800");
    EXPECT_EQ(cell(rows[0], "z_max"), "1.000");
    // Stops here if the row failed, since std::stod throws on an empty cell. The comparison below
    // allows 0.0005 around 1 / 2.913 = 0.3433.
    ASSERT_EQ(cell(rows[1], "status"), "done") << cell(rows[1], "error");
    for (const char* c : {"density_max", "density_nom", "density_min"})
        EXPECT_NEAR(std::stod(cell(rows[1], c)), 1 / 2.913, 0.0005) << c;
}

// Empty density cells of water and empty viscosity cells of water, steam and
// air, as F4 fills them; IAPWS-IF97 chosen for the steam. Expected values from
// python3-iapws: water at 114.73 psia and 60 degF 62.3865 lbm/ft^3 and 1.12068
// cP; steam at 164.73 psia and 400 degF by IF97 0.343090 lbm/ft^3 and 0.016024
// cP; air at 100 degF (310.928 K) by hand: 1.716e-5 x 1.138304^1.5 x
// 383.55/421.328 = 1.89717e-5 Pa s.
TEST_F(IndexTest, EmptyWaterDensitiesAndViscositiesAreFilledAsF4FillsThem) {
    Cells water = liquid();
    for (const char* c : {"density_max", "density_nom", "density_min"}) water = with(water, c, "");
    for (const char* c : {"viscosity_max", "viscosity_nom", "viscosity_min"}) water = with(water, c, "");
    water = with(water, "steam_tables", "");
    Cells steam = with(with(with(water, "fluid", "Steam"), "fluid_name", "Superheated"), "tag", "FT-103");
    for (const char* c : {"temp_max", "temp_nom", "temp_min"}) steam = with(steam, c, "400");
    steam = with(with(with(steam, "pres_max", "150"), "pres_nom", "150"), "pres_min", "150");
    steam = with(with(steam, "steam_tables", "IAPWS-IF97"), "model", "QA01-10-H-T2");
    Cells air = with(with(with(water, "fluid", "Gas"), "fluid_name", "Air"), "tag", "FT-104");
    for (const char* c : {"temp_max", "temp_nom", "temp_min"}) air = with(air, c, "100");
    for (const char* c : {"density_max", "density_nom", "density_min"}) air = with(air, c, "0.5");
    air = with(with(air, "goal", "DP from Act Vol flow"), "flow_unit", "ACFM");
    air = with(with(with(air, "flow_max", "1500"), "flow_nom", "1000"), "flow_min", "500"); // a flow it can size
    Cells hot = with(with(with(water, "tag", "FT-105"), "temp_max", "300"), "pres_max", "10");
    std::vector<batch::Row> rows = run(index_text({water, steam, air, hot}));
    ASSERT_EQ(rows.size(), 4u);
    for (int r = 0; r < 3; ++r) ASSERT_EQ(cell(rows[r], "status"), "done") << r << cell(rows[r], "error");
    for (const char* c : {"density_max", "density_nom", "density_min"}) {
        EXPECT_NEAR(std::stod(cell(rows[0], c)), 62.3865, 0.0005) << c;
        EXPECT_NEAR(std::stod(cell(rows[1], c)), 0.343090, 0.000005) << c;
    }
    for (const char* c : {"viscosity_max", "viscosity_nom", "viscosity_min"}) {
        EXPECT_NEAR(std::stod(cell(rows[0], c)), 1.12068, 0.00005) << c;
        EXPECT_NEAR(std::stod(cell(rows[1], c)), 0.016024, 0.000005) << c;
        EXPECT_NEAR(std::stod(cell(rows[2], c)), 0.0189717, 0.000005) << c;
    }
    EXPECT_EQ(cell(rows[0], "steam_tables"), "IFC-67");
    EXPECT_EQ(cell(rows[1], "steam_tables"), "IAPWS-IF97");
    EXPECT_EQ(cell(rows[0], "viscosity_unit"), "cP");
    // Saved with the trailer that holds them.
    EXPECT_EQ(file_bytes(cell(rows[1], "file")).size(), kAppFileSize + trailer_size(kTrailerVersion));
    // Water that is steam at its pressure and temperature.
    EXPECT_EQ(cell(rows[3], "status"), "failed");
    EXPECT_NE(cell(rows[3], "error").find("density_max"), std::string::npos) << cell(rows[3], "error");
    EXPECT_NE(cell(rows[3], "error").find("point in steam phase"), std::string::npos) << cell(rows[3], "error");
}

// File names are compared without regard to case and without their directory, so ft-101.app and
// /elsewhere/FT-101.app both count as the FT-101.app of row 2. The message names the row that had
// the file first, hence row 2 for the third row of data as well.
TEST_F(IndexTest, TwoRowsOfOneFileFailTheSecond) {
    Cells twice = with(liquid(), "tag", "ft-101");
    Cells named = with(with(liquid(), "tag", "X"), "file", "/elsewhere/FT-101.app");
    // The empty file cell puts the column into the header, which the third row needs; being empty,
    // it leaves the name to the tag.
    std::vector<batch::Row> rows = run(index_text({with(liquid(), "file", ""), twice, named}));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(cell(rows[0], "status"), "done");
    EXPECT_EQ(cell(rows[1], "error"), "row 3, column file: ft-101.app is also the file of row 2");
    EXPECT_EQ(cell(rows[2], "error"), "row 4, column file: FT-101.app is also the file of row 2");
    EXPECT_EQ(dir_names(dir.file("out")), std::vector<std::string>{"FT-101.app"});
}

TEST_F(IndexTest, AnApplicationFileIsReplacedOnlyWithForce) {
    std::vector<batch::Row> rows = run(index_text({liquid()}));
    ASSERT_EQ(cell(rows[0], "status"), "done");
    const std::vector<std::byte> first = file_bytes(dir.file("out/FT-101.app"));
    // Three bytes that no run would write, so a file that was left alone can be told from one
    // written again with the same content.
    put_file(dir.file("out/FT-101.app"), bytes_of({1, 2, 3}));
    rows = run(index_text({liquid()}));
    EXPECT_EQ(cell(rows[0], "status"), "skipped");
    EXPECT_EQ(cell(rows[0], "error"), "FT-101.app exists (--force replaces it)");
    EXPECT_EQ(file_bytes(dir.file("out/FT-101.app")), bytes_of({1, 2, 3}));
    batch::Options force = no_pdf();
    force.force = true;
    rows = run(index_text({liquid()}), nullptr, force);
    EXPECT_EQ(cell(rows[0], "status"), "done");
    // The same row has to give the same bytes as the first run, so nothing that changes from run
    // to run may get into the file.
    EXPECT_EQ(file_bytes(dir.file("out/FT-101.app")), first);
}

// A spreadsheet's CSV: a byte-order mark, ";" between cells, LF, every cell
// quoted, a blank line at the end.
TEST_F(IndexTest, ASpreadsheetFileReadsAsThePlainOne) {
    Cells gas = {{"tag", "FT-102"},          {"model", "QA01-10-H-T2"}, {"pipe_size", "8"}, {"schedule", "SCH 40"},
                 {"fluid", "Gas"},           {"fluid_name", "Natural Gas"},
                 {"goal", "DP from Act Vol flow"}, {"flow_unit", "ACFM"},
                 {"flow_max", "1500"},       {"flow_nom", "1000"},      {"flow_min", "500"},
                 {"pres_max", "150"},        {"pres_nom", "100"},       {"pres_min", "50"},
                 {"temp_max", "100"},        {"temp_nom", "80"},        {"temp_min", "60"},
                 {"density_unit", "S.G. ideal"}, {"density_max", "0.65"}, {"density_nom", "0.65"},
                 {"density_min", "0.65"}};
    const Cells first = with(liquid(), "customer", "Acme; Sons, \"West\"");
    Cells second;
    for (const auto& [c, v] : first) {
        auto it = std::find_if(gas.begin(), gas.end(), [&](const auto& p) { return p.first == c; });
        second.emplace_back(c, it == gas.end() ? "" : it->second);
    }
    const std::string plain = index_text({first, second});
    std::string sheet = "\xEF\xBB\xBF";
    for (const auto& record : csv_test::records_of(plain)) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            std::string v;
            for (char ch : record[i]) v += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            sheet += (i ? ";\"" : "\"") + v + "\"";
        }
        sheet += "\n";
    }
    sheet += "\n";

    std::vector<batch::Row> from_plain = run(plain);
    batch::Options force = no_pdf();
    force.force = true;
    std::vector<batch::Row> from_sheet = run(sheet, nullptr, force);
    ASSERT_EQ(from_plain.size(), 2u);
    ASSERT_EQ(from_sheet.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(cell(from_plain[i], "status"), "done") << cell(from_plain[i], "error");
        EXPECT_EQ(from_sheet[i].fields, from_plain[i].fields);
    }
    EXPECT_EQ(cell(from_plain[0], "customer"), "Acme; Sons, \"West\"");
}

// The header's errors are usage errors: exit status 2, nothing written.
TEST_F(IndexTest, AHeaderOfUnknownColumnsIsAUsageError) {
    struct Case {
        const char *what, *text, *error;
    } cases[] = {
        {"no header row", "FT-101,QA01-05-H-T1,6\r\n", "the header row names no column of an application (no header row?)"},
        {"a misspelt column", "tag,flow_mx\r\nFT-101,1\r\n",
         "\"flow_mx\" in the header row is not a column; did you mean flow_max?"},
        {"a column as a title", "tag,Flow Max\r\nFT-101,1\r\n",
         "\"Flow Max\" in the header row is not a column; did you mean flow_max?"},
        {"a column twice", "tag,TAG\r\nA,B\r\n", "the column tag is in the header row twice"},
        {"nothing at all", "", "no header row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        std::vector<batch::Row> rows = run(c.text, &error);
        EXPECT_TRUE(rows.empty());
        EXPECT_EQ(error, dir.file("index.csv") + ": " + c.error);
        // One line, and where to read more; not the whole usage.
        const std::string command = std::string(QTX_BATCH_BINARY) + " --no-pdf --from '" +
                                    dir.file("index.csv") + "' --dir '" + dir.file("out2") +
                                    "' 2>&1 >/dev/null";
        int status = -1;
        const std::string said = csv_test::command_output(command, &status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
        EXPECT_EQ(said, "qtx-batch: " + error + " (see qtx-batch --help)\n");
        EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"index.csv"});
    }
}

// UTF-16 is named as such; every cell, the file cell too, is checked as UTF-8;
// a name from a long cell is cut on a character boundary.
TEST_F(IndexTest, TheIndexIsUtf8ToEveryCell) {
    const std::string utf16_error = dir.file("index.csv") + ": the index is UTF-16 text; save it as CSV UTF-8";
    for (const std::string& text : {std::string("\xFF\xFEt\0a\0g\0\r\0\n\0", 12), std::string("t\0a\0g\0", 6)}) {
        std::string error;
        EXPECT_TRUE(run(text, &error).empty());
        EXPECT_EQ(error, utf16_error);
    }
    for (const char* column : {"file", "tag", "customer"}) {
        SCOPED_TRACE(column);
        std::vector<batch::Row> rows = run(index_text({with(liquid(), column, "r\xff" "1")}));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(cell(rows[0], "error"), std::string("row 2, column ") + column +
                                              ": the cell is not UTF-8 text (save the index as CSV in UTF-8)");
        EXPECT_FALSE(std::filesystem::exists(dir.file("out")) && !dir_names(dir.file("out")).empty());
        for (const std::string& f : rows[0].fields) EXPECT_TRUE(platform::valid_utf8(f)) << f;
    }
    const std::string a199(199, 'a');
    EXPECT_EQ(batch::safe_name(a199 + "é", false), a199);
    EXPECT_EQ(batch::safe_name(std::string(198, 'a') + "é", false), std::string(198, 'a') + "é");
}

// --bom puts a byte-order mark before the header, and such a CSV reads back
// with --from as the plain one.
TEST_F(IndexTest, ByteOrderMarkOnRequest) {
    const std::string path = dir.file("plant.csv");
    csv_test::put_text_file(path, index_text({liquid()}));
    auto output = [&](const std::string& args) {
        return csv_test::command_output(std::string(QTX_BATCH_BINARY) + " --no-pdf --force " + args + " 2>/dev/null");
    };
    const std::string plain = output("--from '" + path + "'");
    const std::string marked = output("--bom --from '" + path + "'");
    EXPECT_EQ(marked, "\xEF\xBB\xBF" + plain);
    csv_test::put_text_file(dir.file("marked.csv"), marked);
    EXPECT_EQ(output("--bom --from '" + dir.file("marked.csv") + "'"), marked);
}

// The plant's own columns come out after the program's, as the index has
// them, in every row whatever its status; a header repeated inside the index
// (Exports joined) is no row, nor a spreadsheet's empty cell after the header.
TEST_F(IndexTest, ThePlantsOwnColumnsAreCarriedThrough) {
    Cells first = with(with(with(liquid(), "Service", "Cooling water"), "P&ID", "P-101 rev B"), "notes", "");
    Cells second = with(with(with(with(liquid(), "tag", "FT-2"), "Service", "Return"), "P&ID", "P-102"), "notes", "n,1");
    second = with(second, "flow_max", "x");
    std::string text = index_text({first});
    text.insert(text.find("\r\n"), ","); // a trailing separator after the header
    text += "\xEF\xBB\xBF" + index_text({second}); // another index joined on, its header and all
    std::vector<batch::Row> rows = run(text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(cell(rows[0], "status"), "done") << cell(rows[0], "error");
    EXPECT_EQ(cell(rows[1], "error"), "row 4, column flow_max: \"x\" is not a number");
    const std::size_t own = batch::csv_header().size();
    for (const batch::Row& row : rows) ASSERT_EQ(row.fields.size(), own + 3);
    EXPECT_EQ(std::vector<std::string>(rows[0].fields.begin() + own, rows[0].fields.end()),
              (std::vector<std::string>{"Cooling water", "P-101 rev B", ""}));
    EXPECT_EQ(std::vector<std::string>(rows[1].fields.begin() + own, rows[1].fields.end()),
              (std::vector<std::string>{"Return", "P-102", "n,1"}));
    std::string error;
    std::unique_ptr<batch::JobSource> jobs = batch::index_jobs(dir.file("index.csv"), dir.file("out"), no_pdf(), error);
    ASSERT_TRUE(jobs) << error;
    std::vector<std::string> header = batch::csv_header();
    for (const char* name : {"Service", "P&ID", "notes"}) header.emplace_back(name);
    EXPECT_EQ(jobs->header(), header);
    EXPECT_EQ(jobs->failed_row(0, "ended").fields.back(), "");
    EXPECT_EQ(jobs->failed_row(0, "ended").fields[own], "Cooling water");
}

// Every row out carries its inputs: a skipped row the cells of the file that
// exists, a failed row its cells as read. Fed back with --force, the skipped
// row writes the application it describes, the failed row fails the same way.
TEST_F(IndexTest, RowsOutGoBackInWithoutReplacingAnApplication) {
    std::vector<batch::Row> done = run(index_text({liquid()}));
    ASSERT_EQ(cell(done[0], "status"), "done") << cell(done[0], "error");
    // The same tag with other values: skipped, and the row is the file's.
    std::vector<batch::Row> again = run(index_text({with(liquid(), "flow_max", "500000")}));
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(cell(again[0], "status"), "skipped");
    EXPECT_EQ(cell(again[0], "error"), "FT-101.app exists (--force replaces it)");
    for (const char* c : {"model", "pipe_size", "id", "flow_max", "dp_unit", "max_allowable_flow"})
        EXPECT_EQ(cell(again[0], c), cell(done[0], c)) << c;

    std::vector<batch::Row> failed = run(index_text({with(with(liquid(), "tag", "FT-9"), "flow_max", "x")}));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(cell(failed[0], "status"), "failed");
    for (const char* c : {"model", "pipe_size", "schedule", "flow_max", "flow_nom", "temp_unit"})
        EXPECT_EQ(cell(failed[0], c), liquid_cell(with(liquid(), "flow_max", "x"), c)) << c;

    std::string out = batch::csv_record(batch::csv_header()) + batch::csv_record(again[0].fields) +
                      batch::csv_record(failed[0].fields);
    batch::Options force = no_pdf();
    force.force = true;
    std::vector<batch::Row> back = run(out, nullptr, force);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(cell(back[0], "status"), "done") << cell(back[0], "error");
    EXPECT_EQ(back[0].fields, done[0].fields); // the same application, sized the same
    EXPECT_EQ(cell(back[1], "error"), "row 3, column flow_max: \"x\" is not a number");
    EXPECT_FALSE(std::filesystem::exists(dir.file("out/FT-9.app")));
}

// The program: the rows on standard output, the failure in the exit status,
// the files beside the index when no directory is given.
TEST_F(IndexTest, TheProgramSizesTheIndexBesideIt) {
    const std::string path = dir.file("plant.csv");
    csv_test::put_text_file(path, index_text({liquid(), with(with(liquid(), "tag", "FT-9"), "flow_max", "x"),
                                              with(liquid(), "tag", "ft-101")}));
    const std::string command = std::string(QTX_BATCH_BINARY) + " --from '" + path + "' 2>/dev/null";
    int status = -1;
    const std::string out = csv_test::command_output(command, &status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    std::vector<std::vector<std::string>> records = csv_test::records_of(out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], batch::csv_header());
    EXPECT_EQ(records[1][0], dir.file("FT-101.app"));
    EXPECT_EQ(records[1][records[1].size() - 2], "done");
    EXPECT_EQ(records[2].back(), "row 3, column flow_max: \"x\" is not a number");
    // The row naming a file again fails on its own; the first keeps its file.
    EXPECT_EQ(records[3].back(), "row 4, column file: ft-101.app is also the file of row 2");
    std::vector<std::string> names = dir_names(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FT-101.app", "FT-101.pdf", "plant.csv"}));
}

// The README's example, as a new user runs it: three sheets and three rows done.
TEST_F(IndexTest, TheReadmeExampleGivesThreeSheets) {
    const std::string path = dir.file("plant.csv");
    csv_test::put_text_file(path, csv_test::readme_index());
    std::vector<batch::Row> rows = csv_test::run_index(path, dir.file("sheets"), batch::Options{});
    ASSERT_EQ(rows.size(), 3u);
    for (const batch::Row& row : rows) EXPECT_EQ(cell(row, "status"), "done") << cell(row, "error");
    EXPECT_EQ(cell(rows[0], "fluid"), "Liquid");
    EXPECT_EQ(cell(rows[1], "fluid"), "Gas");
    EXPECT_EQ(cell(rows[2], "fluid"), "Steam");
    // Every unit and kind the calculation used, in the row, the file and on the sheet.
    for (const batch::Row& row : rows) {
        EXPECT_EQ(cell(row, "dp_unit"), "in H2O");
        EXPECT_EQ(cell(row, "pres_unit"), "PSI");
        EXPECT_EQ(cell(row, "pres_kind"), "Gauge");
        EXPECT_EQ(cell(row, "temp_unit"), "°F");
    }
    const std::string sheet(report_buffer, sizeof report_buffer);
    EXPECT_NE(sheet.find("in H2O)"), std::string::npos) << "the DP unit of the limits";
    reset_program();
    ASSERT_EQ(app_file_read(dir.file("sheets/FT-101.app").c_str()), 1);
    EXPECT_STREQ(FC_EDITBASE[fc::DPUnit].data, "in H2O");
    std::vector<std::string> names = dir_names(dir.file("sheets"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FT-101.app", "FT-101.pdf", "FT-102.app", "FT-102.pdf",
                                               "FT-103.app", "FT-103.pdf"}));
}

// Columns left out take the defaults of qtx.dfl in the current directory, as
// File > New does: here Metric units, with their base conditions and units.
TEST_F(IndexTest, ColumnsLeftOutTakeTheDefaultsFile) {
    // Entry 1 is the second of each list, Metric, for the pipe units and the base units.
    units_table[1].sel = units_table[2].sel = 1;
    apply_units(false);
    ASSERT_EQ(defaults_write(), 1); // qtx.dfl of the current directory
    reset_program();
    // EXACT has no look-up, so the ID is given. The row has no flow or pressure, which is why the
    // units are checked and the status is not.
    Cells few = {{"tag", "FT-7"}, {"model", "QA01-10-H-T2"}, {"schedule", "EXACT"}, {"id", "202.7"}};
    std::vector<batch::Row> rows = run(index_text({few}));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], "pipe_units"), "Metric");
    EXPECT_EQ(cell(rows[0], "base_units"), "Metric");
    EXPECT_EQ(cell(rows[0], "base_temp"), "15.6");
    EXPECT_EQ(cell(rows[0], "base_temp_unit"), "°C");
    EXPECT_EQ(cell(rows[0], "flow_unit"), "kg/hr");
    // The same row now comes out in US units, which shows that Metric came from the file and was
    // not left in the tables by the run before. The new tag keeps clear of any FT-7.app.
    std::remove(kDefaultsFileName);
    rows = run(index_text({with(few, "tag", "FT-8")}));
    EXPECT_EQ(cell(rows[0], "base_units"), "US");
    EXPECT_EQ(cell(rows[0], "flow_unit"), "lbm/hr");
}

// An empty ID that the look-up cannot fill gives the look-up's own words.
TEST_F(IndexTest, AnEmptyIdGivesTheLookUpsMessage) {
    struct Case {
        const char *units, *schedule, *size, *error;
    } cases[] = {
        {"US", "SCH 40", "26", "Enter exact ID and wall..."},
        {"US", "EXACT", "6", "Enter exact ID and wall..."},
        {"Metric", "DIN", "150", "DIN look-up table not implemented, Enter exact ID."},
        {"Metric", "JIS", "150", "JIS look-up table not implemented, Enter exact ID."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.schedule);
        // liquid() has no id column, so the ID is empty in all the cases. Their rows fail and
        // write no file, so nothing has to be removed between them.
        Cells row = with(with(with(liquid(), "pipe_units", c.units), "schedule", c.schedule), "pipe_size", c.size);
        std::vector<batch::Row> rows = run(index_text({row}));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(cell(rows[0], "error"), std::string("row 2, column id: ") + c.error);
    }
}

// The directory of --dir is made with the directories it needs; one that
// cannot be made is named in the error with the reason.
TEST_F(IndexTest, TheDirectoryIsMadeWithItsParents) {
    const std::string path = dir.file("index.csv");
    csv_test::put_text_file(path, index_text({liquid()}));
    std::string error;
    // None of the three levels exists yet, and the middle one has a blank in its name.
    std::vector<batch::Row> rows = csv_test::run_index(path, dir.file("2026/unit 3/sheets"), no_pdf(), &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], "status"), "done") << cell(rows[0], "error");
    EXPECT_EQ(dir_names(dir.file("2026/unit 3/sheets")), std::vector<std::string>{"FT-101.app"});

    // A plain file in the place of a parent directory makes the creation fail for a user of any
    // rights, which a write-protected directory would not do for root.
    csv_test::put_text_file(dir.file("plain"), "a file");
    rows = csv_test::run_index(path, dir.file("plain/sheets"), no_pdf(), &error);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(error, "cannot make the directory " + dir.file("plain/sheets") + ": Not a directory");
}

namespace {

// An index of n liquid lines, FT-000000 on, the flow of line i 400000 + i
// (first + i for the tags' numbers).
std::string numbered_index(int n, const char* prefix = "FT-", int flow = 400000) {
    std::vector<Cells> rows;
    for (int i = 0; i < n; ++i) {
        char tag[32];
        std::snprintf(tag, sizeof tag, "%s%06d", prefix, i);
        rows.push_back(with(with(liquid(), "tag", tag), "flow_max", std::to_string(flow + i)));
    }
    return index_text(rows);
}

// A command line through the shell in dir, $B the batch program; while it
// runs, during() is called once the first rows have come.
template <typename During>
Ran batch_run(const std::string& dir, const std::string& command, During during) {
    const std::string err = dir + "/stderr.txt";
    std::FILE* p = popen(("cd '" + dir + "' && B='" + QTX_BATCH_BINARY + "' && { " + command + "; } 2>'" +
                          err + "'").c_str(), "r");
    Ran r;
    if (!p) return r;
    char chunk[4096];
    bool called = false;
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;) {
        r.out.append(chunk, n);
        if (!called && std::count(r.out.begin(), r.out.end(), '\n') >= 3) {
            during();
            called = true;
        }
    }
    r.status = pclose(p);
    std::FILE* e = std::fopen(err.c_str(), "rb");
    if (e) {
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, e)) > 0;) r.err.append(chunk, n);
        std::fclose(e);
    }
    std::remove(err.c_str());
    return r;
}


} // namespace

// A spreadsheet saves the index again while the run goes (a new file renamed
// over it): the run goes on from the index as it was, every row's file named
// and filled from its own line.
TEST_F(IndexTest, AnIndexSavedAgainDuringTheRunIsReadAsItWas) {
    const int n = 3000;
    csv_test::put_text_file(dir.file("plant.csv"), numbered_index(n));
    Ran r = batch_run(dir.path(), "$B --no-pdf -j 4 --from plant.csv --dir out", [&] {
        csv_test::put_text_file(dir.file("plant.tmp"), numbered_index(n, "NEW-", 100000));
        std::rename(dir.file("plant.tmp").c_str(), dir.file("plant.csv").c_str());
    });
    EXPECT_EQ(exit_status(r.status), 0) << r.err;
    std::vector<std::vector<std::string>> records = csv_test::records_of(r.out);
    ASSERT_EQ(records.size(), static_cast<std::size_t>(n + 1)) << r.err;
    const auto flow = static_cast<std::size_t>(app_column_index("flow_max"));
    for (int i = 0; i < n; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "out/FT-%06d.app", i);
        ASSERT_EQ(records[i + 1][0], name);
        ASSERT_EQ(std::stod(records[i + 1][flow]), 400000 + i) << name;
    }
    EXPECT_EQ(dir_names(dir.file("out")).size(), static_cast<std::size_t>(n));
}

// The index written again in place (the same file, new bytes): the run stops
// and says why, the rows done kept.
TEST_F(IndexTest, AnIndexChangedInPlaceStopsTheRun) {
    const int n = 3000;
    csv_test::put_text_file(dir.file("plant.csv"), numbered_index(n));
    Ran r = batch_run(dir.path(), "$B --no-pdf -j 4 --from plant.csv --dir out",
                      [&] { csv_test::put_text_file(dir.file("plant.csv"), numbered_index(n, "NEW-", 100000)); });
    EXPECT_EQ(exit_status(r.status), 1) << r.err;
    std::vector<std::vector<std::string>> records = csv_test::records_of(r.out);
    ASSERT_GT(records.size(), 1u);
    ASSERT_LT(records.size(), static_cast<std::size_t>(n + 1));
    EXPECT_EQ(r.err, "qtx-batch: " + std::to_string(n + 1 - records.size()) + " of " + std::to_string(n) +
                         " files not done (plant.csv changed during the run)\n");
    // Rows done after the first one not done follow it: in order, each from its own line.
    const auto flow = static_cast<std::size_t>(app_column_index("flow_max"));
    int last = -1;
    for (std::size_t i = 1; i < records.size(); ++i) {
        int number = -1;
        ASSERT_EQ(std::sscanf(records[i][0].c_str(), "out/FT-%d.app", &number), 1) << records[i][0];
        EXPECT_GT(number, last);
        EXPECT_EQ(std::stod(records[i][flow]), 400000 + number) << records[i][0];
        last = number;
    }
}

// "--from -" reads the index from standard input, a pipe; so does a FIFO named
// as the index. The files go to --dir, else the current directory.
TEST_F(IndexTest, AnIndexFromAPipe) {
    csv_test::put_text_file(dir.file("plant.txt"), numbered_index(3));
    const std::vector<std::string> written{"FT-000000.app", "FT-000001.app", "FT-000002.app"};
    Ran here = batch_run(dir.path(), "$B --no-pdf --from - < plant.txt", [] {});
    EXPECT_EQ(exit_status(here.status), 0) << here.err;
    EXPECT_EQ(csv_test::records_of(here.out).size(), 4u) << here.err;
    std::vector<std::string> names = dir_names(dir.path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FT-000000.app", "FT-000001.app", "FT-000002.app", "plant.txt"}));

    Ran piped = batch_run(dir.path(), "cat plant.txt | $B --no-pdf --dir piped --from -", [] {});
    EXPECT_EQ(exit_status(piped.status), 0) << piped.err;
    EXPECT_EQ(dir_names(dir.file("piped")).size(), 3u);

    ASSERT_EQ(::mkfifo(dir.file("fifo.csv").c_str(), 0600), 0);
    Ran fifo = batch_run(dir.path(), "$B --no-pdf --dir fifo --from fifo.csv & cat plant.txt > fifo.csv; wait $!",
                         [] {});
    EXPECT_EQ(exit_status(fifo.status), 0) << fifo.err;
    names = dir_names(dir.file("fifo"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, written);
}

// A link named like a row's sheet that leads to another row's application
// file (not made yet): the sheet may not go into it, and neither row runs.
TEST_F(IndexTest, ALinkNamedLikeASheetIsCheckedAsTheFileItLeadsTo) {
    csv_test::put_text_file(dir.file("plant.csv"), numbered_index(3));
    ASSERT_EQ(::mkdir(dir.file("out").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("FT-000002.app", dir.file("out/FT-000000.pdf").c_str()), 0);
    Ran r = batch_run(dir.path(), "$B --from plant.csv --dir out", [] {});
    EXPECT_EQ(exit_status(r.status), 1) << r.err;
    std::vector<std::vector<std::string>> records = csv_test::records_of(r.out);
    ASSERT_EQ(records.size(), 4u) << r.err;
    EXPECT_EQ(records[1].back(), "output out/FT-000000.pdf is also the output of out/FT-000002.app");
    EXPECT_EQ(records[2][records[2].size() - 2], "done");
    EXPECT_EQ(records[3].back(), "output out/FT-000002.app is also the output of out/FT-000000.app");
    std::vector<std::string> names = dir_names(dir.file("out"));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FT-000000.pdf", "FT-000001.app", "FT-000001.pdf"}));
}

// A row's application file, sheet and print file are there together or not at
// all: a print file that cannot be written takes the sheet with it, an
// application file left alone by an older run is made again with its sheet,
// and only a row with all its outputs is skipped.
TEST_F(IndexTest, ARowLeavesAllItsOutputsOrNone) {
    batch::Options options;
    options.lst = true;
    const std::string out = dir.file("out");
    std::filesystem::create_directories(out + "/FT-101.lst");
    std::vector<batch::Row> rows = run(index_text({liquid()}), nullptr, options);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(cell(rows[0], "status"), "failed");
    EXPECT_EQ(cell(rows[0], "error"), "row 2: FT-101.lst: Is a directory");
    EXPECT_EQ(dir_names(out), std::vector<std::string>{"FT-101.lst"});

    std::filesystem::remove(out + "/FT-101.lst");
    put_file(out + "/FT-101.app", bytes_of({1, 2, 3}));
    rows = run(index_text({liquid()}), nullptr, options);
    EXPECT_EQ(cell(rows[0], "status"), "done") << cell(rows[0], "error");
    std::vector<std::string> names = dir_names(out);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"FT-101.app", "FT-101.lst", "FT-101.pdf"}));
    EXPECT_GE(file_bytes(out + "/FT-101.app").size(), kAppFileSize);

    rows = run(index_text({liquid()}), nullptr, options);
    EXPECT_EQ(cell(rows[0], "status"), "skipped");
    EXPECT_EQ(cell(rows[0], "error"), "FT-101.app, FT-101.pdf and FT-101.lst exist (--force replaces them)");
}

// A file system that takes no more: the error names the row, the file and the
// system's reason, and a sheet written before the application file failed is
// gone again.
TEST_F(IndexTest, AWriteErrorNamesItsRowAndLeavesNothing) {
    const std::string out = dir.file("out");
    std::vector<batch::Row> rows = run(index_text({liquid()}), nullptr, batch::Options{});
    ASSERT_EQ(cell(rows[0], "status"), "done") << cell(rows[0], "error");
    const std::size_t pdf_size = file_bytes(out + "/FT-101.pdf").size();
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    {
        // Room for the sheet's pages and not one more.
        const std::string size = std::to_string((pdf_size + 4095) / 4096 * 4) + "k";
        ScopedTmpfs fs(out, size.c_str());
        if (!fs.mounted()) GTEST_SKIP() << "no file system can be mounted here";
        rows = run(index_text({liquid()}), nullptr, batch::Options{});
        EXPECT_EQ(cell(rows[0], "status"), "failed");
        EXPECT_EQ(cell(rows[0], "error"), "row 2: FT-101.app: No space left on device");
        EXPECT_EQ(dir_names(out), std::vector<std::string>{});
    }
    {
        ScopedTmpfs fs(out, "1m");
        ASSERT_TRUE(fs.remount_read_only());
        rows = run(index_text({liquid(), with(liquid(), "tag", "FT-7")}));
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(cell(rows[0], "error"), "row 2: FT-101.app: Read-only file system");
        EXPECT_EQ(cell(rows[1], "error"), "row 3: FT-7.app: Read-only file system");
    }
}

// A row whose flow calculation gives no result is an error that names its
// row, and nothing is written for it; the row after it is done.
TEST_F(IndexTest, ARowWithoutFlowResultsIsAnError) {
    struct Case {
        const char *column, *value, *error;
    } cases[] = {
        {"model", "", "row 2: no flow constant: no sensor model"},
        {"id", "0", "row 2: ID needs to be non-zero."},
        {"density_max", "0", ""}, // the nominal and minimum columns still have results
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.value);
        std::filesystem::remove_all(dir.file("out"));
        // A viscosity given: F4 has none for a density of 0.
        Cells bad = with(with(with(liquid(), c.column, c.value), "tag", "BAD"), "viscosity_max", "1.1");
        std::vector<batch::Row> rows =
            run(index_text({bad, with(liquid(), "viscosity_max", "")}), nullptr, batch::Options{});
        ASSERT_EQ(rows.size(), 2u);
        const bool error = c.error[0] != '\0';
        EXPECT_EQ(cell(rows[0], "status"), error ? "error" : "done");
        EXPECT_EQ(rows[0].failed, error);
        EXPECT_EQ(cell(rows[0], "error"), c.error);
        EXPECT_EQ(cell(rows[1], "status"), "done") << cell(rows[1], "error");
        std::vector<std::string> names = dir_names(dir.file("out"));
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = {"FT-101.app", "FT-101.pdf"};
        if (!error) expected = {"BAD.app", "BAD.pdf", "FT-101.app", "FT-101.pdf"};
        EXPECT_EQ(names, expected);
    }
}

// A cell of any length is quoted in its row's error by its first 80
// characters and "…", cut on a character's boundary.
TEST_F(IndexTest, AnErrorQuotesAtMost80CharactersOfACell) {
    const std::string digits(100000, '9'), name = "\xE6\xB0\xB4" + std::string(100000, 'a'); // 水aaa…
    struct Case {
        const char* column;
        std::string value, error;
    } cases[] = {
        {"flow_max", digits, "row 2, column flow_max: \"" + digits.substr(0, 80) + "\xE2\x80\xA6\" is out of range"},
        {"customer", std::string(100000, 'C'),
         "row 2, column customer: \"" + std::string(80, 'C') + "\xE2\x80\xA6\" is longer than 25 characters"},
        {"fluid_name", name,
         "row 2, column fluid_name: \"" + name.substr(0, 3 + 79) + "\xE2\x80\xA6\" holds a character the program cannot show"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        std::vector<batch::Row> rows = run(index_text({with(liquid(), c.column, c.value)}));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(cell(rows[0], "status"), "failed");
        EXPECT_EQ(cell(rows[0], "error"), c.error);
    }
}
