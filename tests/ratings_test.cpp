#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "calc/calc_block.h"
#include "calc/ratings.h"
#include "entry/model_config.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "tests/support.h"

// Expected ratings are read by hand from the flange rating table (degF, psig):
//   degF  100  200  300  400  500  600  650  700  750  800
//   150   275  240  215  195  170  140  125  110   95   80
//   300   720  620  560  515  480  450  445  430  425  415
//   600  1440 1240 1120 1030  955  905  890  865  845  830
// The tolerance of every value is 1e-3 (the user's conditions pass through
// single precision on their way from psia to psig).

namespace {

constexpr float kTol = 1e-3f;

struct Rating {
    int cls;
    float max_temp_user, max_pres_user, ult_temp, ult_temp_pres, ult_pres, ult_pres_temp;
};

::testing::AssertionResult rated(int component, const Rating& want) {
    const rating_rec& r = calc_block.ratings[component];
    const float got[] = {r.max_temp_user, r.max_pres_user, r.ult_temp,
                         r.ult_temp_pres, r.ult_pres,      r.ult_pres_temp};
    const float exp[] = {want.max_temp_user, want.max_pres_user, want.ult_temp,
                         want.ult_temp_pres, want.ult_pres,      want.ult_pres_temp};
    const char* names[] = {"max_temp_user", "max_pres_user", "ult_temp",
                           "ult_temp_pres", "ult_pres",      "ult_pres_temp"};
    std::string report;
    if (r.ansi_class != want.cls)
        report += " class " + std::to_string(r.ansi_class) + " != " + std::to_string(want.cls);
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(got[i] - exp[i]) <= kTol))
            report += std::string(" ") + names[i] + " " + std::to_string(got[i]) +
                      " != " + std::to_string(exp[i]);
    if (report.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "component " << component << ":" << report;
}

} // namespace

class RatingsTest : public ProgramTest {
protected:
    // A model number that needs no pick list, and the user's maximum conditions in
    // the maximum column (the others below 0 degF and 0 psig).
    void run(const char* model, float degF, float psig) {
        std::string canonical = model_config(model);
        EXPECT_EQ(canonical, model);
        std::strcpy(FC_EDITBASE[fc::Model].data, canonical.c_str());
        CalcBlock& cb = calc_block;
        cb.NT = 1;
        cb.NP = 144;
        cb.Tfa[0] = degF + 460;
        cb.Pfa[0] = psig + 14.73f;
        calc_ratings();
        EXPECT_EQ(io.keys_left(), 0u);
    }
    void override_row(int first, const char* cls, const char* t, const char* p1, const char* p2,
                      const char* t2) {
        const char* texts[] = {cls, t, p1, p2, t2};
        for (int i = 0; i < 5; ++i) std::strcpy(tp_override_table[first + i].data, texts[i]);
    }
    void enable_override() {
        tp_override_table[1].sel = 0;
        std::strcpy(tp_override_table[1].data, "Yes");
    }
};

TEST_F(RatingsTest, UserConditionsAreTheLargestOfTheColumnsInDegFAndPsig) {
    CalcBlock& cb = calc_block;
    // Metric: K and kPa absolute. 533.15 K = 959.67 degR = 499.67 degF;
    // 2169.6 kPa x 20.8854 / 144 = 314.6733 psia = 299.9433 psig.
    cb.NT = 1.8f;
    cb.NP = 20.8854f;
    const float Tfa[] = {400.0f, 533.15f, 300.0f};
    const float Pfa[] = {100.0f, 50.0f, 2169.6f};
    for (int i = 0; i < 3; ++i) {
        cb.Tfa[i] = Tfa[i];
        cb.Pfa[i] = Pfa[i];
    }
    calc_ratings();
    for (int k : {kSensorRating, kHeadRating}) {
        EXPECT_NEAR(cb.ratings[k].user_temp, 499.67, 2e-3);
        EXPECT_NEAR(cb.ratings[k].user_pres, 299.9433, 2e-3);
    }
    // Below 0 degF and below the atmosphere both read as 0.
    cb.NT = 1;
    cb.NP = 144;
    for (int i = 0; i < 3; ++i) {
        cb.Tfa[i] = 400;
        cb.Pfa[i] = 10;
    }
    calc_ratings();
    EXPECT_EQ(cb.ratings[kSensorRating].user_temp, 0);
    EXPECT_EQ(cb.ratings[kSensorRating].user_pres, 0);
}

TEST_F(RatingsTest, SensorClassOfEveryModelAndTheAccessValve) {
    struct Row {
        const char* model;
        int sensor, head, valve;
        float valve_ult_temp; // 0: no valve
    } rows[] = {
        {"QA01-05-H-R1", 2, 2, 4, 0},
        {"QA01-10-H-T2", 1, 3, 4, 0},
        {"QA02-05-V-T1", 2, 3, 4, 0},
        {"QA02-10-H-M2", 1, 3, 4, 0},
        {"QA03-10-H-R2", 2, 2, 4, 0},
        {"QA03-15-H-T3", 2, 3, 4, 0},
        {"QH01-05-H-T1-B3B", 2, 3, 3, 400},
        {"QH01-15-H-R3-B8S", 2, 2, 3, 350},
        {"QH01-10-H-T2L-G5C", 2, 3, 2, 800},
        {"QH02-10-H-T2-G5S", 2, 3, 2, 800},
        {"QH02-15-H-T3-B8C", 1, 3, 3, 350},
        {"QH03-10-H-M2L-B5B", 2, 3, 3, 400},
        {"QH03-15-H-R3-G8C", 1, 2, 2, 800},
        {"QH04-05-H-T1-B3CF15", 2, 3, 0, 350},
        {"QH04-10-H-T2-B5SF30", 2, 3, 1, 350},
        {"QH04-10-H-T2-G5CF15", 2, 3, 0, 800},
        {"QH04-15-H-T3-G8SF30", 2, 3, 1, 800},
        {"QH04-15-H-T3-G8CF60", 2, 3, 2, 800},
        {"QF01-05-H-R1-F415C", 0, 2, 4, 0},
        {"QF01-10-H-T2-F615S", 0, 3, 4, 0},
        {"QF01-10-H-T2-F630C", 1, 3, 4, 0},
        {"QF02-15-H-T3-F830S", 1, 3, 4, 0},
        {"QF02-15-H-T3-F860C", 2, 3, 4, 0},
        {"QF02-05-H-T1-F460S", 2, 3, 4, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        reset_program_state();
        run(r.model, 100, 50);
        const CalcBlock& cb = calc_block;
        EXPECT_EQ(cb.ratings[kSensorRating].ansi_class, r.sensor);
        EXPECT_EQ(cb.ratings[kHeadRating].ansi_class, r.head);
        EXPECT_EQ(cb.ratings[kValveRating].ansi_class, r.valve);
        EXPECT_EQ(cb.ratings[kValveRating].ult_temp, r.valve_ult_temp);
        if (r.valve == 4) {
            // No valve: every value 0, the user's conditions too, and no flag.
            const rating_rec& v = cb.ratings[kValveRating];
            EXPECT_EQ(v.user_temp + v.user_pres + v.max_temp_user + v.max_pres_user +
                          v.ult_pres + v.ult_pres_temp + v.ult_temp_pres,
                      0);
        }
        EXPECT_EQ(cb.rating_flags, 0);
    }
}

TEST_F(RatingsTest, ComponentsAtTheirEdgeConditions) {
    struct Row {
        const char* model;
        float degF, psig;
        int component;
        Rating want;
        int flags;
    } rows[] = {
        // Class 300: the 500 degF row; no row rates 300 psig or less, so the
        // search ends on the last row.
        {"QA01-10-H-R2", 500, 300, kSensorRating, {1, 800, 480, 800, 415, 720, 100}, 0},
        // Class 600 head at the same conditions.
        {"QA01-10-H-R2", 500, 300, kHeadRating, {2, 800, 955, 800, 830, 1440, 100}, 0},
        // 780 degF takes the 750 degF row (95); 100 psig is first rated 95 or
        // less at 750 degF.
        {"QF01-10-H-R2-F615C", 780, 100, kSensorRating, {0, 750, 95, 800, 80, 275, 100}, 3},
        {"QF01-10-H-R2-F615C", 780, 60, kSensorRating, {0, 800, 95, 800, 80, 275, 100}, 0},
        // Brass ball valve at 250 degF, 200 psig: 500 - 250, 500 - 200.
        {"QH01-10-H-T2-B5B", 250, 200, kValveRating, {3, 300, 250, 400, 100, 400, 100}, 0},
        {"QH01-10-H-T2-B5B", 90, 450, kValveRating, {3, 100, 400, 400, 100, 400, 100}, 2},
        // Carbon steel ball valve: 350 degF at 50 psig, (1360 - 550) / 3.6 = 225
        // at 550 psig; 1360 - 3.6 x 200 = 640 psig at 200 degF.
        {"QH01-10-H-T2-B5C", 200, 50, kValveRating, {3, 350, 640, 350, 100, 1000, 100}, 0},
        {"QH01-10-H-T2-B5C", 200, 550, kValveRating, {3, 225, 640, 350, 100, 1000, 100}, 0},
        {"QH01-10-H-T2-B5S", 360, 1000, kValveRating, {3, 100, 100, 350, 100, 1000, 100}, 3},
        // A ball valve 150# to 350 degF: no row past 300 degF, and 350 degF at most.
        {"QH04-10-H-T2-B5CF15", 340, 50, kValveRating, {0, 350, 215, 350, 80, 275, 100}, 0},
        // Integral valve head: class 600 up to the 400 degF row; 450 when the
        // 400 row is reached.
        {"QF01-10-H-T2-F660C", 380, 100, kHeadRating, {3, 450, 1030, 450, 940, 1440, 100}, 0},
        {"QF01-10-H-T2-F660C", 100, 1300, kHeadRating, {3, 200, 1440, 450, 940, 1440, 100}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + " " + std::to_string(r.degF) + " degF " +
                     std::to_string(r.psig) + " psig");
        reset_program_state();
        run(r.model, r.degF, r.psig);
        // None of these rows has its ultimate values rewritten by the limiters.
        EXPECT_TRUE(rated(r.component, r.want));
        EXPECT_EQ(calc_block.rating_flags, r.flags);
    }
}

TEST_F(RatingsTest, LimitingComponentsAndTheirUltimateValues) {
    struct Row {
        const char* model;
        float degF, psig;
        int temp_limiter, pres_limiter;
        int component; // the limiter whose record the steps after the choice rewrite
        Rating want;
        int flags;
    } rows[] = {
        // The brass valve limits both: 300 degF at 200 psig, 250 psig at 250 degF.
        {"QH01-10-H-T2-B5B", 250, 200, 2, 2, 2, {3, 300, 250, 400, 100, 400, 100}, 0},
        // Head limits the temperature, a class 300 sensor the pressure: the head's
        // 450 degF is rated at the 500 degF row of class 300, 480 psig.
        {"QA01-10-H-T2", 100, 50, 1, 0, 1, {3, 450, 1440, 450, 480, 1440, 100}, 0},
        // The same with a class 600 sensor, beyond the head's 450 degF: 955 psig.
        {"QF01-10-H-T2-F660C", 460, 100, 1, 0, 1, {3, 450, 1030, 450, 955, 1440, 100}, 1},
        // A class 150 sensor limits the temperature (300 degF at 220 psig) but the
        // head has the lower ultimate temperature: the sensor takes 450 degF,
        // rated 170 psig in class 150 at the 500 degF row.
        {"QF01-10-H-T2-F615C", 100, 220, 0, 0, 0, {0, 300, 275, 450, 170, 275, 100}, 0},
        // Equal 200 degF of sensor and head: the head's 940 psig is greater than
        // the sensor's 830, so the sensor stays; it takes the head's 450 degF.
        // Equal 1440 psig: the head's 100 degF is not greater, so the head limits.
        {"QF01-10-H-T2-F660C", 100, 1300, 0, 1, 0, {2, 200, 1440, 450, 955, 1440, 100}, 0},
        // The steel ball valve limits the pressure (1360 - 3.6 x 300 = 280); the
        // class 300 sensor has the lowest ultimate pressure, 720.
        {"QH02-15-H-T3-B8C", 300, 50, 2, 2, 2, {3, 350, 280, 350, 100, 720, 100}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + " " + std::to_string(r.degF) + " degF " +
                     std::to_string(r.psig) + " psig");
        reset_program_state();
        run(r.model, r.degF, r.psig);
        EXPECT_EQ(calc_block.temp_limiter, r.temp_limiter);
        EXPECT_EQ(calc_block.pres_limiter, r.pres_limiter);
        EXPECT_TRUE(rated(r.component, r.want));
        EXPECT_EQ(calc_block.rating_flags, r.flags);
    }
}

// Overrides: class, max_temp_user, max_pres_user, ult_temp, ult_temp_pres,
// ult_pres, ult_pres_temp of each component as texts.
struct OverrideRow {
    const char* v[3][7];
    int temp_limiter, pres_limiter;
};

TEST_F(RatingsTest, TieRulesBetweenEnteredRatings) {
    const OverrideRow rows[] = {
        // Equal temperatures: the head's ultimate-temperature pressure is not
        // greater than the sensor's, so it takes over; the valve's is greater
        // than the head's.
        {{{"---", "500", "900", "800", "300", "900", "100"},
          {"---", "500", "900", "800", "300", "900", "100"},
          {"---", "500", "900", "800", "400", "900", "150"}},
         1, 1},
        // The valve is compared with the head (component 1), not with the limiter.
        {{{"---", "500", "900", "800", "300", "900", "100"},
          {"---", "500", "900", "800", "350", "900", "200"},
          {"---", "500", "900", "800", "320", "900", "150"}},
         2, 2},
        // A lower value takes over whatever its tie value; 0 never does.
        {{{"---", "500", "900", "800", "300", "900", "100"},
          {"---", "450", "800", "800", "900", "900", "900"},
          {"---", "0", "0", "800", "0", "900", "0"}},
         1, 1},
    };
    for (const OverrideRow& r : rows) {
        reset_program_state();
        enable_override();
        for (int c = 0; c < 3; ++c) {
            override_row(2 + 5 * c, r.v[c][0], r.v[c][1], "", r.v[c][2], "");
            override_row(17 + 5 * c, r.v[c][0], r.v[c][3], r.v[c][4], r.v[c][5], r.v[c][6]);
        }
        run("QH01-10-H-T2-B5B", 100, 50);
        EXPECT_EQ(calc_block.temp_limiter, r.temp_limiter);
        EXPECT_EQ(calc_block.pres_limiter, r.pres_limiter);
    }
}

TEST_F(RatingsTest, EnteredRatingsReplaceTheComputedOnes) {
    enable_override();
    // The sensor limits both; the head has the lowest ultimate temperature and
    // pressure, which the sensor takes (750 degF at 425 psig, its class 300 at
    // the 750 degF row).
    override_row(2, "300", "650", "", "500", "");
    override_row(17, "300", "800", "415", "900", "100");
    override_row(7, "---", "700", "", "600", "");
    override_row(22, "---", "750", "500", "700", "120");
    override_row(12, "N/A", "0", "", "0", "");
    override_row(27, "N/A", "0", "0", "0", "0");
    run("QA01-10-H-R2", 660, 520);
    EXPECT_TRUE(rated(kSensorRating, {1, 650, 500, 750, 425, 700, 100}));
    EXPECT_TRUE(rated(kHeadRating, {3, 700, 600, 750, 500, 700, 120}));
    EXPECT_EQ(calc_block.temp_limiter, 0);
    EXPECT_EQ(calc_block.pres_limiter, 0);
    // The sensor's 650 degF and 500 psig are exceeded; the "N/A" valve never counts.
    EXPECT_EQ(calc_block.rating_flags, 3);
}

TEST_F(RatingsTest, OverrideWithEmptyFieldsFlagsAnyPositiveCondition) {
    struct Row {
        float degF, psig;
        int flags;
    } rows[] = {{100, 50, 3}, {100, 0, 1}, {0, 50, 2}, {0, 0, 0}};
    for (const Row& r : rows) {
        reset_program_state();
        enable_override();
        run("QH01-10-H-T2-B5B", r.degF, r.psig);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(calc_block.ratings[k].max_temp_user + calc_block.ratings[k].max_pres_user +
                          calc_block.ratings[k].ult_temp + calc_block.ratings[k].ult_pres,
                      0);
        EXPECT_EQ(calc_block.rating_flags, r.flags) << r.degF << " " << r.psig;
    }
}
