#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/app_state.h"
#include "shell/shell.h"
#include "tests/support.h"

using namespace platform::keys;

// The main screen of a new application after start-up, the File menu open over
// it and the question of Exit over that, with the built-in colours. Attribute
// letters: b menus (0x1F), r highlight (0x71), m main screen (0x03), i input
// data (0x0B), c calculated data (0x06), d dimmed and shadows (0x08).

namespace {

const std::vector<std::string> kMainScreen = {
        "  File  Edit  Flow Calc  Options                    File Name:",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ Model                            Pipe Size      in   ID            in        ║",
        "║                                  Schedule            Wall          in        ║",
        "║                                                      Width         in        ║",
        "╠══════════════════════════════════════════════════════════════════════════════╣",
        "║ Fluid Type                     Calculate DP from Mass flow                   ║",
        "║ Fluid Name                                                                   ║",
        "╠═══════════════════╤══════════╤══════════╤══════════╤═════════════════════════╣",
        "║ Flow Conditions:  │  Maximum │  Nominal │  Minimum │ Units                   ║",
        "║   Flow Rate       │          │          │          │ lbm/hr                  ║",
        "║   Pressure        │          │          │          │                         ║",
        "║   Temperature     │          │          │          │                         ║",
        "║   DP (Head)       │          │          │          │                         ║",
        "╠═══════════════════╪══════════╪══════════╪══════════╪══════════╤══════════════╣",
        "║ Fluid Properties: │  Maximum │  Nominal │  Minimum │   Base   │    Units     ║",
        "║   Density         │          │          │          │          │ lbm/ft^3     ║",
        "║   Compressibility │    1.000 │    1.000 │    1.000 │    1.000 │              ║",
        "╟───────────────────┴──────────┴──────────┴──────────┴──────────┴──────────────╢",
        "║   Cp/Cv (Ratio of specific heats) 1.300                                      ║",
        "╠══════════════════════════════════════════════════════════════════════════════╣",
        "║                                                                              ║",
        "║                                                                              ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "   File commands                                                          │OVR│",
};

const std::vector<std::string> kMainScreenAttrs = {
        "bbrrrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmiiiiiiiiiiiiiiiiiiiiiiiimmmmmmmmmmmmmiiiimmmmmmmmmmmmiiiiiimmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmiiiiiiimmmmmmmmmmiiiiiimmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddddddddddddddddmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmiiiiiimmmmmmmmmmmmmmmmmmmmmmmmiiiiiiiiiiiiiiiiiiiiiiiiiiiiiimmmmmmm",
        "mmmmmmmmmmmmmiiiiiiiiiiiiiiiimmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmdddmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmiiiiiiiimmmiiiiiiiimmmiiiiiiiimmmiiiiiiimmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmiiiiiiimmmmiiiiiiimmmmiiiiiiimmmiiiiiiimmmmiiiiiiiimmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmiiiiiimmmmmiiiiiimmmmmiiiiiimmmiimmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmcccccccmmmmcccccccmmmmcccccccmmmiiiiiiimmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmiiiiiiimmmmiiiiiiimmmmiiiiiiimmmmdddddddmmmiiiiiiiiiimmmm",
        "mmmmdddddddddddddddmmmmmmdddddmmmmmmdddddmmmmmmdddddmmmmmmdddddmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmdddddddddddddddddddddddddddddddmdddddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrb",
};

const std::vector<std::string> kFileMenuOpen = {
        "  File  Edit  Flow Calc  Options                    File Name:",
        "╔═╔═══════╗════════════════════════════════════════════════════════════════════╗",
        "║ ║New    ║█                       Pipe Size      in   ID            in        ║",
        "║ ║Open   ║█                       Schedule            Wall          in        ║",
        "║ ║Save   ║█                                           Width         in        ║",
        "╠═║Save as║█═══════════════════════════════════════════════════════════════════╣",
        "║ ║Close  ║█                     Calculate DP from Mass flow                   ║",
        "║ ║Exit   ║█                                                                   ║",
        "╠═╚═══════╝█════════╤══════════╤══════════╤══════════╤═════════════════════════╣",
        "║ F█████████tions:  │  Maximum │  Nominal │  Minimum │ Units                   ║",
        "║   Flow Rate       │          │          │          │ lbm/hr                  ║",
        "║   Pressure        │          │          │          │                         ║",
        "║   Temperature     │          │          │          │                         ║",
        "║   DP (Head)       │          │          │          │                         ║",
        "╠═══════════════════╪══════════╪══════════╪══════════╪══════════╤══════════════╣",
        "║ Fluid Properties: │  Maximum │  Nominal │  Minimum │   Base   │    Units     ║",
        "║   Density         │          │          │          │          │ lbm/ft^3     ║",
        "║   Compressibility │    1.000 │    1.000 │    1.000 │    1.000 │              ║",
        "╟───────────────────┴──────────┴──────────┴──────────┴──────────┴──────────────╢",
        "║   Cp/Cv (Ratio of specific heats) 1.300                                      ║",
        "╠══════════════════════════════════════════════════════════════════════════════╣",
        "║                                                                              ║",
        "║                                                                              ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "   Leave this program                                                     │OVR│",
};

const std::vector<std::string> kFileMenuOpenAttrs = {
        "bbrrrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "mmbbbbbbbbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmbbbbbbbbbdiiiiiiiiiiiiiiiiiiiimmmmmmmmmmmmmiiiimmmmmmmmmmmmiiiiiimmmmmmmmmmmmm",
        "mmbbbbbbbbbdmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmiiiiiiimmmmmmmmmmiiiiiimmmmmmmmmmmmm",
        "mmbbbbbbbbbdmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddddddddddddddddmmmmmmmmm",
        "mmbbbbbbbbbdmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmbbbbbbbbbdmiiiiiimmmmmmmmmmmmmmmmmmmmmmmmiiiiiiiiiiiiiiiiiiiiiiiiiiiiiimmmmmmm",
        "mmbrrrrrrrbdmiiiiiiiiiiiiiiiimmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmdddmmmmmmmmmmmm",
        "mmbbbbbbbbbdmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmdddddddddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmiiiiiiiimmmiiiiiiiimmmiiiiiiiimmmiiiiiiimmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmiiiiiiimmmmiiiiiiimmmmiiiiiiimmmiiiiiiimmmmiiiiiiiimmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmiiiiiimmmmmiiiiiimmmmmiiiiiimmmiimmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmcccccccmmmmcccccccmmmmcccccccmmmiiiiiiimmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmiiiiiiimmmmiiiiiiimmmmiiiiiiimmmmdddddddmmmiiiiiiiiiimmmm",
        "mmmmdddddddddddddddmmmmmmdddddmmmmmmdddddmmmmmmdddddmmmmmmdddddmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmdddddddddddddddddddddddddddddddmdddddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrb",
};

const std::vector<std::string> kExitQuestion = {
        "  File  Edit  Flow Calc  Options                    File Name:",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ Model                            Pipe Size      in   ID            in        ║",
        "║                                  Schedule            Wall          in        ║",
        "║                                                      Width         in        ║",
        "╠══════════════════════════════════════════════════════════════════════════════╣",
        "║ Fluid Type                     Calculate DP from Mass flow                   ║",
        "║ Fluid Name                                                                   ║",
        "╠═══════════════════╤══════════╤══════════╤══════════╤═════════════════════════╣",
        "║ Flow Conditions:╔═══════════════════════════════════════════╗                ║",
        "║   Flow Rate     ║    Disgard changes to existing file?      ║█               ║",
        "║   Pressure      ║                                           ║█               ║",
        "║   Temperature   ║         ┌──────┐       ┌──────┐           ║█               ║",
        "║   DP (Head)     ║         │  OK  │       │CANCEL│           ║█               ║",
        "╠═════════════════║         └──────┘       └──────┘           ║█╤══════════════╣",
        "║ Fluid Properties╚═══════════════════════════════════════════╝█│    Units     ║",
        "║   Density        █████████████████████████████████████████████│ lbm/ft^3     ║",
        "║   Compressibility │    1.000 │    1.000 │    1.000 │    1.000 │              ║",
        "╟───────────────────┴──────────┴──────────┴──────────┴──────────┴──────────────╢",
        "║   Cp/Cv (Ratio of specific heats) 1.300                                      ║",
        "╠══════════════════════════════════════════════════════════════════════════════╣",
        "║                                                                              ║",
        "║                                                                              ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "   Leave this program                                                     │OVR│",
};

const std::vector<std::string> kExitQuestionAttrs = {
        "bbrrrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmiiiiiiiiiiiiiiiiiiiiiiiimmmmmmmmmmmmmiiiimmmmmmmmmmmmiiiiiimmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmiiiiiiimmmmmmmmmmiiiiiimmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmddddddddddddddddmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmiiiiiimmmmmmmmmmmmmmmmmmmmmmmmiiiiiiiiiiiiiiiiiiiiiiiiiiiiiimmmmmmm",
        "mmmmmmmmmmmmmiiiiiiiiiiiiiiiimmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmdddmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbdmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbdmmiiiiiiiimmmmmm",
        "mmmmmmmmmmmmmmmmmmbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrbbbbbbbbbbbbdmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrbbbbbbbbbbbbdmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrrrrbbbbbbbbbbbbdmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbdmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmdddddddddddddddddddddddddddddddddddddddddddddmmiiiiiiiiiimmmm",
        "mmmmdddddddddddddddmmmmmmdddddmmmmmmdddddmmmmmmdddddmmmmmmdddddmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmdddddddddddddddddddddddddddddddmdddddmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm",
        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbrrrrrb",
};

const std::string kLetters = "brmicd";
const std::vector<unsigned> kAttrs = {0x1F, 0x71, 0x03, 0x0B, 0x06, 0x08};

class MainScreenTest : public ProgramTest {};

TEST_F(MainScreenTest, StartUpThenFileMenuThenExitQuestion) {
    startup();
    app_changed = 1;
    io.keys({Enter, Down, Down, Down, Down, Down, Enter, Esc});
    EXPECT_THROW(menu_loop(), platform::ScriptExhausted);
    const auto& frames = io.key_frames();
    ASSERT_GE(frames.size(), 8u);
    struct Shot {
        const char* name;
        const platform::ScreenMemory& frame;
        const std::vector<std::string>& text;
        const std::vector<std::string>& attrs;
    } shots[] = {
        {"main screen", frames[0], kMainScreen, kMainScreenAttrs},
        {"File menu on Exit", frames[6], kFileMenuOpen, kFileMenuOpenAttrs},
        {"Exit question", frames[7], kExitQuestion, kExitQuestionAttrs},
    };
    for (const Shot& s : shots) {
        platform::video_memory() = s.frame;
        EXPECT_TRUE(screen_matches(s.text)) << s.name;
        EXPECT_TRUE(attrs_match(s.attrs, kLetters, kAttrs)) << s.name;
    }
}

} // namespace
