/*
 * Runs pipe_lookup on table sizes and checks its return value together with the texts it leaves in
 * the ID and Wall fields. A marker text goes into the checked fields first, so a failed lookup
 * must leave "old" behind.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "entry/pipe_lookup.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "tests/support.h"

using namespace platform::keys;

class PipeLookupTest : public ProgramTest {};

TEST_F(PipeLookupTest, UsTables) {
    // In the rows that succeed, the ID plus twice the wall is the outside diameter: 11.938 + 2 *
    // 0.406 and 12.000 + 2 * 0.375 both give 12.750.
    struct Case {
        const char* size;
        const char* schedule;
        int result;
        const char* id;
        const char* wall;
    } cases[] = {
        {"10", "SCH 40", 1, "10.020", "0.3650"},  // below 12 in: standard wall
        {"12", "SCH 40", 1, "11.938", "0.4060"},  // from 12 in: schedule 40
        {"12", "SCH STD", 1, "12.000", "0.3750"},
        {"34", "SCH STD", 1, "33.250", "0.3750"},
        {"2.50", "SCH 80", 1, "2.3230", "0.2760"},
        {"2.4", "SCH 80", 0, "old", "old"},
        {"26", "SCH 40", 0, "old", "old"},         // no schedule 40 row
        {"26", "SCH 80", 0, "old", "old"},
        {"6", "EXACT", 0, "old", "old"},
        {"6", "DUCT", 0, "old", "old"},
    };
    for (const Case& c : cases) {
        // Reset for each case, or a failing row would find the numbers of the row before it.
        std::strcpy(FC_EDITBASE[fc::ID].data, "old");
        std::strcpy(FC_EDITBASE[fc::Wall].data, "old");
        EXPECT_EQ(pipe_lookup(c.size, c.schedule), c.result) << c.size << " " << c.schedule;
        EXPECT_STREQ(FC_EDITBASE[fc::ID].data, c.id) << c.size << " " << c.schedule;
        EXPECT_STREQ(FC_EDITBASE[fc::Wall].data, c.wall) << c.size << " " << c.schedule;
    }
}

TEST_F(PipeLookupTest, MetricSchedulesHaveNoTables) {
    pipe_units = 1;
    std::strcpy(FC_EDITBASE[fc::ID].data, "old");
    // Queued before the call, because the message waits for a key; the frame kept with that key is
    // the one searched.
    io.keys({Enter});
    EXPECT_EQ(pipe_lookup("150", "JIS"), 0);
    EXPECT_NE(platform::frame_row(io.key_frames().back(), 11)
                  .find(" JIS look-up table not implemented, Enter exact ID. "),
              std::string::npos);
    io.keys({Enter});
    EXPECT_EQ(pipe_lookup("150", "DIN"), 0);
    EXPECT_NE(platform::frame_row(io.key_frames().back(), 11).find(" DIN look-up table"), std::string::npos);
    EXPECT_EQ(pipe_lookup("6", "SCH 40"), 0); // a US schedule left in a Metric field
    EXPECT_STREQ(FC_EDITBASE[fc::ID].data, "old");
}
