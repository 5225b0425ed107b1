// qtx-batch --compare: a revision of an index sized against the CSV of the
// run before it, each row's changed cell and the review's section of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/csv_support.h"
#include "tests/shell_support.h"
#include "tests/store_support.h"

namespace {

const std::string kHead =
    "tag,P&ID,customer,model,pipe_size,schedule,fluid,fluid_name,goal,flow_unit,flow_max,flow_nom,flow_min,"
    "pres_unit,pres_kind,pres_max,pres_nom,pres_min,temp_unit,temp_max,temp_nom,temp_min,density_unit,"
    "density_max,density_nom,density_min\n";

std::string water(const std::string& tag, const std::string& pid, const std::string& customer,
                  const std::string& flow_max) {
    return tag + "," + pid + "," + customer + ",QA01-05-H-T1,6,SCH 40,Liquid,Water,DP from Mass flow,lbm/hr," +
           flow_max + ",200000,150000,PSI,Gauge,100,100,100,\u00b0F,60,60,60,lbm/ft^3,62.3,62.3,62.3\n";
}

// A command in dir, its exit status in place of the wait status.
Ran run(const TempDir& dir, const std::string& args) {
    Ran r = shell(dir.path(), args);
    r.status = exit_status(r.status);
    return r;
}

const std::string kBatch = QTX_BATCH_BINARY;

// The changed cell of each row, by tag.
std::map<std::string, std::string> changed_cells(const std::string& csv) {
    const auto records = csv_test::records_of(csv);
    std::map<std::string, std::string> out;
    if (records.empty()) return out;
    const auto& h = records[0];
    const auto tag = std::find(h.begin(), h.end(), "tag") - h.begin();
    const auto changed = std::find(h.begin(), h.end(), "changed") - h.begin();
    EXPECT_EQ(std::count(h.begin(), h.end(), "changed"), 1);
    for (std::size_t i = 1; i < records.size(); ++i)
        out[records[i].at(static_cast<std::size_t>(tag))] =
            static_cast<std::size_t>(changed) < records[i].size() ? records[i][static_cast<std::size_t>(changed)]
                                                                  : "(none)";
    return out;
}

// The earlier run's CSV with some cells set by hand, and a column of its own.
std::string edited(const std::string& csv, const std::map<std::pair<std::string, std::string>, std::string>& cells) {
    auto records = csv_test::records_of(csv);
    const auto& h = records[0];
    const auto tag = static_cast<std::size_t>(std::find(h.begin(), h.end(), "tag") - h.begin());
    for (std::size_t i = 1; i < records.size(); ++i)
        for (const auto& [where, value] : cells)
            if (records[i][tag] == where.first)
                records[i][static_cast<std::size_t>(std::find(h.begin(), h.end(), where.second) - h.begin())] = value;
    std::string out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].push_back(i == 0 ? "note" : "n");
        out += csv_record(records[i]);
    }
    return out;
}

class BatchCompare : public ::testing::Test {
protected:
    TempDir dir;
    std::string first; // the first run's CSV, as it wrote it

    void SetUp() override {
        csv_test::put_text_file(dir.file("plant.csv"), kHead + water("FT-1", "P-1", "ACME", "400000") +
                                                           water("FT-2", "P-1", "ACME", "300000") +
                                                           water("FT-3", "P-2", "ACME", "350000") +
                                                           water("FT-4", "P-2", "ACME", "320000"));
        const Ran r = run(dir, kBatch + " --from plant.csv --no-pdf");
        ASSERT_EQ(r.status, 0) << r.err;
        first = r.out;
    }
};

// Revision B of the index sized into a directory of its own: FT-1's P&ID
// (a column of the index's own) and FT-2's customer changed, FT-4 gone, FT-5
// new; the earlier CSV has FT-3's DP set by hand (as a different qtx.dfl
// would), a number written another way, a skipped row and a column of its
// own. Exactly those changes come out.
TEST_F(BatchCompare, NamesExactlyTheCellsThatChangedAndTheRowsAddedAndRemoved) {
    csv_test::put_text_file(dir.file("before.csv"),
                            edited(first, {{{"FT-3", "dp_max"}, "99.9"},
                                           {{"FT-1", "flow_nom"}, "200000.000"},
                                           {{"FT-2", "status"}, "skipped"}}));
    csv_test::put_text_file(dir.file("plant.csv"), kHead + water("FT-1", "P-9", "ACME", "400000") +
                                                       water("FT-2", "P-1", "ACME Ltd", "300000") +
                                                       water("FT-3", "P-2", "ACME", "350000") +
                                                       water("FT-5", "P-2", "ACME", "330000"));
    const Ran r = run(dir, kBatch + " --from plant.csv --dir revB --no-pdf --compare before.csv --review review.pdf");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("qtx-batch"), std::string::npos) << r.err; // nothing of its own to say
    const std::map<std::string, std::string> want{
        {"FT-1", "P&ID"}, {"FT-2", "customer"}, {"FT-3", "dp_max"}, {"FT-5", "new"}};
    EXPECT_EQ(changed_cells(r.out), want);
    EXPECT_TRUE(csv_test::records_of(r.out)[0].back() == "changed");

    std::string text = csv_test::command_output("pdftotext -layout '" + dir.file("review.pdf") + "' -");
    text = std::regex_replace(text, std::regex("[ ]+"), " ");
    const std::size_t at = text.find("Changes since before.csv");
    ASSERT_NE(at, std::string::npos) << text;
    std::vector<std::string> lines;
    for (std::size_t from = text.find('\n', at) + 1, to; (to = text.find('\n', from)) != std::string::npos; from = to + 1)
        if (to > from && text.substr(from, to - from) != "\f") lines.push_back(text.substr(from, to - from));
    const std::vector<std::string> expected{
        "Compared with before.csv: 3 rows matched, 3 changed (1 only in results), 1 added, 1 removed",
        "Columns only in before.csv: note",
        "Added: FT-5 (revB/FT-5.app)",
        "Removed: FT-4 (./FT-4.app)",
        "FT-1: P&ID P-1 \u2192 P-9",
        "FT-2: customer ACME \u2192 ACME Ltd",
        "FT-3: changed only in results",
        "FT-3: dp_max 99.9 \u2192 20.3675 (result)",
    };
    EXPECT_EQ(lines, expected) << text;
    EXPECT_NE(text.find("Page 3 of 3"), std::string::npos);
    // The first page says where to look.
    EXPECT_LT(text.find(expected[0] + " (page 3)"), text.find("Rows by severity")) << text;
}

// The changed column of a run fed back: one column, this run's cells; with
// no comparison its cells are empty, not the earlier run's claims. The
// earlier run may come through a pipe, or be the index itself.
TEST_F(BatchCompare, AChangedColumnFedBackIsThisRunsOwn) {
    csv_test::put_text_file(dir.file("before.csv"), edited(first, {{{"FT-2", "dp_max"}, "1"}}));
    const Ran compared = run(dir, kBatch + " --from plant.csv --dir b --no-pdf --compare before.csv");
    ASSERT_EQ(compared.status, 0) << compared.err;
    EXPECT_EQ(changed_cells(compared.out)["FT-2"], "dp_max");
    csv_test::put_text_file(dir.file("sized.csv"), compared.out);

    const Ran again = run(dir, "cat sized.csv | " + kBatch + " --from sized.csv --dir c --no-pdf --compare /dev/stdin");
    ASSERT_EQ(again.status, 0) << again.err;
    const std::map<std::string, std::string> none{{"FT-1", ""}, {"FT-2", ""}, {"FT-3", ""}, {"FT-4", ""}};
    EXPECT_EQ(changed_cells(again.out), none);

    const Ran plain = run(dir, kBatch + " --from sized.csv --dir d --no-pdf");
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(changed_cells(plain.out), none);

    // The index itself names no files: its rows are matched by tag, its numbers by value.
    const Ran index = run(dir, kBatch + " --from plant.csv --dir f --no-pdf --compare plant.csv");
    ASSERT_EQ(index.status, 0) << index.err;
    EXPECT_EQ(changed_cells(index.out), none);
}

// An earlier run that cannot be compared with ends the run before it starts.
TEST_F(BatchCompare, AnEarlierRunThatCannotBeReadEndsTheRunBeforeItStarts) {
    csv_test::put_text_file(dir.file("near.csv"), "tag,flow_mx\nFT-1,1\n");
    csv_test::put_text_file(dir.file("out.csv"), first);
    for (const auto& [args, why] : std::vector<std::pair<std::string, std::string>>{
             {"--compare out.csv > out.csv", "--compare: out.csv is also the run's CSV (standard output)"},
             {"--compare missing.csv", "--compare: missing.csv: No such file or directory"},
             {"--compare near.csv", "--compare: near.csv: \"flow_mx\" in the header row is not a column; did you mean flow_max?"},
             {"--compare .", "--compare: .: Is a directory"}}) {
        const Ran r = run(dir, kBatch + " --from plant.csv --dir e --no-pdf " + args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err, "qtx-batch: " + why + "\n") << args;
        EXPECT_EQ(r.out, "") << args;
    }
}

} // namespace
