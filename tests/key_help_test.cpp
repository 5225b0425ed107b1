// F1 in every place the keyboard reaches: the help box comes over the screen,
// any key takes it away, and screen, cursor, fields and editing mode are as
// they were; F1 reaches no command.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "entry/app_screen.h"
#include "entry/caution.h"
#include "entry/field_help.h"
#include "entry/flow_fields.h"
#include "entry/fluid_flow_screen.h"
#include "entry/form_dialog.h"
#include "entry/model_config.h"
#include "filesel/file_dialog.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "platform/files/disk.h"
#include "platform/scripted/scripted.h"
#include "report/quick_calc.h"
#include "screen/insert_mode.h"
#include "screen/key_help.h"
#include "screen/line_edit.h"
#include "screen/popups.h"
#include "screen/report_view.h"
#include "screen/screen.h"
#include "shell/menu_bar.h"
#include "shell/shell.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using namespace platform::keys;
namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kAnyKey = 0x2D78; // x: closes the box and does nothing else

// What F1 must leave as it was.
struct State {
    platform::ScreenMemory cells;
    std::uint16_t shape;
    int row, col;
    std::uint8_t insert;
    // Built by data_digest(); kept as one string, so a comparison says that some field changed but
    // not which one.
    std::string data; // every field text and selection of the application and dialogs
    // Compares the members in declaration order; a member added to State joins the comparison, but
    // rows_differing() must be extended by hand to name it.
    bool operator==(const State&) const = default;
};

// Flattens the texts and selections into one string that can be compared. The \x01 and \x02 marks
// keep neighbours apart: without them the texts "1" and "23" would read the same as "12" and "3".
// The cast to int writes sel as a number, where a byte-sized type would be streamed as a
// character.
std::string data_digest() {
    std::ostringstream out;
    for (const ScreenField& f : FC_EDITBASE) out << f.data << '\x01' << int(f.sel) << '\x02';
    // A dialog table missing from this list could be altered by F1 without a test noticing. The
    // same list stands in EveryPlaceAndFieldFitsTheScreenWhole, so a new table belongs in both.
    const std::span<const EditField> tables[] = {
        base_cond_table, units_table,   menu_defaults_table, default_units_table,
        rep_info_table,  supp_info_table, monitor_table,     printer_table,
        tp_override_table, dim_override_table, k_override_table,
    };
    for (auto t : tables)
        for (const EditField& f : t) out << f.data << '\x01' << int(f.sel) << '\x02';
    return out.str();
}

State state_now() {
    return {platform::video_memory(), platform::cursor_shape(), platform::cursor_row(),
            platform::cursor_col(), insert_mode, data_digest()};
}

// The scripted keyboard that keeps the state at every key read.
class Recorder : public platform::ScriptedBackend {
public:
    // One key read: the state at the moment the program asked, and the key it then got. What a key
    // did therefore shows in the entry after its own.
    struct Read {
        State before;
        std::uint16_t key = 0;
    };
    // The entry is pushed before the base class hands out the key, so the snapshot holds what the
    // program had drawn and set when it asked. The key starts as 0 and is filled in once it is
    // known.
    std::uint16_t read_key() override {
        reads.push_back({state_now(), 0});
        reads.back().key = ScriptedBackend::read_key();
        return reads.back().key;
    }
    std::vector<Read> reads;
};

// Joins the rows, numbered from 1, with a line break after each, so a searched text cannot match
// across the end of one row and the start of the next.
std::string text_of(const platform::ScreenMemory& cells) {
    std::string all;
    for (int r = 1; r <= platform::kRows; ++r) all += platform::frame_row(cells, r) + "\n";
    return all;
}

// Explains a failed State comparison. Cells are compared whole, attribute included, so a row that
// differs in colour alone is printed with the same text twice.
std::string rows_differing(const State& a, const State& b) {
    std::string out;
    for (int r = 1; r <= platform::kRows; ++r)
        for (int c = 1; c <= platform::kCols; ++c) {
            // Rows and columns count from 1, the cells from 0: with 80 columns, row 2, column 3 is
            // (2 - 1) * 80 + 3 - 1 = 82.
            const std::size_t i = static_cast<std::size_t>((r - 1) * platform::kCols + c - 1);
            if (a.cells[i] == b.cells[i]) continue;
            out += "row " + std::to_string(r) + ": |" + platform::frame_row(a.cells, r) + "|\n   now |" +
                   platform::frame_row(b.cells, r) + "|\n";
            // One differing cell is enough to report the row; this leaves the column loop and goes
            // on with the next row.
            break;
        }
    if (a.shape != b.shape) out += "cursor shape\n";
    if (a.row != b.row || a.col != b.col) out += "cursor position\n";
    if (a.insert != b.insert) out += "insert mode\n";
    if (a.data != b.data) out += "field texts\n";
    return out;
}

// The fixture of the tests that press keys. GoogleTest builds a new object for each test, so
// io.reads starts empty; a test that loops over several cases has to reset the program and clear
// the reads itself.
class KeyHelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_program_state();
        setup_display();
    }

    // The F1 reads whose box had the title: the box showed the line at the
    // next read, and at the read after the key that closed it everything was
    // as at F1. Returns how many there were.
    int check_every_f1(const std::string& title, const std::string& line) {
        int found = 0;
        const auto& reads = io.reads;
        // Works on triples of reads: i is F1, i + 1 the key that closes the box, i + 2 the next
        // key asked for. With F1, x, Right as reads 0, 1, 2, the box is in reads[1].before, and
        // reads[2].before must equal reads[0].before. Adding to i, not subtracting from size(),
        // keeps the unsigned bound right when nothing was read.
        for (std::size_t i = 0; i + 1 < reads.size(); ++i) {
            if (reads[i].key != F1) continue;
            const std::string shown = text_of(reads[i + 1].before.cells);
            // A box with another title, or no box at all, is passed over without a failure here.
            // Callers must compare the returned count with the number of F1 keys they sent, or a
            // missing box goes unnoticed.
            if (shown.find(title) == std::string::npos) continue;
            ++found;
            EXPECT_NE(shown.find(line), std::string::npos) << title << ", F1 #" << found << ":\n" << shown;
            // The box was shown but the script ended with it, so there is no later snapshot to
            // compare. That is reported as a failure, which means a script needs one more key
            // after the closing one.
            if (i + 2 >= reads.size()) {
                ADD_FAILURE() << title << ": nothing was read after the box closed";
                continue;
            }
            // Compares the whole State: cells with their colours, cursor shape and position,
            // insert mode and field data.
            EXPECT_EQ(reads[i + 2].before, reads[i].before)
                << title << ", F1 #" << found << ":\n"
                << rows_differing(reads[i].before, reads[i + 2].before);
        }
        return found;
    }
    // Counts the F1 keys read, whatever came on the screen. Set against the sums of
    // check_every_f1(), it shows that no F1 went without an expected box.
    int f1_count() const {
        int n = 0;
        for (const auto& r : io.reads) n += r.key == F1;
        return n;
    }

    Recorder io;
};

TEST_F(KeyHelpTest, MenuBarAndPullDown) {
    io.set_clock_millis(7'000'400);
    startup();
    // The second box is closed with Esc, a key that has its own meaning in a menu, to show that
    // the closing key is swallowed. Right and Left cancel out, so Enter opens menu 0 and Down goes
    // to item 1; the last F1 is pressed inside the pull-down.
    io.keys({F1, kAnyKey, Right, F1, Esc, Left, Enter, Down, F1, kAnyKey, Enter});
    int title = -1, item = -1;
    menu_bar(&title, &item);
    EXPECT_EQ(title, 0);
    EXPECT_EQ(item, 1); // F1 and the keys that closed the boxes moved nothing
    EXPECT_EQ(check_every_f1("Keys: menu bar", "open the pull-down menu"), 2);
    EXPECT_EQ(check_every_f1("Keys: pull-down menu", "F12"), 1);
}

// On every enabled field, with the cursor moved inside it and insert mode on.
TEST_F(KeyHelpTest, EveryFieldOfTheEntryScreen) {
    // The entry is held by value because the loop sets its model before entering it. The line is
    // searched in all boxes of the case together, since it belongs to particular fields.
    struct Case {
        const char* name;
        flow_test::Entry entry;
        const char* line; // shown on some field
    };
    flow_test::Entry gas = flow_test::metric_gas_std();
    Case cases[] = {
        {"liquid", flow_test::liquid_water(), "copy this maximum"},
        {"steam", flow_test::steam_400f(), "compute the steam density"},
        {"metric gas", gas, "as chosen in the Units column"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole test, so each case starts the program anyway from a reset
        // state, and the reads of the case before are dropped so that they are not counted again.
        reset_program_state();
        setup_display();
        io.reads.clear();
        c.entry.model = "QA01-10-H-T2";
        flow_test::enter(c.entry, io);
        std::strcpy(FC_EDITBASE[fc::PipeSize].data, "6");
        std::strcpy(FC_EDITBASE[fc::Schedule].data, "EXACT");
        // Which fields are enabled depends on the application entered, so the number of rounds,
        // and of boxes expected, is counted here and not written down.
        int enabled = 0;
        for (const ScreenField& f : FC_EDITBASE) enabled += f.enabled;
        // Ins is sent once before the loop and once after it, so the mode is switched back before
        // Esc leaves the screen.
        io.keys({Ins});
        // One round for each enabled field: Right takes the cursor off the first cell, so a box
        // that put it back at the start of the field would be caught, and Down goes on to the next
        // field.
        for (int i = 0; i < enabled; ++i) io.keys({Right, F1, kAnyKey, Down});
        io.keys({Ins, Esc});
        fluid_flow_screen();
        EXPECT_EQ(check_every_f1("Keys: Fluid & Flow screen", "leave the screen"), enabled);
        std::string shown;
        // Collects the screen that followed each F1, because the check above demands just the line
        // that all fields share.
        for (std::size_t i = 0; i + 1 < io.reads.size(); ++i)
            if (io.reads[i].key == F1) shown += text_of(io.reads[i + 1].before.cells);
        EXPECT_NE(shown.find(c.line), std::string::npos);
        // The screen read the whole script. A message or list brought up by F1 would have used up
        // keys and thrown the rounds out of step.
        EXPECT_EQ(io.keys_left(), 0u);
    }
}

// F1 on a field that holds a text not in its list: no message, no list, the
// text stays; then F2 and the list as usual.
TEST_F(KeyHelpTest, DialogFieldsAndButtons) {
    // Written straight into the table, past the dialog's own checks. The dialog must put this text
    // back on cancel too, although F2 and Enter chose a list entry in between.
    std::strcpy(units_table[1].data, "Imperial");
    io.keys({F1, kAnyKey, F2, Enter, Down});          // field 1: F1 leaves the bad text alone
    io.keys({Right, F1, kAnyKey, Down});              // field 2
    io.keys({F1, kAnyKey, Down, F1, kAnyKey, Esc});   // OK, then CANCEL
    EXPECT_EQ(form_dialog(units_labels, units_table, kUnitsFields), 0);
    EXPECT_EQ(check_every_f1("Keys: dialog (Units)", "choose from the field's list"), 2);
    EXPECT_EQ(check_every_f1("Keys: dialog, OK and CANCEL (Units)", "CANCEL puts every field back"), 2);
    EXPECT_STREQ(units_table[1].data, "Imperial"); // cancelled
}

// The Port field says what a Port may be, every form the Printing section of
// the README lists: the default printer's names, a printer's name, a PDF
// file, a device path, and "!" before any of them.
TEST_F(KeyHelpTest, ThePortFieldNamesWhatAPortMayBe) {
    // Three Downs lead from the first field to the fourth, Port.
    io.keys({Down, Down, Down, F1, kAnyKey, Esc});
    form_dialog(printer_labels, printer_table, kPrinterFields);
    // The same recorded reads are searched once per form. The count is 1 whether or not the form
    // is found; a missing form fails inside check_every_f1(). The two blanks after "NAME" tell the
    // plain printer name from "NAME.pdf".
    for (const char* form : {"LPT1:", "PRN:", "NAME  ", "NAME.pdf", "/dev/...", "!PORT", "is refused"})
        EXPECT_EQ(check_every_f1("Keys: dialog (Setup Printer Parameters)", form), 1) << form;
}

TEST_F(KeyHelpTest, SensorModelList) {
    redraw_entry_screen();
    // The two Enters between the boxes accept an entry in each of the first two lists, so the
    // second F1 falls on Head Style and its box has another title. The Enters decide the result:
    // the 15 passed in comes back as 05.
    io.keys({F1, kAnyKey, Enter, Enter, F1, kAnyKey, Enter});
    EXPECT_EQ(model_config("QA01-15"), "QA01-05-H-T1");
    EXPECT_EQ(check_every_f1("Keys: sensor model list (Sensor)", "keep the code chosen before"), 1);
    EXPECT_EQ(check_every_f1("Keys: sensor model list (Head Style)", "end the program at once"), 1);
}

TEST_F(KeyHelpTest, PickListAndMessageBoxes) {
    redraw_entry_screen();
    // Puts text on the screen outside the list and the message boxes, so the snapshots also prove
    // that the help box restores it.
    status_line("a line the box must leave");
    const char* const list[] = {"One", "Two", "Three", nullptr};
    // Down comes first, so the bar stands on "Two" when F1 is pressed; the result 1, counted from
    // 0, shows that it was still there afterwards.
    io.keys({Down, F1, kAnyKey, Enter});
    EXPECT_EQ(pick_list(5, 10, list, nullptr, 0, menu_attr), 1);
    io.keys({Left, F1, kAnyKey, Enter});
    EXPECT_EQ(message_box("Sure?", kMsgCancelFirst), 1);
    io.keys({F1, kAnyKey, Enter});
    EXPECT_EQ(message_box("Done.", kMsgOkOnly), 1);
    EXPECT_EQ(check_every_f1("Keys: pick list", "close the list, nothing chosen"), 1);
    EXPECT_EQ(check_every_f1("Keys: message box", " Enter "), 2);
    // One F1 in the list and two in the message boxes: the three boxes counted above account for
    // all F1 keys read.
    EXPECT_EQ(f1_count(), 3);
}

// The Quick Calc summary and the caution box close on any key; F1 there shows
// their keys first, and the next key still closes them.
TEST_F(KeyHelpTest, SummaryAndCautionBox) {
    flow_test::enter(flow_test::liquid_water(), io);
    calc_flow();
    // The first Enter answers the message, which comes before the summary. Had F1 or the key after
    // it closed the summary, the rest of the script would have been left over for the caution box
    // and keys_left() below would not be 0.
    io.keys({Enter, F1, kAnyKey, Enter}); // the minimum's low DP is told first
    show_quick_calc();
    io.keys({F1, kAnyKey, Enter});
    caution_box(liquid_std_flow_caution);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(check_every_f1("Keys: Quick Calc summary", "close the summary"), 1);
    EXPECT_EQ(check_every_f1("Keys: message box", "close the message"), 1);
}

// In colour and in monochrome, over a report in plain characters (Extended
// Characters? No) as over any other screen.
TEST_F(KeyHelpTest, ReportViewerInColourAndMonochrome) {
    for (int mono = 0; mono <= 1; ++mono) {
        SCOPED_TRACE(mono ? "monochrome" : "colour");
        reset_program_state();
        // The selections are set after the reset and before setup_display(), so that the display
        // is set up with them in place.
        monitor_table[1].sel = static_cast<std::uint8_t>(mono);
        printer_table[2].sel = 1;
        setup_display();
        io.reads.clear();
        redraw_entry_screen();
        // Fills the report with a run of 40 printable characters, '+' to 'R', then again from '+'.
        // There is no blank among them, so a cell the box failed to restore stands out.
        for (int i = 0; i < kReportSize; ++i) report_buffer[i] = static_cast<char>('+' + i % 40);
        io.keys({Down, F1, kAnyKey, PgDn, F1, kAnyKey, Esc});
        show_report(38, {});
        EXPECT_EQ(check_every_f1("Keys: report viewer", "print the report"), 2);
        // The frame in the message colours, the title as a highlight.
        const State& box = io.reads[2].before;
        auto attr_at = [&](int r, int c) {
            return box.cells[static_cast<std::size_t>((r - 1) * 80 + c - 1)].attr;
        };
        // frame_row() gives UTF-8, where a frame character takes several bytes. Turned back into
        // code page 437 there is one byte for each cell, so an offset plus 1 is a column: the
        // corner 0xC9 found at offset 4 stands in column 5.
        const std::string row = cp437::from_utf8(platform::frame_row(box.cells, 8));
        const int left = static_cast<int>(row.find('\xC9')) + 1;
        const int title = static_cast<int>(row.find("Keys")) + 1;
        // When the corner is missing, find() gives npos, which becomes -1 as an int and 0 after
        // the addition. Stopping here keeps attr_at() from looking at column 0.
        ASSERT_GT(left, 0);
        EXPECT_EQ(attr_at(8, left), mono ? 0x70 : menu_attr);
        EXPECT_EQ(attr_at(8, title), reverse_attr(mono ? 0x70 : menu_attr));
    }
}

// Adds a temporary directory tree for the file dialog. SetUp changes the working directory, the
// program and data directories and the drive roots; TearDown puts the drive roots and the working
// directory back and deletes the tree.
class KeyHelpFileTest : public KeyHelpTest {
protected:
    void SetUp() override {
        KeyHelpTest::SetUp();
        // Must be a writable array, because mkdtemp() replaces the X characters in place with the
        // name it made.
        char tmpl[] = "/tmp/qtx-keyhelp-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        // Kept before the change of directory below, since TearDown has to return there.
        start_cwd = fs::current_path();
        fs::create_directories(root / "prog");
        // Together with the file written next, this gives the data directory one subdirectory and
        // one file for the lists the test walks through.
        fs::create_directories(root / "data/jobs");
        std::ofstream(root / "data/PLANT1.APP", std::ios::binary) << std::string(3351, 'x');
        program_dir = (root / "prog").string();
        data_dir = (root / "data").string();
        fs::current_path(program_dir);
        platform::set_drive_roots_for_test((root / "prog").string(), {});
    }
    void TearDown() override {
        platform::clear_drive_roots_for_test();
        // Leaves the tree before it is deleted, as the working directory is inside it.
        fs::current_path(start_cwd);
        fs::remove_all(root);
    }
    fs::path root, start_cwd;
};

TEST_F(KeyHelpFileTest, NameListsAndButtons) {
    redraw_entry_screen();
    // Five boxes in one pass: one on the name field, one in each of the two lists, one on OK and
    // one on CANCEL. The final Enter falls on CANCEL, so the dialog returns no file name.
    io.keys({Right, F1, kAnyKey, Down});            // the name field
    io.keys({F1, kAnyKey, Tab, Down, F1, kAnyKey, Tab, Tab}); // files, directories
    io.keys({F1, kAnyKey, Right, F1, kAnyKey, Enter}); // OK, CANCEL
    EXPECT_EQ(file_dialog(""), std::nullopt);
    EXPECT_EQ(check_every_f1("Keys: File Menu, file name", "on to the lists"), 1);
    EXPECT_EQ(check_every_f1("Keys: File Menu, lists", "a file ends the dialog"), 2);
    EXPECT_EQ(check_every_f1("Keys: File Menu, OK and CANCEL", "from OK to CANCEL"), 2);
}

// The help box on a density field of a steam application, as the user sees it.
TEST_F(KeyHelpTest, BoxOnASteamDensityField) {
    flow_test::Entry steam = flow_test::steam_400f();
    steam.model = "QA01-10-H-T2";
    flow_test::enter(steam, io);
    std::strcpy(FC_EDITBASE[fc::PipeSize].data, "10");
    std::strcpy(FC_EDITBASE[fc::Schedule].data, "EXACT");
    // Down passes over disabled fields, so one is sent for each enabled field ahead of Density,
    // and the cursor ends on its maximum column.
    for (int n = 0; n < fc::Density; ++n)
        if (FC_EDITBASE[n].enabled) io.keys({Down});
    io.keys({F1, kAnyKey, Esc});
    fluid_flow_screen();
    // Guards the subtraction below: size() is unsigned, and size() - 2 would wrap round with fewer
    // than two reads.
    ASSERT_GE(io.reads.size(), 2u);
    // The script ends with F1, x, Esc. The read before the last is x, taken while the box was
    // still up.
    const platform::ScreenMemory& shown = io.reads[io.reads.size() - 2].before.cells;
    // The box covers the field; its first lines name it and its own keys.
    const std::vector<std::string> golden = {
        "                                                                                ",
        "╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ Model QA01-10-H-T2               Pipe Size 10.0 in   ID    10.020  in        ║",
        "║                                  Schedule EXACT      Wall  N/A     in        ║",
        "║  ╔══════════════════════ Keys: Fluid & Flow screen ══════════════════════╗   ║",
        "╠══║ Field          Density, maximum                                       ║█══╣",
        "║ F║ Unit           lbm/ft^3, as chosen in the Units column                ║█  ║",
        "║ F║ F3             copy this maximum into the nominal and minimum columns ║█  ║",
        "╠══║ F4             compute the steam density of this column               ║█══╣",
        "║ F║ Enter Down     leave the field, checked, for the next one             ║█  ║",
        "║  ║ Up             leave the field for the one above                      ║█  ║",
        "║  ║ Left Right     move inside the field                                  ║█  ║",
        "║  ║ Home End       to the first or the last cell of the field             ║█  ║",
        "║  ║ Backspace Del  delete before or at the cursor                         ║█  ║",
        "╠══║ Ins            switch between overwrite (│OVR│) and insert (│INS│)    ║█══╣",
        "║ F║ Esc            leave the screen for the menu bar                      ║█  ║",
        "║  ║ F9             end the program at once, without a question            ║█  ║",
        "║  ║ F10            the diagnostic dump                                    ║█  ║",
        "╟──║ F1             these keys, in every place                             ║█──╢",
        "║  ╚═══════════════════════ any key closes this box ═══════════════════════╝█  ║",
        "╠═══█████████████████████████████████████████████████████████████████████████══╣",
        "║                                                                              ║",
        "║                                                                              ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "                                                                                ",
    };
    for (std::size_t r = 0; r < golden.size(); ++r)
        EXPECT_EQ(platform::frame_row(shown, static_cast<int>(r) + 1), golden[r]) << "row " << r + 1;
}

} // namespace

namespace {

// Reduces each run of blanks to one and drops those at both ends, so texts can be compared
// whatever their padding: "F1    these keys " becomes "F1 these keys".
std::string collapsed(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The empty() test comes first because back() on an empty string is undefined; it also
        // drops the leading blanks.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The box fits the screen with its shadow and shows every key and every word
// of every line, in order.
::testing::AssertionResult fits_whole(const std::string& title, const std::vector<HelpLine>& lines) {
    const HelpBox box = help_box(title, lines);
    // The frame stands at col and col + width + 1, the shadow one column further. A box at column
    // 4 with 71 cells inside has its right frame at 76 and its shadow at 77, well within 80.
    if (box.row < 1 || box.row + box.height + 1 > 25 || box.col < 1 || box.col + box.width + 2 > 80)
        return ::testing::AssertionFailure() << title << ": box at row " << box.row << " col "
                                             << box.col << ", " << box.height << " x " << box.width;
    // The title has to lie between the two frame columns; the sum is the column just after its
    // last character, which may at most be that of the right frame.
    if (box.title_col <= box.col ||
        box.title_col + static_cast<int>(box.title.size()) > box.col + box.width + 1)
        return ::testing::AssertionFailure() << title << ": the title leaves the frame";
    std::string shown, wanted;
    for (const std::string& r : box.rows) {
        // Size in bytes equals width in cells because the rows hold one byte for each character.
        if (static_cast<int>(r.size()) != box.width)
            return ::testing::AssertionFailure() << title << ": a row of " << r.size() << " cells";
        // The added blank keeps the last word of one row apart from the first of the next. A line
        // wrapped over two rows then collapses to the same text as the unwrapped line, while a
        // word cut off, lost or out of order still shows.
        shown += r + " ";
    }
    for (const HelpLine& l : lines) wanted += l.keys + " " + l.what + " ";
    if (collapsed(shown) != collapsed(wanted))
        return ::testing::AssertionFailure() << title << ":\n shown  " << collapsed(shown)
                                             << "\n wanted " << collapsed(wanted);
    return ::testing::AssertionSuccess();
}

// Puts the field's own lines ahead of those of the place, the order in which the box on the
// density field shows them. The vector is taken by value, so the caller's lines are not changed.
std::vector<HelpLine> joined(std::vector<HelpLine> field, KeyPlace place) {
    for (HelpLine& l : key_lines(place)) field.push_back(std::move(l));
    return field;
}

} // namespace

TEST(KeyHelpBox, EveryPlaceAndFieldFitsTheScreenWhole) {
    reset_program_state();
    for (KeyPlace place : key_places())
        EXPECT_TRUE(fits_whole(key_help_title(place, std::string(32, 'T')), key_lines(place)));

    platform::ScriptedBackend io;
    const flow_test::Entry apps[] = {flow_test::liquid_water(), flow_test::steam_400f(),
                                     flow_test::metric_gas_std(), flow_test::duct_water()};
    for (const flow_test::Entry& app : apps) {
        reset_program_state();
        flow_test::enter(app, io);
        // Goes over all fields, enabled or not, as the help lines are asked for directly and not
        // through the screen.
        for (int n = 0; n < kFcFields; ++n)
            EXPECT_TRUE(fits_whole("Keys: Fluid & Flow screen field " + std::to_string(n),
                                   joined(entry_field_help(n), KeyPlace::EntryScreen)));
    }

    reset_program_state();
    const std::span<const EditField> tables[] = {
        base_cond_table, units_table,   menu_defaults_table, default_units_table,
        rep_info_table,  supp_info_table, monitor_table,     printer_table,
        tp_override_table, dim_override_table, k_override_table,
    };
    for (auto t : tables)
        for (int c = 1; c + 2 < static_cast<int>(t.size()); ++c)
            EXPECT_TRUE(fits_whole(std::string("Keys: dialog (") + t[0].data + ")",
                                   joined(dialog_field_help(t.data(), c, static_cast<int>(t.size()) - 2),
                                          KeyPlace::DialogField)));
}

// A list field names its list's entries; a number field its unit; F3 and F4
// only where they act.
TEST(KeyHelpBox, FieldLinesFollowTheField) {
    reset_program_state();
    platform::ScriptedBackend io;
    flow_test::enter(flow_test::liquid_water(), io);
    // Writes the help of one entry field as "keys: what" lines. A line break at the end of an
    // expected text then proves that nothing follows it, such as a further choice in a list.
    auto text = [](int n) {
        std::string all;
        for (const HelpLine& l : entry_field_help(n)) all += l.keys + ": " + l.what + "\n";
        return all;
    };
    struct Case {
        int field;
        const char* line;
        // False means that the text must be missing. The maximum, nominal and minimum columns are
        // at offsets 0, 1 and 2 from the field's number, so Flow offers F3 and Flow + 1 does not.
        bool shown;
    } cases[] = {
        {fc::FluidType, "Choices: Liquid, Gas, Steam\n", true},
        {fc::FluidType, "F2: choose from the field's list\n", true},
        {fc::Model, "Choices: QA01, QA02, QA03, QH01, QH02, QH03, QH04, QF01, QF02\n", true},
        {fc::Flow + 1, "Field: Flow Rate, nominal\n", true},
        {fc::Flow + 1, "Unit: lbm/hr, as chosen in the Units column\n", true},
        {fc::Flow, "F3: copy this maximum", true},
        {fc::Flow + 1, "F3:", false},
        {fc::Temp + 2, "Unit: \xF8" "F, as chosen", true},
        {fc::ID, "Unit: in\n", true},
        {fc::Density, "F4:", false}, // liquid: F4 only says steam is not chosen
        {fc::CpCv, "Unit: none, a ratio\n", true},
        {fc::PresKind, "Field: Pressure, gauge or absolute\n", true},
        {fc::FluidName, "Choices: any name; the list offers", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.field).find(c.line) != std::string::npos, c.shown)
            << "field " << c.field << ", " << c.line << "\n" << text(c.field);

    // The help follows the application entered: the same lambda must now give F4 on the density
    // columns, where it gave none for a liquid, and still none on the base density.
    reset_program_state();
    flow_test::enter(flow_test::steam_400f(), io);
    EXPECT_NE(text(fc::Density + 2).find("F4: compute the steam density of this column"),
              std::string::npos);
    EXPECT_EQ(text(fc::BaseDensity).find("F4:"), std::string::npos);

    // In a dialog a number names the unit field beside it on its row.
    auto dialog_text = [](int c) {
        std::string all;
        for (const HelpLine& l : dialog_field_help(base_cond_table, c, kBaseCondFields))
            all += l.keys + ": " + l.what + "\n";
        return all;
    };
    // Compared whole, not searched, so a number field is shown to have this one line and no more.
    // The literal is split because F is a hex digit: "\xF8F" would be read as one escape.
    EXPECT_EQ(dialog_text(1), "Unit: \xF8" "F, as chosen beside it\n");
    EXPECT_EQ(dialog_text(3), "Unit: PSI, as chosen beside it\n");
    EXPECT_NE(dialog_text(2).find("F2: choose from the field's list\n"), std::string::npos);
    EXPECT_EQ(dialog_text(kBaseCondFields - 1), ""); // the last number, OK beside it
}

// Every key of the README's Keys table is in some help box.
TEST(KeyHelpBox, EveryKeyOfTheReadmeIsInAHelpBox) {
    // Goes two levels up from the test data directory. QTX_TEST_DATA must not end in a slash, for
    // then the first parent_path() would just drop the slash.
    std::ifstream in(fs::path(QTX_TEST_DATA).parent_path().parent_path() / "README.md");
    ASSERT_TRUE(in) << "README.md not found";
    std::vector<std::string> help_keys;
    // Splits at blanks, so "Left Right" counts as two keys.
    auto add = [&](const std::string& keys) {
        std::istringstream words(keys);
        for (std::string w; words >> w;) help_keys.push_back(w);
    };
    for (KeyPlace place : key_places())
        for (const HelpLine& l : key_lines(place)) add(l.keys);
    // These keys belong to single fields and come from field_key_line(), so they are added by
    // name. A new FieldKey that the README mentions has to be added here as well.
    for (FieldKey k : {FieldKey::List, FieldKey::ModelParts, FieldKey::CopyMaximum,
                       FieldKey::SteamDensity})
        add(field_key_line(k).keys);

    bool in_keys = false;
    int rows = 0;
    std::vector<std::string> readme_keys;
    for (std::string line; std::getline(in, line);) {
        // Each second-level heading switches the section on or off. Deeper headings begin with
        // "###" and leave it as it is.
        if (line.starts_with("## ")) in_keys = line == "## Keys";
        if (!in_keys || !line.starts_with("| ") || line.starts_with("| key ")) continue;
        ++rows;
        // Takes the text between the first two bars: in "| F1, F2 | ..." the next " |" is at 8, so
        // 8 - 2 = 6 characters from position 2 give "F1, F2". The commas then become blanks for
        // the split into words.
        std::string cell = line.substr(2, line.find(" |", 2) - 2);
        for (char& c : cell)
            if (c == ',') c = ' ';
        std::istringstream words(cell);
        // Words that begin with a small letter are explanation, not key names. The cast is needed
        // because islower() is undefined for negative char values.
        for (std::string w; words >> w;)
            if (!std::islower(static_cast<unsigned char>(w[0]))) readme_keys.push_back(w); // "on the menu bar"
    }
    // Without this and the check for F1, a renamed heading or a changed table layout would leave
    // readme_keys empty and the loop below would pass with nothing compared.
    EXPECT_GE(rows, 10) << "the Keys table was not found";
    EXPECT_NE(std::find(readme_keys.begin(), readme_keys.end(), "F1"), readme_keys.end());
    // Checked in one direction: a key in a help box that the README leaves out is not reported.
    for (const std::string& k : readme_keys)
        EXPECT_NE(std::find(help_keys.begin(), help_keys.end(), k), help_keys.end())
            << "README key " << k << " is in no help box";
}
