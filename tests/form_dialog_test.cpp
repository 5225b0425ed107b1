#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calc/numfield.h"
#include "entry/form_dialog.h"
#include "platform/cp437.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace cp437::literals;
using namespace platform::keys;

namespace {

const char* const kKinds[] = {"Gauge", "Absolute", nullptr};

EditField field(int row, int col, int width, const char* text, PickList list = nullptr, int sel = 0) {
    EditField f{};
    f.row = static_cast<std::uint8_t>(row);
    f.col = static_cast<std::uint8_t>(col);
    f.width = static_cast<std::uint8_t>(width);
    std::strcpy(f.data, text);
    f.menuptr = list;
    f.sel = static_cast<std::uint8_t>(sel);
    return f;
}

// A small dialog in the shape of the program's own: a pick field, a number
// field that is formatted on leaving, a free text, then OK and CANCEL.
struct Dialog {
    EditField table[6] = {
        field(9, 28, 32, "Units"),
        field(11, 48, 8, "Absolute", kKinds, 1),
        field(12, 48, 6, "14.73", nullptr, 1),
        field(13, 48, 10, "note"),
        field(15, 34, 8, "OK"),
        field(15, 48, 8, "CANCEL"),
    };
    const char* const labels[7] = {
        "Kind           :",
        "Pressure       :",
        "Note           :",
        " ",
        "   ┌──────┐      ┌──────┐"_cp,
        "   │  OK  │      │CANCEL│"_cp,
        nullptr,
    };
    int run() { return form_dialog(labels, table, 4); }
};

void clear_text(platform::ScriptedBackend& io, int width) {
    io.key(Home);
    for (int i = 0; i < width; ++i) io.key(Del);
}

} // namespace

class FormDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        menu_attr = 0x1F;
        main_attr = 0x03;
        before = platform::video_memory();
    }
    platform::ScreenMemory before;
    Dialog d;
};

TEST_F(FormDialogTest, TitleIsCentredOnTheReversedBar) {
    io.keys({Esc});
    EXPECT_EQ(d.run(), 0);
    const auto& first = io.key_frames().front();
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(first, 9)).substr(27 + 14, 5), "Units");
    EXPECT_EQ(first[8 * 80 + 27].attr, 0x71);      // bar from col
    EXPECT_EQ(first[8 * 80 + 27 + 33].attr, 0x71); // for width + 2 columns
    EXPECT_EQ(first[8 * 80 + 27 + 34].attr, 0x07);
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(first, 11)).substr(30, 16), "Kind           :");
    EXPECT_EQ(platform::video_memory(), before);
}

TEST_F(FormDialogTest, EscCancelsAndRestoresEveryField) {
    clear_text(io, 8);
    io.type("gauge");
    io.keys({Enter});
    io.type("99");
    io.keys({Down});
    io.type("XYZ");
    io.keys({Esc});
    EXPECT_EQ(d.run(), 0);
    EXPECT_STREQ(d.table[1].data, "Absolute");
    EXPECT_EQ(d.table[1].sel, 1);
    EXPECT_STREQ(d.table[2].data, "14.73");
    EXPECT_STREQ(d.table[3].data, "note");
    EXPECT_EQ(platform::video_memory(), before);
}

TEST_F(FormDialogTest, LowerCaseEntryTakesTheListSpellingAndOkKeepsIt) {
    clear_text(io, 8);
    io.type("gauge");
    io.keys({Enter, Enter, Enter, Enter}); // to OK
    io.keys({Enter});
    EXPECT_EQ(d.run(), 1);
    EXPECT_STREQ(d.table[1].data, "Gauge");
    EXPECT_EQ(d.table[1].sel, 0);
    EXPECT_STREQ(d.table[2].data, "14.730"); // formatted to its width on leaving
}

TEST_F(FormDialogTest, EscOnAnEmptyPickFieldOpensTheList) {
    d.table[1].data[0] = '\0';
    io.keys({Esc});            // does not cancel: the list opens on "Absolute"
    io.keys({Up, Enter});      // choose "Gauge"
    io.keys({Esc});            // now valid: Esc cancels
    EXPECT_EQ(d.run(), 0);
    // The pop-up opened one row below the field with the message shown.
    const auto& at_list = io.key_frames()[1];
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(at_list, 12)).substr(47, 10), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(at_list, 25)).substr(3, 39), "Not a valid entry.  Select from Menu...");
    EXPECT_STREQ(d.table[1].data, "");
}

TEST_F(FormDialogTest, MovementStopsAtTheEndsAndRightMovesBetweenButtons) {
    io.keys({Up});                   // Up on field 1: nothing
    io.keys({Down, Down, Down});     // to OK
    io.keys({Right, Right, Down});   // CANCEL; Right and Down there do nothing
    io.keys({Left});                 // back to OK
    io.keys({Enter});
    EXPECT_EQ(d.run(), 1);
}

TEST_F(FormDialogTest, EnterOnCancelCancels) {
    io.type("xyz");
    io.keys({Enter}); // not in the list: the list opens instead of moving on
    io.keys({Enter}); // take "Absolute" (highlighted by sel 1)
    io.keys({Down, Down, Down, Right, Enter});
    EXPECT_EQ(d.run(), 0);
    EXPECT_STREQ(d.table[1].data, "Absolute");
}

TEST_F(FormDialogTest, TooLongNumberBecomesRng) {
    io.keys({Down});
    clear_text(io, 6);
    io.type("1e9"); // 1E+009 needs eight columns
    io.keys({Down, Down, Enter});
    EXPECT_EQ(d.run(), 1);
    EXPECT_STREQ(d.table[2].data, "RNG");
    // The dialog says so on the message line when it reads the next key.
    const auto& frames = io.key_frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_NE(platform::frame_row(frames[frames.size() - 2], 25).find(kRangeMessage), std::string::npos);
}

TEST_F(FormDialogTest, F2ThenEscLeavesTheFieldAsItWas) {
    io.keys({F2, Down, Esc, Down, Down, Down, Enter});
    EXPECT_EQ(d.run(), 1);
    EXPECT_STREQ(d.table[1].data, "Absolute");
}

TEST_F(FormDialogTest, BoxLiesOneRowBelowTheTitleBar) {
    io.keys({Esc});
    d.run();
    const auto& f = io.key_frames().front();
    auto ch = [&](int row, int col) { return f[static_cast<std::size_t>((row - 1) * 80 + col - 1)].ch; };
    // Six labels: frame rows 10 to 17 from column 28, 34 columns wide.
    EXPECT_EQ(ch(10, 28), 0xC9);
    EXPECT_EQ(ch(10, 61), 0xBB);
    EXPECT_EQ(ch(17, 28), 0xC8);
    EXPECT_EQ(ch(17, 61), 0xBC);
    EXPECT_NE(ch(9, 28), 0xC9); // the title bar row has no frame
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(f, 16)).substr(30, 25), "   │  OK  │      │CANCEL│"_cp);
}

TEST_F(FormDialogTest, NumberCheckOnlyForANonZeroValueWithSelection) {
    struct Case {
        int sel;
        const char* typed;
        const char* kept;
    } cases[] = {
        {1, "14.7", "14.700"},
        {1, "2e1", "20.000"},
        {0, "14.7", "14.7"}, // selection 0: kept as typed
        {1, "0", "0"},       // reads as 0: not formatted
        {1, "0.00", "0.00"},
        {1, "abc", "abc"},
        {1, "", ""},
    };
    for (const Case& c : cases) {
        Dialog dlg;
        dlg.table[2].sel = static_cast<std::uint8_t>(c.sel);
        io.keys({Enter});
        clear_text(io, 6);
        io.type(c.typed);
        io.keys({Down, Down, Enter}); // over the note to OK
        EXPECT_EQ(dlg.run(), 1) << c.typed;
        EXPECT_STREQ(dlg.table[2].data, c.kept) << "sel " << c.sel << ", " << c.typed;
        EXPECT_EQ(io.keys_left(), 0u);
    }
}

TEST_F(FormDialogTest, TheCurrentButtonIsHighlighted) {
    io.keys({Down, Down, Down}); // to OK
    io.keys({Right, Left, Enter});
    EXPECT_EQ(d.run(), 1);
    const auto& frames = io.key_frames();
    ASSERT_EQ(frames.size(), 6u);
    auto attr = [](const platform::ScreenMemory& f, int row, int col) {
        return f[static_cast<std::size_t>((row - 1) * 80 + col - 1)].attr;
    };
    const std::uint8_t on = reverse_attr(0x1F), off = 0x1F;
    struct Expected {
        std::size_t frame;
        std::uint8_t ok, cancel;
    } expected[] = {{3, on, off}, {4, off, on}, {5, on, off}};
    for (const Expected& e : expected)
        for (int row = 15; row <= 17; ++row) {
            // Each button's box: 3 rows by its width of 8 columns.
            EXPECT_EQ(attr(frames[e.frame], row, 34), e.ok) << e.frame << " row " << row;
            EXPECT_EQ(attr(frames[e.frame], row, 41), e.ok) << e.frame << " row " << row;
            EXPECT_EQ(attr(frames[e.frame], row, 48), e.cancel) << e.frame << " row " << row;
            EXPECT_EQ(attr(frames[e.frame], row, 55), e.cancel) << e.frame << " row " << row;
        }
    EXPECT_EQ(attr(frames[3], 15, 42), off);
}
