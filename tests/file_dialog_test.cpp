/*
 * Drives the file dialog with scripted keys over a temporary directory tree, and tests the path,
 * pattern, sorting and text cutting helpers beneath it. A dialog test either lets the dialog
 * return a name or lets the keys run out, which throws and leaves the dialog drawn for inspection.
 * The dialog starts in data_dir and works through the process's current directory, so both are
 * state that the fixture sets and that loops must put back between cases. Screen positions count
 * from 1, while the recorded frames are arrays indexed from 0.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "filesel/file_dialog.h"
#include "filesel/file_lists.h"
#include "platform/cp437.h"
#include "platform/files/disk.h"
#include "screen/cut_text.h"
#include "screen/screen.h"
#include "tests/support.h"

using namespace platform::keys;
namespace fs = std::filesystem;

namespace {

// The content is only filler. Whether the dialog lists a file depends here on its size and a
// leading dot: notes.txt appears in spite of its extension, and wrong.app does not.
void make_file(const fs::path& p, std::size_t bytes) {
    std::ofstream out(p, std::ios::binary);
    out << std::string(bytes, 'x');
}

} // namespace

// A directory tree in a temporary directory:
//   prog/                 the program directory
//   home/                 offered as "~"
//   media/usb/            offered as a mounted file system
//   data/                 where the dialog starts
//     notes.txt PLANT1.APP old.app v2.APP   (application sizes)
//     wrong.app (3000 bytes)  .hidden.app   (never listed)
//     jobs/boiler.app  .cache/  empty/
class FileDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fixed attribute, so the tests can tell a highlighted cell, reverse_attr(menu_attr),
        // from a plain one.
        menu_attr = 0x70;
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/qtx-filesel-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        // Remembered before the directory changes below, for TearDown to return to.
        start_cwd = fs::current_path();
        for (const char* d : {"prog", "home", "media/usb", "data/jobs", "data/.cache", "data/empty"})
            fs::create_directories(root / d);
        make_file(root / "data/notes.txt", 3351);
        make_file(root / "data/PLANT1.APP", 3351);
        make_file(root / "data/old.app", 3792);
        make_file(root / "data/v2.APP", 3858);
        make_file(root / "data/wrong.app", 3000);
        // Its size is an accepted one, so only the leading dot can keep it out of the list.
        make_file(root / "data/.hidden.app", 3351);
        make_file(root / "data/jobs/boiler.app", 3351);
        program_dir = (root / "prog").string();
        data_dir = (root / "data").string();
        fs::current_path(program_dir);
        // Replaces the machine's own home and mounts, so the drive list is "/", "~" and "usb"
        // wherever the test runs.
        platform::set_drive_roots_for_test((root / "home").string(), {(root / "media/usb").string()});
    }
    void TearDown() override {
        platform::clear_drive_roots_for_test();
        // The process leaves the tree before the tree is removed.
        fs::current_path(start_cwd);
        fs::remove_all(root);
    }
    // Runs the dialog until the key script runs out and leaves it on the screen.
    void run_until_keys_run_out(const std::string& initial = "") {
        // The exception skips the dialog's normal ending, so its window stays in video memory and
        // the current directory stays where the dialog had moved. A test that goes on from there
        // may have to restore the directory itself.
        EXPECT_THROW(file_dialog(initial), platform::ScriptExhausted);
    }
    // The eight rows of a list window as text.
    static std::vector<std::string> window(int col, int width) {
        std::vector<std::string> rows;
        for (int r = 12; r < 20; ++r) {
            // Trailing blanks are dropped, so an unused row compares equal to an empty string.
            std::string s = screen_span(r, col, col + width - 1);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            rows.push_back(s);
        }
        return rows;
    }
    // Column 17 is the first text column inside the frame of the file list; the directory list has
    // its own at 35.
    static std::vector<std::string> files() { return window(17, 12); }
    static std::vector<std::string> dirs() { return window(35, 12); }
    static std::string field() { return screen_span(6, 26, 61); }
    static std::string path_line() { return screen_span(8, 21, 60); }
    // s must not be longer than n: the difference is unsigned and would wrap to a huge count.
    static std::string padded(std::string s, std::size_t n) { return s.append(n - s.size(), ' '); }

    fs::path root;
    fs::path start_cwd;
};

// The expected window shows several rules together: hidden and wrongly sized files are left out,
// names sort without regard to case (old.app before PLANT1.APP), and "." and ".." come before the
// other directories.
TEST_F(FileDialogTest, OpensOnTheDataDirectoryWithEveryApplicationFile) {
    run_until_keys_run_out();
    // Padded to the full 40 columns, so the right border of the expected row stays in its place.
    std::string path = padded(data_dir, 40);
    EXPECT_TRUE(screen_matches({
        "",
        "",
        "",
        "                                   File Menu",
        "  ╔══════════════════════════════════════════════════════════════════════════╗",
        "  ║           File Name: *.*                                                 ║█",
        "  ║                                                                          ║█",
        "  ║           Path: " + path + "                 ║█",
        "  ║                                                                          ║█",
        "  ║                 Files         Directories      Drives                    ║█",
        "  ║           ┌──────────────┐  ┌──────────────┐  ┌───────┐                  ║█",
        "  ║           │ notes.txt    │  │ .            │  │ /     │                  ║█",
        "  ║           │ old.app      │  │ ..           │  │ ~     │                  ║█",
        "  ║           │ PLANT1.APP   │  │ empty        │  │ usb   │                  ║█",
        "  ║           │ v2.APP       │  │ jobs         │  │       │                  ║█",
        "  ║           │              │  │              │  │       │                  ║█",
        "  ║           │              │  │              │  │       │                  ║█",
        "  ║           │              │  │              │  │       │                  ║█",
        "  ║           │              │  │              │  │       │                  ║█",
        "  ║           └──────────────┘  └──────────────┘  └───────┘                  ║█",
        "  ║                         ┌──────┐       ┌──────┐                          ║█",
        "  ║                         │  OK  │       │CANCEL│                          ║█",
        "  ║                         └──────┘       └──────┘                          ║█",
        "  ╚══════════════════════════════════════════════════════════════════════════╝█",
        "   ████████████████████████████████████████████████████████████████████████████",
    }));
}

// Each case ends the dialog, with a name or without one. The first Down enters the file list on
// its first file, so a second Down reaches old.app. From that list, Right goes on to directories,
// drives, OK and CANCEL. In the directory list three Downs pass "..", "empty" and reach "jobs".
TEST_F(FileDialogTest, ConfirmingOrCancellingLeavesTheProgramDirectoryAndTheScreen) {
    const std::string data = data_dir, jobs = (root / "data/jobs").string();
    struct Case {
        const char* what;
        std::vector<std::uint16_t> keys;
        const char* typed; // typed after the keys, then Enter
        // Empty when the dialog was cancelled.
        std::optional<std::string> name;
        // The expected data_dir, which changes only if a name was confirmed: entering jobs and
        // then pressing Esc leaves it at data.
        std::string dir;
    } cases[] = {
        {"a file chosen from the list", {Down, Down, Enter}, nullptr, "old.app", data},
        {"Shift+Tab moves on from the field", {ShiftTab, Enter}, nullptr, "notes.txt", data},
        {"Tab in the field does nothing", {Tab, Enter, Esc}, nullptr, std::nullopt, data},
        {"a name typed with its directory", {Del, Del, Del}, "jobs/boiler.app", "boiler.app", jobs},
        {"a name not there yet", {Del, Del, Del}, "new plant.app", "new plant.app", data},
        {"Esc in the field", {Esc}, nullptr, std::nullopt, data},
        {"Esc in a list", {Down, Esc}, nullptr, std::nullopt, data},
        {"Enter on CANCEL", {Down, Right, Right, Right, Right, Enter}, nullptr, std::nullopt, data},
        {"Enter on *.* keeps the dialog open", {Enter, Esc}, nullptr, std::nullopt, data},
        {"a directory chosen, then Esc", {Down, Right, Down, Down, Down, Enter, Esc}, nullptr,
         std::nullopt, data},
        {"a directory chosen, then a file", {Down, Right, Down, Down, Down, Enter, Down, Enter},
         nullptr, "boiler.app", jobs},
        {"\".\" chosen, then a file", {Down, Right, Enter, Down, Enter}, nullptr, "notes.txt", data},
    };
    const platform::ScreenMemory before = platform::video_memory();
    for (const Case& c : cases) {
        // An earlier case may have moved it to jobs.
        data_dir = data;
        for (std::uint16_t k : c.keys) io.key(k);
        if (c.typed) {
            io.type(c.typed);
            io.key(Enter);
        }
        EXPECT_EQ(file_dialog(""), c.name) << c.what;
        // No key left over means the dialog ended on the last one, not before it. Needing more
        // keys would throw instead.
        EXPECT_EQ(io.keys_left(), 0u) << c.what;
        EXPECT_EQ(data_dir, c.dir) << c.what; // where a name was confirmed
        EXPECT_EQ(fs::current_path(), fs::path(program_dir)) << c.what;
        EXPECT_EQ(platform::video_memory(), before) << c.what;
    }
}

TEST_F(FileDialogTest, APatternFiltersTheFileListCaseSensitively) {
    // Removes the three characters of the initial "*.*" before the new text is typed.
    io.keys({Del, Del, Del});
    io.type("*.APP");
    io.keys({Enter});
    run_until_keys_run_out();
    // old.app has an accepted size but is filtered out by the case of its extension. Enter on a
    // pattern refreshes the list and does not close the dialog.
    EXPECT_EQ(files(), (std::vector<std::string>{"PLANT1.APP", "v2.APP", "", "", "", "", "", ""}));
    EXPECT_EQ(field(), padded("*.APP", 36));
}

// The parent is the root of the temporary tree, which holds directories but no files, so the file
// list comes back empty and the field returns to "*.*".
TEST_F(FileDialogTest, DotDotMovesToTheParentAndRefreshesEverything) {
    io.keys({Del, Del, Del});
    io.type("..");
    io.keys({Enter});
    run_until_keys_run_out();
    EXPECT_EQ(field(), padded("*.*", 36));
    EXPECT_EQ(path_line(), padded(root.string(), 40));
    EXPECT_EQ(dirs(), (std::vector<std::string>{".", "..", "data", "home", "media", "prog", "", ""}));
    EXPECT_EQ(files(), std::vector<std::string>(8, ""));
    EXPECT_EQ(data_dir, (root / "data").string()); // no name confirmed yet
}

// "." chosen in the directory list stays in the directory and reads its lists
// again, with the pattern of the field; it never ends the dialog.
TEST_F(FileDialogTest, DotChosenRefreshesTheListsWhereTheyAre) {
    // A pattern in the field survives the refresh, but a plain name such as plant.app is replaced
    // by "*.*".
    struct Case {
        const char* initial;
        const char* field; // after "." was chosen
        std::vector<std::string> files;
    } cases[] = {
        {"*.APP", "*.APP", {"PLANT1.APP", "v2.APP"}},
        {"plant.app", "*.*", {"notes.txt", "old.app", "PLANT1.APP", "v2.APP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initial);
        io.keys({Down, Right, Enter}); // the file list, the directory list: "."
        run_until_keys_run_out(c.initial);
        std::vector<std::string> want = c.files;
        // Filled up with empty strings to the eight rows that files() returns.
        want.resize(8);
        EXPECT_EQ(files(), want);
        EXPECT_EQ(field(), padded(c.field, 36));
        EXPECT_EQ(path_line(), padded(data_dir, 40));
        EXPECT_EQ(platform::cell(6, 26).attr, reverse_attr(menu_attr)); // back in the field
        EXPECT_EQ(fs::current_path(), root / "data");
        // The dialog was left by an exception with the current directory still in data, so the
        // next case needs it set back.
        fs::current_path(program_dir);
    }
}

TEST_F(FileDialogTest, DownFromTheFieldPassesThePathLineAndAnEmptyFileList) {
    const std::uint8_t bar = reverse_attr(menu_attr);
    io.keys({Down});
    run_until_keys_run_out();
    EXPECT_EQ(platform::cell(12, 17).attr, bar); // the first file highlighted
    EXPECT_EQ(platform::cell(12, 35).attr, menu_attr);

    // This directory has no files, so the same single Down must land on the directory list.
    data_dir = (root / "data/empty").string();
    io.keys({Down});
    run_until_keys_run_out();
    EXPECT_EQ(platform::cell(12, 17).attr, menu_attr);
    EXPECT_EQ(platform::cell(12, 35).attr, bar); // "." of the directory list
    EXPECT_EQ(screen_span(12, 35, 36), ". ");
}

TEST_F(FileDialogTest, TitleFieldAndButtonsAreHighlightedInTurn) {
    const std::uint8_t bar = reverse_attr(menu_attr);
    // True only if the whole button, three rows by eight columns with its frame, has the given
    // attribute. OK starts at column 29 and CANCEL at 44.
    auto block_is = [](int col, std::uint8_t attr) {
        for (int r = 21; r <= 23; ++r)
            for (int c = col; c < col + 8; ++c)
                if (platform::cell(r, c).attr != attr) return false;
        return true;
    };
    run_until_keys_run_out(); // in the name field
    // The title bar covers columns 3 to 78 of row 4; column 2, just outside it, keeps the ordinary
    // 0x07.
    for (int c : {3, 36, 78}) EXPECT_EQ(platform::cell(4, c).attr, bar) << c;
    EXPECT_EQ(platform::cell(4, 2).attr, 0x07);
    for (int c : {26, 61}) EXPECT_EQ(platform::cell(6, c).attr, bar) << c;
    EXPECT_EQ(platform::cell(6, 62).attr, menu_attr);
    EXPECT_TRUE(block_is(29, menu_attr));

    // Each run opens a new dialog that starts in the name field again, so the keys are counted
    // from there.
    io.keys({Down, Right, Right, Right}); // file, directory and drive lists, then OK
    run_until_keys_run_out();
    EXPECT_TRUE(block_is(29, bar));
    EXPECT_EQ(platform::cell(6, 26).attr, menu_attr);

    io.keys({Down, Right, Right, Right, Right}); // on to CANCEL: OK is plain again
    run_until_keys_run_out();
    EXPECT_TRUE(block_is(29, menu_attr));
    EXPECT_TRUE(block_is(44, bar));
}

TEST_F(FileDialogTest, ADriveMovesToItsDirectory) {
    // Field, file list, directory list, drive list; the second drive is "~".
    io.keys({Down, Right, Right, Down, Enter});
    // After the move the dialog is still open, with the new path shown and the field back at
    // "*.*".
    run_until_keys_run_out();
    EXPECT_EQ(path_line(), padded((root / "home").string(), 40));
    EXPECT_EQ(field(), padded("*.*", 36));
}

TEST_F(FileDialogTest, AListStopsAt299Entries) {
    fs::create_directory(root / "many");
    for (int i = 1; i <= 310; ++i) {
        char name[16];
        // Three digits with leading zeros make name order the same as number order.
        std::snprintf(name, sizeof name, "f%03d.app", i);
        make_file(root / "many" / name, 3351);
    }
    data_dir = (root / "many").string();
    io.key(Down);
    // The Down before the loop reaches f001.app, so 305 more would reach f306.app if the list did
    // not end at f299.app.
    for (int i = 0; i < 305; ++i) io.key(Down); // six more than the list holds
    io.key(Enter);
    EXPECT_EQ(file_dialog(""), "f299.app");
    // A frame is kept for each key read, so the last one shows the screen as Enter found it.
    const platform::ScreenMemory& last = io.key_frames().back();
    for (int r = 12; r < 20; ++r) {
        char want[16];
        // With the bar on the last row, the eight rows show entries 292 to 299.
        std::snprintf(want, sizeof want, "f%03d.app    ", 292 + (r - 12));
        // frame_row gives UTF-8, where a box character takes several bytes, so the offset is
        // measured from the prefix text and not counted in columns.
        EXPECT_EQ(platform::frame_row(last, r).substr(std::string("  ║           │ ").size(), 12), want);
    }
    EXPECT_EQ(last[(19 - 1) * 80 + 16].attr, reverse_attr(menu_attr)); // the bar on the last row
}

TEST_F(FileDialogTest, LongNamesAndPathsAreShownCutButChosenWhole) {
    const fs::path deep = root / "data/a directory whose name is long";
    const std::string name = "a file name longer than the list.app";
    fs::create_directory(deep);
    make_file(deep / name, 3351);
    data_dir = deep.string();
    io.keys({Down, Enter});
    EXPECT_EQ(file_dialog(""), name);
    const platform::ScreenMemory& first = io.key_frames().front();
    // Converted to the code page first, so that one byte is one column and position 20 is screen
    // column 21. The path is cut on the left: the mark and its last 38 characters fill 39 columns.
    std::string path_shown = cp437::from_utf8(platform::frame_row(first, 8)).substr(20, 39);
    EXPECT_EQ(path_shown, "\xAE" + deep.string().substr(deep.string().size() - 38));
    // Names are cut on the right, here to 11 characters and the mark, yet the dialog returned the
    // whole name.
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(first, 12)).substr(16, 12), "a file name\xAF");
}

// change_path enters the directory part of its argument and leaves the rest in it, or "*.*" if
// nothing remains. On -1 the argument holds the directory that could not be entered and the
// current directory has not moved, not even part way: jobs/nope/x.app stays in data although jobs
// exists.
TEST_F(FileDialogTest, ChangePath) {
    const fs::path data = root / "data";
    struct Case {
        std::string text;
        int result;
        std::string left;
        fs::path cwd;
    } cases[] = {
        {"", 0, "*.*", data},
        {"jobs", 0, "*.*", data / "jobs"},
        {"jobs/*.APP", 0, "*.APP", data / "jobs"},
        {"jobs/", 0, "*.*", data / "jobs"},
        {"x.app", 0, "x.app", data},
        {"..", 0, "*.*", root},
        {"../prog/a.app", 0, "a.app", root / "prog"},
        {(data / "jobs/b.app").string(), 0, "b.app", data / "jobs"},
        {"/", 0, "*.*", "/"},
        {"~", 0, "*.*", root / "home"},
        {"~/q.app", 0, "q.app", root / "home"},
        {"nope/x.app", -1, "nope", data},
        {"jobs/nope/x.app", -1, "jobs/nope", data},
        {"~/nope/x.app", -1, "~/nope", data},
        {"notes.txt/x.app", -1, "notes.txt", data},
    };
    for (const Case& c : cases) {
        // Relative texts are resolved from here, and the previous case may have moved elsewhere.
        fs::current_path(data);
        std::string p = c.text;
        EXPECT_EQ(change_path(p), c.result) << c.text;
        EXPECT_EQ(p, c.left) << c.text;
        EXPECT_EQ(fs::current_path(), c.cwd) << c.text;
    }
    // With a home directory that does not exist, "~" gives -2, and both the text and the current
    // directory stay as they were.
    platform::set_drive_roots_for_test((root / "gone").string(), {});
    std::string p = "~/q.app";
    EXPECT_EQ(change_path(p), -2);
    EXPECT_EQ(p, "~/q.app");
    EXPECT_EQ(fs::current_path(), data);
}

// "*.*" also matches a name without a dot, and letters match only in the same case.
TEST(FileListNames, MatchingAndOrder) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "README", true},  {"*.*", "a.b.c", true},    {"*", "plant.app", true},
        {"*.APP", "X.APP", true}, {"*.APP", "x.app", false}, {"*.app", "x.app.bak", false},
        {"p?ant*", "plant1.app", true}, {"*1*", "plant1.app", true}, {"*2*", "plant1.app", false},
    };
    for (const Case& c : cases) EXPECT_EQ(name_matches(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;

    // Sorting ignores case first and puts capitals ahead on a tie. The input has "ab" before "AB",
    // so the reversed pair in the result comes from that tie rule and not from the input order.
    std::vector<std::string> names = {"b.app", "A.app", "a.app", "C", "ab", "AB", "a"};
    std::sort(names.begin(), names.end(), name_compare);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "A.app", "a.app", "AB", "ab", "b.app", "C"}));
}

TEST_F(FileDialogTest, NamesAreCodePageTextAndOnlyThoseItCanSpellAreListed) {
    make_file(root / "data/pl\u00e4nt.app", 3351);       // ä is 0x84 in the code page
    make_file(root / "data/\u65e5\u672c.app", 3351);     // no code page form
    make_file(root / "data/bad\xff.app", 3351);          // not UTF-8 at all
    // list_files is given only a pattern and reads the current directory.
    fs::current_path(root / "data");
    std::string every = "*.*";
    std::vector<std::string> names;
    for (const ListEntry& e : list_files(every)) names.push_back(e.text);
    EXPECT_EQ(names, (std::vector<std::string>{"notes.txt", "old.app", "PLANT1.APP", "pl\x84nt.app",
                                               "v2.APP"}));
    // os_text turns a code page name back into the UTF-8 name on disk, while shown_text puts "?"
    // for a character the code page lacks.
    EXPECT_EQ(platform::os_text("pl\x84nt.app"), "pl\u00e4nt.app");
    EXPECT_EQ(platform::shown_text("\u65e5.app"), "?.app");
}

// The width includes the mark: nine characters fit in 9, but at 8 only seven remain beside it. At
// width 1 the mark stands alone. One expected literal is split after \xAE because the d of "data"
// is a hex digit and would be read as part of the escape.
TEST(CutText, ShownCutWithAMarkOnTheCutSide) {
    struct Case {
        const char* text;
        int width;
        CutSide side;
        const char* shown;
    } cases[] = {
        {"plant.app", 9, CutSide::End, "plant.app"},
        {"plant.app", 8, CutSide::End, "plant.a\xAF"},
        {"/tmp/data/jobs", 14, CutSide::Start, "/tmp/data/jobs"},
        {"/tmp/data/jobs", 10, CutSide::Start, "\xAE" "data/jobs"},
        {"ab", 1, CutSide::End, "\xAF"},
        {"", 5, CutSide::End, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cut_text(c.text, c.width, c.side), c.shown) << c.text;
}
