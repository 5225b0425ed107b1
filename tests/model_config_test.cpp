/*
 * Drives model_config and titled_pick_list with scripted keys, then checks the value returned, the
 * selections left in sensor_config_table and the screen as it stood at each key read. A test
 * queues its keys, makes the call and takes the pop-ups out of the recorded frames with popup_at,
 * which finds them by their border characters. The table and the list of frames both outlive a
 * call. Loops over model numbers therefore reset the table for each case, and a test that needs
 * the frames of one call notes how many there were before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "entry/model_config.h"
#include "model/model_lists.h"
#include "model/sensor_config.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;
using platform::ScreenMemory;

namespace {

// Two different attributes, so that the colour of a cell is enough to tell a menu cell from an
// input cell. SetUp installs them as menu_attr and input_attr, and the expected highlights are
// derived from them with reverse_attr.
constexpr std::uint8_t kMenu = 0x1F, kInput = 0x4E;
constexpr const char* kNotInList = "Not a valid entry.  Select from Menu...";

// Rows and columns count from 1, while the frame is one flat array stored row by row: row 4,
// column 17 is index 3 * kCols + 16. The position is not checked, so callers must stay inside the
// screen.
platform::Cell at(const ScreenMemory& f, int row, int col) {
    return f[static_cast<std::size_t>((row - 1) * platform::kCols + (col - 1))];
}

// Cells of a frame between two columns, as code page 437 bytes; a cleared
// cell (NUL) reads as a blank.
std::string span(const ScreenMemory& f, int row, int from, int to) {
    // Both end columns are included, so the result has to - from + 1 bytes, one per cell. That is
    // what lets popup_at turn an offset in the text back into a screen column.
    std::string s;
    for (int c = from; c <= to; ++c) s += at(f, row, c).ch ? static_cast<char>(at(f, row, c).ch) : ' ';
    return s;
}

// Blanks in front are kept because they carry the position of a text; a text of nothing but blanks
// becomes empty.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// What a titled pop-up at row 4 and the given column showed in a frame.
struct Popup {
    // When found is false the other members keep these starting values. The highlighted entry
    // counts from 0, and -1 means that no entry had the highlight colour, so it must be tested
    // before it is used as an index into codes.
    bool found = false;
    std::string title;
    int title_col = 0;
    std::vector<std::string> codes;
    int highlighted = -1;
};

// Reads a pop-up back from its frame: the corner in row 4 tells whether there is one, the run of ═
// after it gives the inner width W, row 5 holds the title, row 6 the separator, and the entries
// run from row 7 to the first row that has no ║ at the left.
Popup popup_at(const ScreenMemory& f, int c) {
    Popup p;
    if (at(f, 4, c).ch != 0xC9) return p; // ╔
    p.found = true;
    int W = 0;
    while (at(f, 4, c + 1 + W).ch == 0xCD) ++W; // ═
    std::string title = span(f, 5, c + 1, c + W);
    // The title must hold a character other than a blank, since substr throws when first is npos.
    // For "Orientation" at column 17 the inner text starts with two blanks, so first is 2 and
    // title_col becomes 17 + 1 + 2 = 20.
    std::size_t first = title.find_first_not_of(' ');
    p.title = trimmed(title.substr(first));
    p.title_col = c + 1 + static_cast<int>(first);
    for (int row = 7; at(f, row, c).ch == 0xBA; ++row) { // ║
        std::string text = span(f, row, c + 1, c + W);
        // One cell stands for the whole entry here; that the highlight covers the full inner width
        // is checked by BoxTitleSeparatorAndHighlight.
        if (at(f, row, c + 1).attr == reverse_attr(kMenu)) p.highlighted = row - 7;
        // The code is the part before the first blank. An entry without a blank is taken whole,
        // because find then returns npos.
        p.codes.push_back(text.substr(0, text.find(' ')));
    }
    return p;
}

std::string message_line(const ScreenMemory& f) { return trimmed(span(f, 25, 4, 74)); }

::testing::AssertionResult frame_matches(const ScreenMemory& f, const std::vector<std::string>& golden) {
    // Differences are collected over the whole screen, so one failure shows all the rows that are
    // wrong and not just the first.
    std::string report;
    for (int r = 1; r <= platform::kRows; ++r) {
        std::string got = trimmed(platform::frame_row(f, r));
        // The golden picture needs a line for every screen row, as at() throws on a short one. Its
        // lines carry no blanks at the end, because the row read from the frame is trimmed before
        // the comparison.
        const std::string& want = golden.at(static_cast<std::size_t>(r - 1));
        if (got != want) report += "row " + std::to_string(r) + "\n  want |" + want + "|\n  got  |" + got + "|\n";
    }
    if (report.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report;
}

class ModelConfigTest : public ProgramTest {
protected:
    // The base class is set up first, so the colours assigned here are the last ones written
    // before the test body runs.
    void SetUp() override {
        ProgramTest::SetUp();
        reset_sensor_config();
        menu_attr = kMenu;
        input_attr = kInput;
    }
    // An earlier number, typed in full so that no pop-up opens.
    void configured(const char* text) {
        // Leaves the choices of this number in sensor_config_table for the next call to start
        // from. The check looks at the whole frame list, so call this before the test has had any
        // key read. A failed ASSERT returns from this helper only, and the test goes on.
        model_config(text);
        ASSERT_TRUE(io.key_frames().empty()) << text;
    }
    // The frames of the keys read since the script had that many frames.
    std::vector<ScreenMemory> frames_since(std::size_t start) const {
        // Returns copies, so the result stays valid when later key reads add to the script's list.
        // The start value must come from key_frames().size() before the call under test.
        const auto& all = io.key_frames();
        return {all.begin() + static_cast<std::ptrdiff_t>(start), all.end()};
    }
    std::vector<int> sels(int n) const {
        std::vector<int> s;
        for (int i = 0; i < n; ++i) s.push_back(sensor_config_table[i].sel);
        return s;
    }
};

using TitledPickListTest = ModelConfigTest;

} // namespace

// Input may be in either case and separated by blanks, dots, commas or hyphens; the result has
// capitals and single hyphens. A selection is an index into the list that applies to the model,
// not a fixed number for a code: size 15 is entry 1 for QH03 and QA03 but entry 2 for QF02.
TEST_F(ModelConfigTest, CompleteNumbersNeedNoPopUp) {
    struct Case {
        const char* text;
        const char* number;
        std::vector<int> sels; // one per component of the number
        const char* fifth;     // title of the fifth list, null when there is none
    } cases[] = {
        {"qh01 05 h t1 b3b", "QH01-05-H-T1-B3B", {3, 0, 0, 0, 0}, "Access Valve"},
        {"QA02.10,V-m2l", "QA02-10-V-M2L", {1, 1, 1, 3}, nullptr},
        {"QH03 15 v t3l b8s", "QH03-15-V-T3L-B8S", {5, 1, 1, 1, 2}, "Access Valve"},
        {"qh04-10-h-r2-g5sf60", "QH04-10-H-R2-G5SF60", {6, 1, 0, 4, 9}, "Access Valve"},
        {"qf02 15 h m3 f830s", "QF02-15-H-M3-F830S", {8, 2, 0, 2, 3}, "Flange Style"},
        // A run of separators parts two codes like one.
        {"  qa03--15..h, r3 ", "QA03-15-H-R3", {2, 1, 0, 4}, nullptr},
        // Codes after the last component are not read.
        {"qa01 05 h t1 b3b", "QA01-05-H-T1", {0, 0, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reset_sensor_config();
        EXPECT_EQ(model_config(c.text), c.number);
        // The frame list grows over the whole test, so this also shows that no earlier case has
        // read a key.
        EXPECT_TRUE(io.key_frames().empty());
        EXPECT_EQ(sels(static_cast<int>(c.sels.size())), c.sels);
        if (c.fifth) {
            ASSERT_NE(sensor_config_table[4].list, nullptr);
            EXPECT_STREQ(sensor_config_table[4].name, c.fifth);
        } else {
            EXPECT_EQ(sensor_config_table[4].list, nullptr);
        }
        // A valve and a flange both use entry 4 as the fifth component, so entry 5 ends without a
        // list in either case.
        EXPECT_EQ(sensor_config_table[5].list, nullptr);
    }
}

TEST_F(ModelConfigTest, NumberIsLeftInTheFieldInInputColours) {
    model_config("qh01 05 h t1 b3b");
    // The field is 24 cells wide, columns 9 to 32: 16 characters of the number and 8 blanks. The
    // text is read from the live screen, since a call without pop-ups leaves no frame.
    EXPECT_EQ(screen_span(3, 9, 32), "QH01-05-H-T1-B3B        ");
    for (int c = 9; c <= 32; ++c) EXPECT_EQ(platform::cell(3, c).attr, kInput) << "column " << c;
    EXPECT_EQ(platform::cursor_shape(), kCursorHidden);
}

TEST_F(ModelConfigTest, SizeNotMadeForTheModelAsksAndEndsWithTheHead) {
    // Down and the first Enter pick 10 in the size list; the other two accept the first
    // orientation and the first head. A frame is taken at each key read, so frames 0 and 1 both
    // show the size pop-up, before and after the move.
    io.keys({Down, Enter, Enter, Enter});
    EXPECT_EQ(model_config("QA01-15"), "QA01-10-H-T2");
    EXPECT_EQ(io.keys_left(), 0u);
    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), 4u);

    // A pop-up opens where its code starts in the field. The model begins at column 9, and with
    // four characters and a hyphen the size comes at 14; two more and a hyphen give 17 for the
    // orientation, and one more and a hyphen give 19 for the head.
    Popup size = popup_at(frames[0], 14);
    EXPECT_EQ(size.title, "Sensor");
    EXPECT_EQ(size.codes, (std::vector<std::string>{"05", "10"}));
    EXPECT_EQ(size.highlighted, 0);
    EXPECT_EQ(message_line(frames[0]), kNotInList);
    // The number so far, highlighted in the field.
    EXPECT_EQ(span(frames[0], 3, 9, 12), "QA01");
    EXPECT_EQ(at(frames[0], 3, 9).attr, reverse_attr(kInput));
    EXPECT_EQ(popup_at(frames[1], 14).highlighted, 1);

    EXPECT_EQ(popup_at(frames[2], 17).title, "Orientation");
    Popup head = popup_at(frames[3], 19);
    EXPECT_EQ(head.title, "Head Style");
    EXPECT_EQ(head.codes, (std::vector<std::string>{"T2", "T2L", "M2", "M2L", "R2"}));
    EXPECT_EQ(sensor_config_table[4].list, nullptr);
}

// What carries over from the earlier number is the index, not the code. Size 05 was entry 0 for
// QH01, and entry 0 of the QH02 list is 10, so four times Enter gives 10, H, T2 and B5B.
TEST_F(ModelConfigTest, QuickJackAfterAThreadedHotTapOffersItsOwnSizes) {
    configured("qh01 05 h t1 b3b");
    io.keys({Enter, Enter, Enter, Enter});
    EXPECT_EQ(model_config("QH02"), "QH02-10-H-T2-B5B");
    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), 4u);
    Popup size = popup_at(frames[0], 14);
    EXPECT_EQ(size.codes, (std::vector<std::string>{"10", "15"}));
    EXPECT_EQ(size.highlighted, 0);
    Popup valve = popup_at(frames[3], 23);
    EXPECT_EQ(valve.title, "Access Valve");
    EXPECT_EQ(valve.codes, (std::vector<std::string>{"B5B", "B5C", "B5S", "G5C", "G5S"}));
}

// The size decides the digit in the codes: flanges start at F4 for 05 and F6 for 10, valves at B3,
// B5 and B8 for 05, 10 and 15. For QH04 at size 15 the longest entry has 55 characters and the
// title 12, so the title starts at 23 + 2 + 43 / 2 = 46, with the half dropped.
TEST_F(ModelConfigTest, FifthPopUpByModelAndSize) {
    struct Case {
        const char* text;
        const char* title;
        int title_col; // 23 + 2 + (longest entry - title length) / 2
        std::size_t entries;
        const char* first;
        const char* number;
    } cases[] = {
        {"QF01 10 h t2", "Flange Style", 39, 6, "F615C", "QF01-10-H-T2-F615C"},
        {"qf02 05 v r1", "Flange Style", 39, 6, "F415C", "QF02-05-V-R1-F415C"},
        {"QH04 05 h t1", "Access Valve", 46, 10, "B3CF15", "QH04-05-H-T1-B3CF15"},
        {"qh04 15 h t3", "Access Valve", 46, 10, "B8CF15", "QH04-15-H-T3-B8CF15"},
        {"qh01 10 h t2", "Access Valve", 35, 5, "B5B", "QH01-10-H-T2-B5B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reset_sensor_config();
        std::size_t start = io.key_frames().size();
        io.keys({Enter});
        EXPECT_EQ(model_config(c.text), c.number);
        auto frames = frames_since(start);
        // One frame for one Enter shows that the four components in the text opened no pop-up of
        // their own.
        ASSERT_EQ(frames.size(), 1u);
        Popup p = popup_at(frames[0], 23);
        ASSERT_TRUE(p.found);
        EXPECT_EQ(p.title, c.title);
        EXPECT_EQ(p.title_col, c.title_col);
        EXPECT_EQ(p.codes.size(), c.entries);
        EXPECT_EQ(p.codes.front(), c.first);
    }
}

// The digit of a head belongs to a size: 1 to 05, 2 to 10 and 3 to 15. A head of another size
// opens the head list, and reading then goes on after it: in the first case M2 is replaced by T1L,
// while b3b is still taken from the text.
TEST_F(ModelConfigTest, HeadMustFitTheSensorSize) {
    struct Case {
        const char* text;
        std::vector<std::uint16_t> keys;
        std::vector<std::string> offered;
        const char* number;
    } cases[] = {
        {"qh01 05 h m2 b3b", {Down, Enter}, {"T1", "T1L", "R1"}, "QH01-05-H-T1L-B3B"},
        {"qh01 15 h t1 b8b", {Enter}, {"T3", "T3L", "M3", "M3L", "R3"}, "QH01-15-H-T3-B8B"},
        {"qa02 10 h m3", {Down, Down, Enter}, {"T2", "T2L", "M2", "M2L", "R2"}, "QA02-10-H-M2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        reset_sensor_config();
        std::size_t start = io.key_frames().size();
        for (std::uint16_t k : c.keys) io.key(k);
        EXPECT_EQ(model_config(c.text), c.number);
        auto frames = frames_since(start);
        // As many frames as keys for the head list means that the valve code after the rejected
        // head did not open a pop-up.
        ASSERT_EQ(frames.size(), c.keys.size());
        Popup head = popup_at(frames[0], 19);
        EXPECT_EQ(head.title, "Head Style");
        EXPECT_EQ(head.codes, c.offered);
    }
}

// The earlier number leaves the selections 3, 1, 1, 3 and 3, which are the entries highlighted
// below. Enter on each pop-up accepts them, so the same number comes back.
TEST_F(ModelConfigTest, EmptyTextAsksForEveryComponentFromThePreviousChoices) {
    configured("qh01 10 v m2l g5c");
    io.keys({Enter, Enter, Enter, Enter, Enter});
    EXPECT_EQ(model_config(""), "QH01-10-V-M2L-G5C");
    struct Expected {
        int col;
        const char* title;
        int highlighted;
    } expected[] = {
        {9, "Model", 3}, {14, "Sensor", 1}, {17, "Orientation", 1}, {19, "Head Style", 3}, {23, "Access Valve", 3},
    };
    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), std::size(expected));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        Popup p = popup_at(frames[i], expected[i].col);
        EXPECT_EQ(p.title, expected[i].title);
        EXPECT_EQ(p.highlighted, expected[i].highlighted);
        EXPECT_EQ(message_line(frames[i]), kNotInList);
    }
}

// An earlier index is kept while the new list is long enough and becomes 0 otherwise. After QH01
// with size 10 the index is 1, which is 15 in the QA03 list. G8SF60 is entry 9 of ten valves,
// beyond the five of QH01, so that list opens on B8B; F860S is entry 5, which exists among the
// QH04 valves and gives G8SF15.
TEST_F(ModelConfigTest, EarlierChoiceBeyondTheNewListStartsAtTheFirst) {
    struct Case {
        const char* before;
        const char* text;
        std::vector<std::string> highlighted; // in each pop-up, all left with Esc
        const char* number;
    } cases[] = {
        {"qh01 15 h r3 b8b", "QA01", {"05", "H", "T1"}, "QA01-05-H-T1"},
        {"qh01 10 v t2 b5b", "QA03", {"15", "V", "T3"}, "QA03-15-V-T3"},
        {"qh04 15 h r3 g8sf60", "qh01 15 h r3", {"B8B"}, "QH01-15-H-R3-B8B"},
        {"qh04 15 h r3 g8sf60", "qf01 15 h r3", {"F815C"}, "QF01-15-H-R3-F815C"},
        {"qf01 15 h r3 f860s", "qh04 15 h r3", {"G8SF15"}, "QH04-15-H-R3-G8SF15"},
        {"qh01 15 h m3l b8b", "qh01 10 h", {"M2L", "B5B"}, "QH01-10-H-M2L-B5B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.text);
        reset_sensor_config();
        std::size_t start = io.key_frames().size();
        model_config(c.before);
        // The earlier number must be complete: a pop-up here would add frames that frames_since
        // then counts as belonging to the second call.
        ASSERT_EQ(io.key_frames().size(), start);
        for (std::size_t k = 0; k < c.highlighted.size(); ++k) io.key(Esc);
        EXPECT_EQ(model_config(c.text), c.number);
        EXPECT_EQ(io.keys_left(), 0u);
        auto frames = frames_since(start);
        ASSERT_EQ(frames.size(), c.highlighted.size());
        for (std::size_t k = 0; k < frames.size(); ++k) {
            // Which component a pop-up belongs to is not listed in the case, so its column is
            // found by trying the four places. If none has a corner, col stays 0 and the check on
            // highlighted below is meant to catch it.
            int col = 0;
            for (int candidate : {14, 17, 19, 23})
                if (popup_at(frames[k], candidate).found) col = candidate;
            Popup p = popup_at(frames[k], col);
            // Stops before the cast, which would turn -1 into a huge index into codes.
            ASSERT_GE(p.highlighted, 0);
            EXPECT_EQ(p.codes[static_cast<std::size_t>(p.highlighted)], c.highlighted[k]);
        }
    }
}

TEST_F(TitledPickListTest, BoxTitleSeparatorAndHighlight) {
    // A copy of the screen, not a reference, so the comparison after the call shows that the
    // pop-up put back what it covered.
    platform::ScreenMemory before = platform::video_memory();
    io.keys({Enter});
    EXPECT_EQ(titled_pick_list(4, 17, orientation_list, nullptr, 0, "Orientation"), 0);
    EXPECT_EQ(platform::video_memory(), before);
    const ScreenMemory& f = io.key_frames().at(0);
    EXPECT_TRUE(frame_matches(f, {
        "",
        "",
        "",
        "                ╔══════════════╗",
        "                ║  Orientation ║█",
        "                ╟──────────────╢█",
        "                ║H ▌ Horizontal║█",
        "                ║V ▌ Vertical  ║█",
        "                ╚══════════════╝█",
        "                 ████████████████",
        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    }));
    // m menu colours, h the highlight, s the shadow, . the screen underneath.
    const std::vector<std::string> attrs = {
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................mmmmmmmmmmmmmmmm................................................",
        "................mmmmmmmmmmmmmmmms...............................................",
        "................mmmmmmmmmmmmmmmms...............................................",
        "................mhhhhhhhhhhhhhhms...............................................",
        "................mmmmmmmmmmmmmmmms...............................................",
        "................mmmmmmmmmmmmmmmms...............................................",
        ".................ssssssssssssssss...............................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
        "................................................................................",
    };
    // Letters and roles run in parallel, and an attribute outside the four roles leaves a question
    // mark in the row. The shadow lies one column to the right of the box and one row below it.
    const std::string letters = "mhs.";
    const std::uint8_t roles[] = {kMenu, reverse_attr(kMenu), 0x08, 0x07};
    for (int r = 1; r <= platform::kRows; ++r) {
        std::string got;
        for (int c = 1; c <= platform::kCols; ++c) {
            char letter = '?';
            for (std::size_t i = 0; i < letters.size(); ++i)
                if (at(f, r, c).attr == roles[i]) letter = letters[i];
            got += letter;
        }
        EXPECT_EQ(got, attrs[static_cast<std::size_t>(r - 1)]) << "row " << r;
    }
}

// The 2 in the formula is the border and one blank. Halves are dropped, so the spare blank goes to
// the right: for the heads (47 - 10) / 2 is 18 and the title starts at 19 + 2 + 18 = 39.
TEST_F(TitledPickListTest, TitleIsCentredOverTheSeparator) {
    struct Case {
        PickList list;
        const char* title;
        int col;
        int longest;   // W, the longest entry
        int title_col; // col + 2 + (W - title length) / 2
    } cases[] = {
        {orientation_list, "Orientation", 17, 14, 20},
        {model_list, "Model", 9, 37, 27},
        {sensor_size_list, "Sensor", 14, 30, 28},
        {head_list_1, "Head Style", 19, 47, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        std::size_t start = io.key_frames().size();
        io.keys({Enter});
        titled_pick_list(4, c.col, c.list, nullptr, 0, c.title);
        const ScreenMemory f = io.key_frames().at(start);
        Popup p = popup_at(f, c.col);
        EXPECT_EQ(p.title, c.title);
        EXPECT_EQ(p.title_col, c.title_col);
        std::string separator = cp437::from_utf8("╟") + std::string(static_cast<std::size_t>(c.longest), '\xC4') +
                                cp437::from_utf8("╢");
        EXPECT_EQ(span(f, 6, c.col, c.col + c.longest + 1), separator);
    }
}

// Enter returns the highlighted entry, Esc the one the list opened on, whatever was moved in
// between. From 2, three times Up stops at 0 and Down then gives 1.
TEST_F(TitledPickListTest, KeysMoveWithoutWrapAndEscKeepsTheEntryIndex) {
    struct Case {
        int current;
        std::vector<std::uint16_t> keys;
        int chosen;
    } cases[] = {
        {0, {Enter}, 0},
        {0, {Down, Enter}, 1},
        {0, {Down, Down, Down, Down, Enter}, 2}, // stops at the last
        {0, {Up, Enter}, 0},                     // stops at the first
        {2, {Up, Up, Up, Down, Enter}, 1},
        {1, {Down, Esc}, 1},
        {2, {Up, Up, Esc}, 2},
        {0, {F2, Left, 0x1E61, Enter}, 0}, // other keys do nothing
        // A choice beyond the list (a damaged file) opens on, and keeps, the first.
        {7, {Esc}, 0},
        {7, {Down, Enter}, 1},
    };
    platform::ScreenMemory before = platform::video_memory();
    for (const Case& c : cases) {
        for (std::uint16_t k : c.keys) io.key(k);
        EXPECT_EQ(titled_pick_list(4, 19, head_list_1, nullptr, c.current, "Head Style"), c.chosen)
            << "from " << c.current << ", " << c.keys.size() << " keys";
        EXPECT_EQ(io.keys_left(), 0u);
        // Checked after every case, so neither Enter nor Esc may leave any part of the box or its
        // shadow behind.
        EXPECT_EQ(platform::video_memory(), before);
    }
}

TEST_F(TitledPickListTest, HelpTextFollowsTheHighlight) {
    // One text per list entry in the same order, with a null at the end. The text is already on
    // the message line when the first key is read, so four keys give four texts.
    const char* const help[] = {"help one", "help two", "help three", nullptr};
    io.keys({Down, Down, Up, Enter});
    EXPECT_EQ(titled_pick_list(4, 19, head_list_1, help, 0, "Head Style"), 1);
    std::vector<std::string> shown;
    for (const ScreenMemory& f : io.key_frames()) shown.push_back(message_line(f));
    EXPECT_EQ(shown, (std::vector<std::string>{"help one", "help two", "help three", "help two"}));
}

TEST_F(TitledPickListTest, F9EndsTheProgram) {
    // Down comes first to show that F9 works after a move as well. It leaves by an exception, so
    // the caller gets no index.
    io.keys({Down, F9});
    EXPECT_THROW(titled_pick_list(4, 19, head_list_1, nullptr, 0, "Head Style"), platform::ProgramEnded);
}
