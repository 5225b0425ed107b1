/*
 * Checks the structural analysis on the numbers it leaves in calc_block.struct_recs, without the
 * report. Each case resets the program state, loads inputs straight into the calculation block and
 * the model field, runs calc_structural and compares records: 0 is the installed sensor, 1 the
 * hot-tap sensor while it is inserted. Messages show up through io, where a queued Enter closes
 * one and the stored frame proves which it was. The cases cover worked results, support lengths,
 * early stops with their leftovers, and inputs that could produce infinities or NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "calc/calc_block.h"
#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/model_config.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/sensor_config.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

// The inputs of one case in the calculation block's units; see struct_cases.py.
struct Inputs {
    // Rows fill these by position, so a field added or moved here shifts the values in each of
    // them.
    const char* model;
    int fluid, q, dens;
    float D, Deq, t, ND;
    float Tfa, NT, Pfa, NP, Zf, rho, Nrho;
    float K, Yv, Nhw, Nq;
    // Rows in US units keep these defaults, where 519.67 is 60 degF as an absolute temperature (60
    // + 459.67); the metric row gives its own. A rhob of 0 counts as no base density, which one of
    // the abort cases relies on.
    float Tba = 519.67f, NTb = 1, Pba = 14.73f, NPb = 144, Zb = 1, Zbair = 0.9996f, rhob = 0;
};

// model_config sets up the sensor and returns the model text in its standard form; a row must
// already be written that way, or the analysed model would differ from the one named. The text
// also goes into the edit field because the analysis reads the sensor size from there. Only index
// 0 of the arrays is set, so call reset_program_state first to clear what an earlier case left.
void load(const Inputs& in) {
    CalcBlock& cb = calc_block;
    std::string canonical = model_config(in.model);
    EXPECT_EQ(canonical, in.model);
    std::strcpy(FC_EDITBASE[fc::Model].data, canonical.c_str());
    c_env[kEnvFluid] = static_cast<std::uint8_t>(in.fluid);
    c_env[kEnvQ] = static_cast<std::uint8_t>(in.q);
    c_env[kEnvDens] = static_cast<std::uint8_t>(in.dens);
    cb.D = in.D;
    cb.Deq = in.Deq;
    cb.t = in.t;
    cb.ND = in.ND;
    cb.Tfa[0] = in.Tfa;
    cb.NT = in.NT;
    cb.Pfa[0] = in.Pfa;
    cb.NP = in.NP;
    cb.Zf[0] = in.Zf;
    cb.rho[0] = in.rho;
    cb.Nrho = in.Nrho;
    cb.K = in.K;
    cb.Yv[0] = in.Yv;
    cb.Nhw = in.Nhw;
    cb.Nq = in.Nq;
    cb.Tba = in.Tba;
    cb.NTb = in.NTb;
    cb.Pba = in.Pba;
    cb.NPb = in.NPb;
    cb.Zb = in.Zb;
    cb.Zbair = in.Zbair;
    cb.rhob = in.rhob;
}

constexpr float kIn = 0.08333333f; // ft per in
constexpr float kMm = 0.00328084f; // ft per mm

// Fields of struct_rec in order: l, x, y, Vmax, Vr, Qmax, Qr, hmax, hwr, sigma_max,
// sigma_r, Cl, Clr, fn.
using Fields = std::array<double, 14>;

// The order must match both the Fields rows and the names in near(), which pairs the three by
// index.
Fields fields_of(const struct_rec& r) {
    return {r.l,    r.x,  r.y,         r.Vmax,    r.Vr, r.Qmax, r.Qr,
            r.hmax, r.hwr, r.sigma_max, r.sigma_r, r.Cl, r.Clr,  r.fn};
}

::testing::AssertionResult near(const struct_rec& r, const Fields& want, double rel) {
    const char* names[] = {"l",   "x",         "y",       "Vmax", "Vr",  "Qmax", "Qr",
                           "hmax", "hwr", "sigma_max", "sigma_r", "Cl", "Clr", "fn"};
    Fields got = fields_of(r);
    std::string report;
    // The comparison is written as a negated <= so that a NaN, for which every comparison is
    // false, counts as a mismatch. The tolerance scales with the expected value: 2e-5 allows 8.943
    // to be off by about 0.00018, and an expected 0 must be exactly 0. Every field that differs is
    // named, not just the first.
    for (std::size_t i = 0; i < got.size(); ++i)
        if (!(std::fabs(got[i] - want[i]) <= rel * std::fabs(want[i])))
            report += std::string(" ") + names[i] + " " + std::to_string(got[i]) +
                      " != " + std::to_string(want[i]);
    if (report.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report;
}

bool frame_shows(const platform::ScreenMemory& frame, const char* text) {
    // Rows count from 1, and the text is searched row by row, so a message broken over two rows
    // would not be found.
    for (int row = 1; row <= 25; ++row)
        if (platform::frame_row(frame, row).find(text) != std::string::npos) return true;
    return false;
}

} // namespace

class StructuralTest : public ProgramTest {
protected:
    // Entry 1 is the switch, whose selection and text are set together; 2 and 3 hold x and y as
    // text, as a user would have typed them. Call it after reset_program_state, so that the reset
    // can't undo it.
    void enable_dim_override(const char* x, const char* y) {
        dim_override_table[1].sel = 0;
        std::strcpy(dim_override_table[1].data, "Yes");
        std::strcpy(dim_override_table[2].data, x);
        std::strcpy(dim_override_table[3].data, y);
    }
    // Runs the analysis, closing the one message it is expected to show.
    void run_expecting(const char* message) {
        // A null message means the analysis must finish without asking for a key, so none is
        // queued.
        std::size_t first = io.key_frames().size();
        if (message) io.key(Enter);
        calc_structural();
        EXPECT_EQ(io.keys_left(), 0u);
        // Each key read stores one frame, so the count shows that exactly the expected message
        // appeared. ASSERT leaves only this helper when it fails; the calling test goes on with
        // its own checks.
        ASSERT_EQ(io.key_frames().size(), first + (message ? 1 : 0));
        if (message) {
            EXPECT_TRUE(frame_shows(io.key_frames()[first], message)) << message;
        }
    }
};

TEST_F(StructuralTest, RecordsOfWorkedCases) {
    // Expected values from tests/data/struct_cases.py (7 significant digits);
    // relative tolerance 2e-5.
    struct Row {
        const char* name;
        // In each row flow scales with velocity, and for a liquid DP scales with its square. The
        // first row shows it: Vmax / Vr = 31.47 / 83.11 = 0.3787, Qmax / Qr gives the same, and
        // hmax / hwr = 377.5 / 2632.2 = 0.1434, which is 0.3787 squared. This helps to check a new
        // row by hand.
        Inputs in;
        const char* x_override; // set: the dimension override gives x and y
        const char* y_override;
        Fields installed;
        Fields inserting; // all 0: not a hot-tap model
    } rows[] = {
        // l = 2.663 + 0.28 + 6 = 8.943 in; Fa halved for QA01.
        {"QA01-10 liquid",
         {"QA01-10-H-R2", 0, 0, 0, 6.0f, 6.0f, 0.28f, kIn, 559.67f, 1, 0, 144, 1, 62.4f, 1,
          0.7f, 0, 5.1929f, 0.00027778f},
         nullptr, nullptr,
         {8.943, 2.663, 0, 31.47342, 83.10648, 1388216, 3665624, 377.512, 2632.162, 18800,
          66062.49, 5.5, 5.543805, 649.6923},
         {}},
        {"QH01-10 gas",
         {"QH01-10-H-T2-B5B", 1, 2, 2, 7.981f, 7.981f, 0.322f, kIn, 559.67f, 1, 164.73f, 144,
          0.98f, 0.65f, 1, 0.68f, 0.995f, 5.1929f, 0.01666667f},
         nullptr, nullptr,
         {14.921, 6.618, 0, 330.3497, 29.8542, 72963.6, 6593.83, 373.994, 3.03914, 18800,
          159.2195, 5.5, 5.703457, 233.3879},
         {14.921, 6.618, 0, 146.221, 10.64709, 32295.5, 2351.599, 73.27167, 0.3865465, 18800,
          135.1331, 5.5, 7.456313, 83.23459}},
        // 805 degF takes the 800 degF stress; the opposite support adds the wall
        // and 0.563 in: l = 4.875 + 0.375 + 23.25 + 0.375 + 0.563.
        {"QF02-15 hot liquid",
         {"QF02-15-H-T3-F860C", 0, 1, 0, 23.25f, 23.25f, 0.375f, kIn, 1265.0f, 1, 0, 144, 1,
          50.0f, 1, 0.75f, 0, 5.1929f, 0.002228f},
         nullptr, nullptr,
         {29.438, 4.875, 0.563, 16.86779, 36.3267, 22321.11, 48071.05, 75.68642, 351.0376,
          11000, 53117.24, 5.5, 5.726244, 167.1794},
         {}},
        // Cantilever installed; resonance governs the maximum velocity.
        {"QF01-05 S.G. liquid",
         {"QF01-05-H-R1-F430C", 0, 0, 1, 4.026f, 4.026f, 0.237f, kIn, 759.67f, 1, 0, 144, 1,
          1.2f, 62.37f, 0.62f, 0, 5.1929f, 0.00027778f},
         nullptr, nullptr,
         {8.013, 3.75, 0, 9.056474, 9.523236, 215719.6, 226837.6, 47.79101, 52.84417, 14600,
          16143.72, 5.5, 8.770292, 136.0462},
         {}},
        {"QA02-10 override",
         {"QA02-10-H-T2", 1, 0, 4, 10.02f, 10.02f, 0.365f, kIn, 859.67f, 1, 300.0f, 144, 0.95f,
          16.04f, 1, 0.71f, 0.99f, 5.1929f, 1.0f},
         "3.0", "0.25",
         {14, 3, 0.25, 266.4828, 33.91136, 80.12005, 10.19571, 233.8032, 3.748329, 13400,
          223.6292, 5.5, 5.668059, 265.1051},
         {}},
        {"QH04-10 metric gas",
         {"QH04-10-H-T2-G5CF60", 1, 2, 3, 202.7f, 202.7f, 8.18f, kMm, 313.15f, 1.8f, 1101.325f,
          20.8854f, 0.97f, 0.6f, 1, 0.69f, 0.98f, 0.20445f, 0.00980957f, 273.15f, 1.8f,
          101.325f, 20.8854f, 0.998f, 0.9994f, 0},
         nullptr, nullptr,
         {22.98736, 14.685, 0, 287.0942, 12.57833, 99162.64, 4344.568, 6343.352, 11.93279,
          16200, 35.30278, 5.5, 6.243953, 98.33222},
         {22.98736, 14.685, 0, 108.7365, 4.485889, 37557.69, 1549.431, 909.9558, 1.517725,
          16200, 63.43163, 5.5, 12.65339, 35.06884}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reset_program_state();
        load(r.in);
        if (r.x_override) enable_dim_override(r.x_override, r.y_override);
        run_expecting(nullptr);
        EXPECT_TRUE(near(calc_block.struct_recs[0], r.installed, 2e-5));
        // Element 0 is l, which is above 0 for an analysed sensor, so 0 marks a model without
        // insertion. Record 1 must then be zero in every field, with no tolerance, and not just be
        // ignored.
        if (r.inserting[0] != 0) {
            EXPECT_TRUE(near(calc_block.struct_recs[1], r.inserting, 2e-5));
            // The cantilever rings lower than the installed sensor.
            EXPECT_LT(calc_block.struct_recs[1].fn, calc_block.struct_recs[0].fn);
            EXPECT_LT(calc_block.struct_recs[1].Vr, calc_block.struct_recs[0].Vr);
        } else {
            EXPECT_TRUE(near(calc_block.struct_recs[1], {}, 0));
        }
    }
}

namespace {

// The QA01-10 liquid case of the table above.
Inputs liquid() {
    return {"QA01-10-H-R2", 0, 0, 0, 6.0f, 6.0f, 0.28f, kIn, 559.67f, 1, 0, 144, 1, 62.4f, 1,
            0.7f, 0, 5.1929f, 0.00027778f};
}

} // namespace

TEST_F(StructuralTest, SupportLengthsByModelSizeAndValveOrFlange) {
    // From the support length table; y of QF02 and QA02.
    struct Row {
        const char* model;
        float x, y;
    } rows[] = {
        {"QA01-05-H-R1", 2.18f, 0},
        {"QA02-10-H-R2", 2.663f, 0.05f},
        {"QA03-10-H-R2", 2.761f, 0},
        {"QA03-15-H-R3", 3.807f, 0},
        {"QH01-05-H-T1-B3B", 5.179f, 0},
        {"QH01-15-H-T3-B8C", 8.343f, 0},
        {"QH02-10-H-T2-B5S", 7.118f, 0},
        {"QH03-15-H-T3-G8C", 9.343f, 0},
        {"QH03-15-H-T3-G8S", 8.043f, 0},
        {"QH04-05-H-T1-B3SF30", 9.125f, 0},
        {"QH04-10-H-T2-G5SF15", 12.375f, 0},
        {"QH04-15-H-T3-G8SF60", 16.88f, 0},
        {"QF01-05-H-T1-F415S", 3.5f, 0},
        {"QF01-10-H-T2-F630S", 4.25f, 0},
        {"QF02-10-H-T2-F660C", 4.564f, 0.438f},
        {"QF02-15-H-T3-F815C", 4.25f, 0.563f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.model);
        reset_program_state();
        Inputs in = liquid();
        in.model = r.model;
        load(in);
        struct_rec rec{};
        EXPECT_TRUE(support_lengths(rec));
        // Exact comparison works because the table value is passed on without arithmetic. The last
        // letter alone can change it: size 15 of QH03 has 9.343 with G8C but 8.043 with G8S.
        EXPECT_EQ(rec.x, r.x);
        EXPECT_EQ(rec.y, r.y);
        // The dimension override wins for every model.
        enable_dim_override("  1.250", "0.5");
        // The text may start with blanks. The override gives y as well, even to models with a
        // single support, whose y was 0 a moment ago. Both 1.25 and 0.5 are exact in binary, so
        // equality holds.
        EXPECT_TRUE(support_lengths(rec));
        EXPECT_EQ(rec.x, 1.25f);
        EXPECT_EQ(rec.y, 0.5f);
    }
}

TEST_F(StructuralTest, AbortMessagesEndTheAnalysis) {
    struct Row {
        const char* what;
        // Plain function pointers, so the lambdas capture nothing and change the global state
        // directly, after load() has filled it.
        void (*change)();
        const char* message;
        bool limits_kept; // false: the flow limits of record 0 are 0 afterwards
        // True just for the missing base density: that check comes after the DP limit is computed,
        // so hmax is already new while Qmax still has its old value.
        bool hmax_set;    // the DP limit was set before the message
    } rows[] = {
        {"no temperature", [] { calc_block.Tfa[0] = 0; }, kNoTempMessage, true, false},
        {"no density", [] { calc_block.rho[0] = 0; }, kNoDensityMessage, true, false},
        {"S.G. ideal without pressure",
         [] {
             c_env[kEnvDens] = 2;
             calc_block.Pfa[0] = 0;
         },
         kNoPressureMessage, true, false},
        {"molecular weight without pressure",
         [] {
             c_env[kEnvDens] = 4;
             calc_block.Pfa[0] = 0;
         },
         kNoPressureMessage, true, false},
        {"standard volume without base density", [] { c_env[kEnvQ] = 2; },
         kNoBaseDensityMessage, true, true},
        {"QA01 with a size 15 sensor",
         [] { std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-15-H-R3"); }, kNoSupportMessage,
         false, false},
        {"QA03 with a size 05 sensor",
         [] {
             // Writing the edit field directly skips model_config, so the selection is changed
             // along with the text to keep both on the same model.
             sensor_config_table[0].sel = 2;
             std::strcpy(FC_EDITBASE[fc::Model].data, "QA03-05-H-R1");
         },
         kNoSupportMessage, false, false},
        {"no sensor size", [] { std::strcpy(FC_EDITBASE[fc::Model].data, "QA01"); },
         kNoSizeMessage, false, false},
        {"a sensor size without digits", [] { std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-H-R3"); },
         kNoSizeMessage, false, false},
        {"a sensor size of no table", [] { std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-20-H"); },
         kNoSupportMessage, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        reset_program_state();
        load(liquid());
        // Results of an earlier run.
        struct_rec old{};
        // Every value is positive and differs from what the liquid case computes, so a leftover
        // shows up: one that stayed would lift the sum below above 0. sigma_max and Cl are not
        // filled, as they are not part of that check.
        old.Qmax = 1234;
        old.Qr = 2345;
        old.hmax = 3.5f;
        old.hwr = 4.5f;
        old.Vmax = 5.5f;
        old.Vr = 6.5f;
        old.l = 7.5f;
        old.x = 2.5f;
        old.y = 0.5f;
        old.fn = 95;
        old.Clr = 5.75f;
        old.sigma_r = 8000;
        calc_block.struct_recs[0] = old;
        calc_block.struct_recs[1] = old;
        r.change();
        run_expecting(r.message);
        const struct_rec& rec = calc_block.struct_recs[0];
        if (r.limits_kept) {
            // Steps before the checks are done: l of the liquid case, 8.943 in.
            EXPECT_NEAR(rec.l, 8.943, 1e-5);
            EXPECT_EQ(rec.Qmax, 1234);
            EXPECT_EQ(rec.Qr, 2345);
            // The old 3.5 serves as a marker: a different hmax means the analysis got as far as
            // setting the DP limit.
            EXPECT_EQ(rec.hmax != 3.5f, r.hmax_set);
        } else {
            // Without a sensor nothing of the one before stays, in either record.
            for (const struct_rec& any : calc_block.struct_recs)
                EXPECT_EQ(any.Qmax + any.Qr + any.hmax + any.hwr + any.Vmax + any.Vr + any.l +
                              any.x + any.y + any.fn + any.Clr + any.sigma_r,
                          0);
        }
        // Record 1: its flow limit and DP are cleared; with a sensor, only those.
        EXPECT_EQ(calc_block.struct_recs[1].Qmax, 0);
        EXPECT_EQ(calc_block.struct_recs[1].hmax, 0);
        EXPECT_EQ(calc_block.struct_recs[1].Qr, r.limits_kept ? 2345 : 0);
    }
}

TEST_F(StructuralTest, NoPipeComputesNothing) {
    for (float D : {0.0f, -6.0f}) {
        reset_program_state();
        Inputs in = liquid();
        in.D = D;
        load(in);
        // With a diameter of 0 or less the analysis returns without a message. Record 0 keeps its
        // 1234 and its l stays 0, so no step has run on it, but the flow limit of record 1 goes
        // from 99 to 0, which means it is cleared before the diameter is looked at.
        calc_block.struct_recs[0].Qmax = 1234;
        calc_block.struct_recs[1].Qmax = 99;
        run_expecting(nullptr);
        EXPECT_EQ(calc_block.struct_recs[0].Qmax, 1234);
        EXPECT_EQ(calc_block.struct_recs[0].l, 0);
        EXPECT_EQ(calc_block.struct_recs[1].Qmax, 0);
    }
}

TEST_F(StructuralTest, NonsenseInputsLeaveEveryRecordFinite) {
    struct Row {
        const char* what;
        // These changes go into the inputs before load(), unlike the abort cases, which change the
        // block afterwards. Several aim at float overflow: 3e38 x 1.8 = 5.4e38 is above the float
        // maximum of about 3.4e38 and would become infinity.
        void (*change)(Inputs&);
    } rows[] = {
        {"zero K", [](Inputs& in) { in.K = 0; }},
        {"zero Zf, S.G. ideal", [](Inputs& in) { in.dens = 2, in.Pfa = 100, in.Zf = 0; }},
        {"zero Zf, molecular weight, standard volume",
         [](Inputs& in) { in.dens = 4, in.q = 2, in.Pfa = 100, in.Zf = 0, in.Zb = 0; }},
        {"negative density", [](Inputs& in) { in.rho = -62.4f; }},
        {"negative S.G. real", [](Inputs& in) { in.dens = 3, in.Pfa = 100, in.rho = -0.6f; }},
        {"huge temperature", [](Inputs& in) { in.Tfa = 3e38f, in.NT = 1.8f; }},
        {"huge density", [](Inputs& in) { in.rho = 3e38f, in.Nrho = 100; }},
        {"zero unit factors", [](Inputs& in) { in.Nq = 0, in.Nhw = 0, in.Nrho = 0; }},
        {"zero wall and length factor", [](Inputs& in) { in.t = 0, in.ND = 0; }},
        {"huge pipe", [](Inputs& in) { in.D = 3e38f, in.Deq = 3e38f; }},
        {"negative support length", [](Inputs& in) { in.t = -5.0f, in.D = 0.4f; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        reset_program_state();
        Inputs in = liquid();
        // A hot-tap model, so that both records go through the calculation.
        in.model = "QH01-10-H-T2-B5B";
        r.change(in);
        load(in);
        // Some rows stop with a message and others don't, so the key may stay unread and the
        // number of keys left is not checked.
        io.keys({Enter}); // a message, if the inputs make one
        calc_structural();
        calc_ratings();
        // Only finiteness matters here, as there is no right answer for such inputs. The ratings
        // are computed from the same block and held to the same rule.
        for (const struct_rec& rec : calc_block.struct_recs)
            for (double v : fields_of(rec)) EXPECT_TRUE(std::isfinite(v)) << v;
        for (const rating_rec& rr : calc_block.ratings)
            for (float v : {rr.user_temp, rr.user_pres, rr.max_temp_user, rr.max_pres_user,
                            rr.ult_temp, rr.ult_pres_temp, rr.ult_pres, rr.ult_temp_pres})
                EXPECT_TRUE(std::isfinite(v)) << v;
    }
}
