// Extended Characters? "No": every report the program can print, of every kind
// of application, reaches the printer without a frame or block character.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/flow_fields.h"
#include "report/detail_flow.h"
#include "report/flow_sheet.h"
#include "report/printing.h"
#include "report/structural_report.h"
#include "screen/report_view.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

namespace {

// Both ends belong to the range; signs such as ± (241) and ° (248) lie above it and are not
// reported.
constexpr unsigned char kFrameFirst = 179, kFrameLast = 223; // │ .. ▀ in code page 437

// The places of the bytes of the frame and block range, as "line:column=byte".
std::vector<std::string> frame_bytes() {
    std::vector<std::string> found;
    for (int i = 0; i < kReportSize; ++i) {
        // Where plain char is signed, byte 196 would read as -60 and miss the range, hence the
        // cast.
        auto b = static_cast<unsigned char>(report_buffer[i]);
        if (b >= kFrameFirst && b <= kFrameLast)
            found.push_back(std::to_string(i / kReportCols) + ":" + std::to_string(i % kReportCols) +
                            "=" + std::to_string(b));
    }
    return found;
}

struct Report {
    const char* name;
    void (*build)();
};
// The table holds functions without parameters, so build_detail_flow gets its argument inside a
// lambda.
const Report kReports[] = {
    {"detail flow", [] { build_detail_flow(0); }},
    {"structural", [] { build_structural_report(); }},
    {"flow sheet", build_flow_sheet},
};

class PlainReportsTest : public ProgramTest {};

TEST_F(PlainReportsTest, EveryReportOfEveryKindPrintsWithoutFrameCharacters) {
    struct App {
        const char* name;
        flow_test::Entry entry;
    };
    const App apps[] = {
        {"liquid", flow_test::liquid_water()},
        {"hot tap", flow_test::hot_tap_water()},
        {"steam", flow_test::steam_400f()},
        {"duct", flow_test::duct_water()},
        {"Metric gas", flow_test::metric_gas_std()},
        {"US gas", flow_test::us_gas(0, 0, 0, {"20000", "10000", "5000"}, {"0.35", "0.3", "0.25"})},
    };
    for (const App& app : apps) {
        for (const Report& report : kReports) {
            SCOPED_TRACE(std::string(app.name) + ", " + report.name);
            // Each of the 18 pairs of application and report starts from a fresh state, so no pair
            // depends on the one before.
            reset_program_state();
            for (int k = 0; k < 8; ++k) io.key(platform::keys::Enter); // any message of the steps
            flow_test::enter(app.entry, io);
            calc_flow();
            calc_structural();
            calc_ratings();
            // Cleared so that whatever frame_bytes finds was put there by this build.
            std::memset(report_buffer, 0, sizeof report_buffer);
            report.build();
            // Without frames before the conversion, the check after it would pass without proving
            // anything; ASSERT ends the whole test here.
            ASSERT_FALSE(frame_bytes().empty()) << "the report has frames to convert";
            plain_characters(report_buffer);
            // Compared with an empty list instead of calling empty(), so a failure prints the
            // places left over, such as "3:0=196".
            EXPECT_EQ(frame_bytes(), std::vector<std::string>{});
        }
    }
}

} // namespace
