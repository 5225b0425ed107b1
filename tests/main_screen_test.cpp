/*
 * Runs start-up and the menu loop once on a fixed list of keys, then compares three of the screens
 * recorded at the key reads with expected ones. Each expected screen is a pair of grids, one for
 * the characters and one with a letter for the colour of each cell. The two screens with a window
 * open are written out in full, while the main screen is made from the shared kNewUs grids with a
 * few cells changed. The recorded screens are looked at only after the loop has stopped, by
 * putting each back into video memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/app_state.h"
#include "shell/shell.h"
#include "tests/goldens.h"
#include "tests/support.h"

using namespace platform::keys;

// The main screen of a new application after start-up, the File menu open over
// it and the question of Exit over that, with the built-in colours.

namespace {



// Rows of the screen from top to bottom, in UTF-8, so a box character is one column but several
// bytes. The menu covers columns 3 to 11 of rows 2 to 9. Its shadow lies one cell to the right and
// one row down: column 12 from row 3 on, and columns 4 to 12 of row 10, where only the F and the
// end of "Flow Conditions:" still show. The bottom line holds the help text of the highlighted
// command, Exit.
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

// One letter for each cell, in the same places as the text grid; kGoldenLetters and kGoldenAttrs
// turn the letters into attributes. R marks what is highlighted: File in the bar, the seven cells
// inside the frame on the Exit row, and the insert indicator. D includes the menu's shadow. Blank
// cells count too: to the right of the shadow in the New row there are only spaces, yet they must
// have the colour I.
const std::vector<std::string> kFileMenuOpenAttrs = {
        "BBRRRRBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
        "MMBBBBBBBBBMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMBBBBBBBBBDIIIIIIIIIIIIIIIIIIIIMMMMMMMMMMMMMIIIIMMMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
        "MMBBBBBBBBBDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
        "MMBBBBBBBBBDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDDDDDDDDDDDDDDMMMMMMMMM",
        "MMBBBBBBBBBDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMBBBBBBBBBDMIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIMMMMMMM",
        "MMBRRRRRRRBDMIIIIIIIIIIIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDMMMMMMMMMMMM",
        "MMBBBBBBBBBDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMDDDDDDDDDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMIIIIIIIIMMMIIIIIIIIMMMIIIIIIIIMMMIIIIIIIMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMIIIIIIIMMMMIIIIIIIMMMIIIIIIIMMMMIIIIIIIIMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMIIIIIIMMMMMIIIIIIMMMMMIIIIIIMMMIIMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMCCCCCCCMMMMCCCCCCCMMMMCCCCCCCMMMIIIIIIIMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMIIIIIIIMMMMIIIIIIIMMMMDDDDDDDMMMIIIIIIIIIIMMMM",
        "MMMMDDDDDDDDDDDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDMDDDDDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBRRRRRB",
};

// The menu is gone and what it covered is back, so this grid also checks that closing it restores
// Model, Fluid Type and Fluid Name. The question box covers columns 19 to 63 of rows 10 to 16,
// with its shadow in column 64 and along row 17, again one cell right and one row down. The bar
// and the help line stay as they were under the menu.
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

// The R block in columns 44 to 51, three rows high, is the CANCEL button: the question opens with
// CANCEL highlighted, not OK. This is why the key storm presses Left before the Enter that
// confirms leaving. The menu's B and D cells must be gone from the upper left, so a colour left
// behind there fails even where the characters are right.
const std::vector<std::string> kExitQuestionAttrs = {
        "BBRRRRBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMIIIIIIIIIIIIIIIIIIIIIIIIMMMMMMMMMMMMMIIIIMMMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDDDDDDDDDDDDDDMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIMMMMMMM",
        "MMMMMMMMMMMMMIIIIIIIIIIIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBDMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBDMMIIIIIIIIMMMMMM",
        "MMMMMMMMMMMMMMMMMMBBBBBBBBBBBBBBBBBBBBBBBBBRRRRRRRRBBBBBBBBBBBBDMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMBBBBBBBBBBBBBBBBBBBBBBBBBRRRRRRRRBBBBBBBBBBBBDMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMBBBBBBBBBBBBBBBBBBBBBBBBBRRRRRRRRBBBBBBBBBBBBDMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBDMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDMMIIIIIIIIIIMMMM",
        "MMMMDDDDDDDDDDDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDMDDDDDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
        "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBRRRRRB",
};

// After start-up the bar highlights File, the message line has its help line
// and the indicator shows overwrite.
std::vector<std::string> main_screen() {
    // A copy is changed, so the shared grid stays as it is for other users.
    std::vector<std::string> s = kNewUs;
    // Index 24 is screen row 25. The help text with its indent takes 16 columns and the 58 spaces
    // bring it to 74, so the indicator falls in columns 75 to 79. The whole row is replaced
    // because byte offsets in a text row do not match columns once it holds box characters.
    s[24] = "   File commands" + std::string(58, ' ') + "│OVR│";
    return s;
}
std::vector<std::string> main_screen_attrs() {
    std::vector<std::string> a = kNewUsAttrs;
    // Attribute rows have one byte for each cell, so here offsets are columns counted from zero: 2
    // to 5 is the word File, and 74 to 78 below is the indicator.
    a[0].replace(2, 4, "RRRR");
    a[24].replace(74, 5, "RRRRR");
    return a;
}

class MainScreenTest : public ProgramTest {};

// One session gives all three screens, so the later ones also depend on the program having drawn
// and restored the earlier ones properly.
TEST_F(MainScreenTest, StartUpThenFileMenuThenExitQuestion) {
    startup();
    // Marks the application as changed, so that Exit has something to ask about. It is set after
    // startup() so that start-up cannot clear it.
    app_changed = 1;
    // Enter opens the File menu on New, five Downs pass Open, Save, Save as and Close to reach
    // Exit, the second Enter chooses it, and Esc answers the question. A different number of items
    // in the File menu needs a different number of Downs here and other frame numbers below.
    io.keys({Enter, Down, Down, Down, Down, Down, Enter, Esc});
    // Esc turns the question down, so the loop goes on and asks for a ninth key that is not there.
    // Had the program ended instead, a different exception would come out and the test would fail.
    EXPECT_THROW(menu_loop(), platform::ScriptExhausted);
    const auto& frames = io.key_frames();
    // Stops the test here when there are too few frames, since frames[7] is read below.
    ASSERT_GE(frames.size(), 8u);
    // The frame is held by reference, so these entries are valid only while the recorded frames
    // stay in place; no more keys may be run before the loop below is done.
    struct Shot {
        const char* name;
        const platform::ScreenMemory& frame;
        std::vector<std::string> text;
        std::vector<std::string> attrs;
    } shots[] = {
        {"main screen", frames[0], main_screen(), main_screen_attrs()},
        {"File menu on Exit", frames[6], kFileMenuOpen, kFileMenuOpenAttrs},
        {"Exit question", frames[7], kExitQuestion, kExitQuestionAttrs},
    };
    for (const Shot& s : shots) {
        // The two checks take no frame and look at the current screen, so the recorded one is
        // copied over it first. This destroys the live screen, which is no longer needed once the
        // loop has ended.
        platform::video_memory() = s.frame;
        EXPECT_TRUE(screen_matches(s.text)) << s.name;
        // Checked apart from the text, so a failure tells whether the characters or the colours
        // are wrong.
        EXPECT_TRUE(attrs_match(s.attrs, kGoldenLetters, kGoldenAttrs)) << s.name;
    }
}

} // namespace
