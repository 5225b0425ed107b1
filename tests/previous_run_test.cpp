// The earlier run's rows matched with a run's: the same path before the same
// name, each earlier row once, by tag for rows that name no file; numbers by
// value, done and skipped alike (and a skipped row's reason no change).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch/previous_run.h"
#include "tests/csv_support.h"
#include "tests/store_support.h"

namespace {

struct Case {
    std::vector<std::string> row; // file, tag, flow_max, status
    std::string changed;
};

TEST(PreviousRun, MatchesThePathThenTheNameThenTheTagEachEarlierRowOnce) {
    TempDir dir;
    csv_test::put_text_file(dir.file("old.csv"),
                            "file,tag,flow_max,status,error\r\n"
                            "a/FT-1.app,FT-1,100,done,\r\n"
                            "b/FT-1.app,FT-1,200,done,\r\n"
                            "./FT-2.app,FT-2,300.0,skipped,FT-2.app exists (--force replaces it)\r\n"
                            ",FT-3,400,done,\r\n"
                            "file,tag,flow_max,status,error\r\n" // runs joined end to end
                            ",FT-3,500,done,\r\n"
                            ",FT-4,600,done,\r\n");
    batch::PreviousRun previous;
    std::string error;
    ASSERT_TRUE(previous.open(dir.file("old.csv"), error)) << error;
    previous.match({"file", "tag", "flow_max", "status", "error", "changed"}, true);
    const Case cases[] = {
        {{"b/FT-1.app", "FT-1", "200", "done", ""}, ""},    // its own path, not the first of its name
        {{"c/FT-1.app", "FT-1", "100", "skipped", "c/FT-1.app exists (--force replaces it)"}, ""}, // the name left
        {{"d/FT-1.app", "FT-1", "100", "done", ""}, "new"}, // none left
        {{"FT-2.APP", "FT-2", "300", "done", ""}, ""},      // "./", ".app" and its case aside; by value
        {{"x/FT-3.app", "FT-3", "400", "failed", "File not found."}, "status; error"}, // by tag, the first
        {{"y/FT-3.app", "FT-3", "501", "done", ""}, "flow_max"},                  // the second
        {{"", " FT-9 ", "1", "done", ""}, "new"},
    };
    for (const Case& c : cases) EXPECT_EQ(previous.compare(c.row), c.changed) << c.row[0] << " " << c.row[1];
    const ReviewChanges changes = previous.changes();
    EXPECT_EQ(changes.matched, 5u);
    ASSERT_EQ(changes.removed.size(), 1u);
    EXPECT_EQ(changes.removed[0].tag, "FT-4");
    ASSERT_EQ(changes.added.size(), 2u);
    ASSERT_EQ(changes.rows.size(), 2u);
    EXPECT_EQ(changes.rows[0].cells[0].column, "status");
    EXPECT_EQ(changes.rows[0].cells[1].after, "File not found.");
    EXPECT_TRUE(changes.rows[0].only_results());
    EXPECT_EQ(changes.rows[1].cells[0].before, "500");
    EXPECT_EQ(changes.rows[1].cells[0].after, "501");
    // The two FT-3 rows told apart by their files.
    const std::vector<std::string> lines = change_lines(changes, 160);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FT-3 (x/FT-3.app): status done \x1A failed  (result)"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "FT-3 (y/FT-3.app): flow_max 500 \x1A 501"), lines.end());
    EXPECT_TRUE(changes.only_previous.empty());
    EXPECT_TRUE(changes.only_run.empty());
}

} // namespace
