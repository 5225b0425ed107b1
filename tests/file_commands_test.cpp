#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "batch/batch.h"
#include "calc/ratings.h"
#include "calc/structural.h"
#include "entry/flow_fields.h"
#include "filesel/file_dialog.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "platform/files/disk.h"
#include "screen/popups.h"
#include "screen/screen.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "store/app_file.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using namespace platform::keys;
namespace fs = std::filesystem;

// The File commands on a temporary tree: prog/ is where the program runs,
// data/ (with jobs/ inside) where application files go.
class FileCommandsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        char tmpl[] = "/tmp/qtx-filecmd-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root = tmpl;
        start_cwd = fs::current_path();
        fs::create_directories(root / "prog");
        fs::create_directories(root / "data/jobs");
        fs::current_path(root / "prog");
        platform::set_drive_roots_for_test((root / "prog").string(), {});
        startup();
        data_dir = (root / "data").string();
        std::strcpy(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2");
    }
    void TearDown() override {
        platform::clear_drive_roots_for_test();
        fs::current_path(start_cwd);
        fs::remove_all(root);
    }
    // Clears the file name field of the dialog and types a name in it, then Enter.
    void type_name(const std::string& name) {
        io.keys({Home});
        for (int i = 0; i < 36; ++i) io.key(Del);
        io.type(name);
        io.key(Enter);
    }
    bool shown_at_some_key(const std::string& cp_text) const {
        for (const platform::ScreenMemory& f : io.key_frames())
            for (int r = 1; r <= 25; ++r)
                if (cp437::from_utf8(platform::frame_row(f, r)).find(cp_text) != std::string::npos)
                    return true;
        return false;
    }
    static std::string bytes_of(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void file(int item) {
        file_command(item);
        EXPECT_EQ(io.keys_left(), 0u);
        EXPECT_EQ(fs::current_path(), root / "prog");
    }

    fs::path root;
    fs::path start_cwd;
};

TEST_F(FileCommandsTest, SaveAsIntoASubdirectoryThenSaveWithoutAQuestion) {
    app_changed = 1;
    io.keys({Enter, Down, Down, Down, Enter}); // File > Save as
    type_name("jobs/plant 1.app");
    menu_pass();
    EXPECT_EQ(fs::file_size(root / "data/jobs/plant 1.app"), 3351u);
    EXPECT_EQ(app_changed, 0);
    EXPECT_STREQ(app_file_name, "plant 1.app");
    EXPECT_EQ(data_dir, (root / "data/jobs").string());
    EXPECT_EQ(screen_span(1, 65, 79), "plant 1.app    ");

    app_changed = 1;
    std::strcpy(FC_EDITBASE[fc::Model].data, "QA02-20-H-T2");
    file(2); // Save: the file exists, and no question is asked
    EXPECT_EQ(app_changed, 0);
    std::string saved = bytes_of(root / "data/jobs/plant 1.app");
    EXPECT_NE(saved.find("QA02-20-H-T2"), std::string::npos);

    std::strcpy(app_file_name, "a name of twenty.app");
    show_file_name();
    EXPECT_EQ(screen_span(1, 65, 80), "a name of twen» "); // 14 characters and the mark
}

TEST_F(FileCommandsTest, SaveAfterABrowseLeftWithEscWritesWhereTheFileWasChosen) {
    type_name("jobs/kept.app");
    file(3); // Save as
    type_name("..");
    io.keys({Esc}); // Open: the lists moved up a directory, then Esc
    file(1);
    app_changed = 1;
    std::strcpy(FC_EDITBASE[fc::Model].data, "QA02-20-H-T2");
    file(2); // Save
    EXPECT_NE(bytes_of(root / "data/jobs/kept.app").find("QA02-20-H-T2"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "data/kept.app"));
    EXPECT_FALSE(fs::exists(root / "kept.app"));
}

TEST_F(FileCommandsTest, SaveWithoutAUsableNameIsSaveAs) {
    for (const char* name : {"", " lead space.app"}) {
        std::strcpy(app_file_name, name);
        app_changed = 1;
        io.keys({Esc}); // the file dialog, cancelled
        file(2);
        EXPECT_STREQ(app_file_name, name);
        EXPECT_EQ(app_changed, 1) << name;
    }
    EXPECT_TRUE(fs::is_empty(root / "data/jobs"));
}

TEST_F(FileCommandsTest, DeclinedOverwriteKeepsTheOldFileTheChangesAndTheOldName) {
    std::ofstream(root / "data/old.app") << "old contents";
    std::strcpy(app_file_name, "first.app");
    app_changed = 1;
    type_name("old.app");
    io.keys({Esc}); // "    File exists; Overwrite it?    "
    file(3);
    EXPECT_TRUE(shown_at_some_key("File exists; Overwrite it?"));
    EXPECT_EQ(bytes_of(root / "data/old.app"), "old contents");
    EXPECT_EQ(app_changed, 1);
    EXPECT_STREQ(app_file_name, "first.app");
}

// A File command that chose a name but neither wrote nor read that file leaves
// the name and the directory of the application as they were, so the next Save
// writes the application's own file and never the one just declined.
TEST_F(FileCommandsTest, ANameChosenButNotUsedIsForgotten) {
    std::ofstream(root / "data/jobs/old.app") << "old contents";
    std::ofstream(root / "data/jobs/short.app") << "not an application";
    struct Case {
        const char* what;
        int item;
        std::function<void()> keys;
    } cases[] = {
        {"Save as, overwrite declined", 3, [&] { type_name("jobs/old.app"), io.key(Enter); }},
        {"Save as, overwrite declined with Esc", 3, [&] { type_name("jobs/old.app"), io.key(Esc); }},
        {"Save as, a directory entered, then Esc", 3, [&] { type_name("jobs"), io.key(Esc); }},
        {"Open, file not found, then Esc", 1,
         [&] { type_name("jobs/missing.app"), io.keys({Enter, Esc}); }},
        {"Open, a file rejected, then Esc", 1,
         [&] { type_name("jobs/short.app"), io.keys({Enter, Esc}); }},
        {"Open, two failures in another directory, then Esc", 1, [&] {
             type_name("jobs/missing.app"), io.key(Enter);
             type_name("short.app"), io.keys({Enter, Esc});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::strcpy(app_file_name, "first.app");
        data_dir = (root / "data").string();
        app_changed = 0;
        c.keys();
        file(c.item);
        EXPECT_STREQ(app_file_name, "first.app");
        EXPECT_EQ(data_dir, (root / "data").string());

        app_changed = 1;
        file(2); // Save: the application's own file, without a question
        EXPECT_EQ(fs::file_size(root / "data/first.app"), 3351u);
        EXPECT_EQ(bytes_of(root / "data/jobs/old.app"), "old contents");
        fs::remove(root / "data/first.app");
    }
}

TEST_F(FileCommandsTest, OpenWithChangesAsksFirstWithCancelSelected) {
    ASSERT_EQ(app_file_write((root / "data/kept.app").c_str(), 1), 1);
    std::strcpy(FC_EDITBASE[fc::Model].data, "QA02-20-H-T2");
    std::strcpy(app_file_name, "first.app");
    for (std::uint16_t answer : {Enter, Esc}) { // CANCEL, Esc: nothing else happens
        app_changed = 1;
        const std::size_t before = io.key_frames().size();
        io.key(answer);
        file(1);
        ASSERT_EQ(io.key_frames().size(), before + 1); // no file dialog after it
        const platform::ScreenMemory& asked = io.key_frames().back();
        EXPECT_NE(cp437::from_utf8(platform::frame_row(asked, 11))
                      .find("    Disgard changes to existing file?    "),
                  std::string::npos);
        EXPECT_EQ(asked[(14 - 1) * 80 + 43].attr, reverse_attr(menu_attr)); // CANCEL
        EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA02-20-H-T2");
        EXPECT_EQ(app_changed, 1);
    }
    io.keys({Left, Enter}); // OK
    type_name("kept.app");
    file(1);
    EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2");
    EXPECT_EQ(app_changed, 0);

    const std::size_t before = io.key_frames().size();
    type_name("kept.app"); // without changes: straight to the dialog
    file(1);
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(io.key_frames()[before], 4)).find("File Menu"), 35u);
}

TEST_F(FileCommandsTest, AFailedWriteIsReportedAndLosesNothing) {
    std::strcpy(app_file_name, "plant.app");
    for (int item : {2, 4}) { // Save, Close
        app_changed = 1;
        io.keys({Enter});
        data_dir = (root / "no such directory").string();
        file(item);
        EXPECT_TRUE(shown_at_some_key("File error, changes not saved")) << item;
        EXPECT_EQ(app_changed, 1) << item;
        EXPECT_STREQ(app_file_name, "plant.app") << item;
        EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2") << item; // Close did not reset
    }
}

// A write that runs out of room part way (a file size limit stands in for a
// full disk) leaves the old file as it was.
TEST_F(FileCommandsTest, AWriteCutShortKeepsTheOldFile) {
    const std::string old(3351, 'o');
    std::ofstream(root / "data/plant.app", std::ios::binary) << old;
    std::strcpy(app_file_name, "plant.app");
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    for (int item : {2, 4}) { // Save, Close
        app_changed = 1;
        io.keys({Enter});
        file(item);
        EXPECT_EQ(app_changed, 1) << item;
        EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2") << item;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(shown_at_some_key("File error, changes not saved"));
    EXPECT_EQ(bytes_of(root / "data/plant.app"), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "data"), fs::directory_iterator()), 2);
}

TEST_F(FileCommandsTest, CloseWritesThenStartsANewApplication) {
    std::strcpy(app_file_name, "closing.app");
    app_changed = 1;
    file(4);
    EXPECT_EQ(fs::file_size(root / "data/closing.app"), 3351u);
    EXPECT_EQ(app_changed, 0);
    EXPECT_STREQ(app_file_name, "");
    EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "");
}

TEST_F(FileCommandsTest, CloseWithoutANameSaysHowAndChangesNothing) {
    const std::string how = "   Choose \"Save as\" to save file, or \"New\" \t\t\t\t\t\t   to reset.   ";
    ASSERT_EQ(how.size(), 64u);
    app_changed = 1;
    io.keys({Enter});
    file(4);
    EXPECT_TRUE(shown_at_some_key(how));
    EXPECT_EQ(app_changed, 1);
    EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2");
    EXPECT_TRUE(fs::is_empty(root / "data/jobs"));
}

TEST_F(FileCommandsTest, OpenReadsTheFileChosenAndClearsTheChanges) {
    ASSERT_EQ(app_file_write((root / "data/jobs/kept.app").c_str(), 1), 1);
    std::strcpy(FC_EDITBASE[fc::Model].data, "QA02-20-H-T2");
    app_changed = 1;
    io.keys({Left, Enter}); // the changes discarded
    // Down passes the empty file list to the directory list: ".", "..", then "jobs".
    io.keys({Down, Down, Down, Enter});
    io.keys({Down, Enter}); // the file list there: kept.app
    file(1);
    EXPECT_STREQ(FC_EDITBASE[fc::Model].data, "QA01-10-H-T2");
    EXPECT_EQ(screen_span(3, 9, 20), "QA01-10-H-T2"); // the entry screen redrawn
    EXPECT_EQ(app_changed, 0);
    EXPECT_STREQ(app_file_name, "kept.app");
}

TEST_F(FileCommandsTest, OpenOffersTheDialogAgainAfterAFileItCouldNotUse) {
    std::ofstream(root / "data/short.app") << "not an application";
    std::strcpy(app_file_name, "first.app");
    app_changed = 1;
    io.keys({Left, Enter}); // "    Disgard changes to existing file?    ": OK
    type_name("missing.app");
    io.keys({Enter}); // "   File not found.   "
    type_name("short.app");
    io.keys({Enter}); // the incompatibility message, and no other
    io.keys({Esc});   // the dialog a third time
    file(1);
    EXPECT_TRUE(shown_at_some_key("   File not found.   "));
    EXPECT_TRUE(shown_at_some_key("Incompatable QUANTRIX file format - unable to read"));
    // After the rejected file the dialog came straight back: the last key went to it.
    EXPECT_EQ(cp437::from_utf8(platform::frame_row(io.key_frames().back(), 4)).find("File Menu"), 35u);
    EXPECT_STREQ(app_file_name, "first.app"); // a failed Open keeps the name it found
    EXPECT_EQ(app_changed, 1);
}

// Export after File commands writes the row qtx-batch gives for the file saved
// just before: nothing of an application sized earlier stays in it.
TEST_F(FileCommandsTest, ExportIsTheBatchRowOfTheSavedFileAfterAnyFileCommand) {
    const fs::path data = root / "data";
    ASSERT_EQ(app_file_write((data / "other.app").c_str(), 1), 1); // a sensor and no pipe
    flow_test::enter(flow_test::liquid_water(), io);
    ASSERT_EQ(app_file_write((data / "sized.app").c_str(), 1), 1);
    std::ofstream(data / "short.app") << "not an application";
    app_changed = 0;
    set_message_tap([](const char*, int) {}); // the steps' boxes, as in the batch
    struct Case {
        const char* what;
        int item;
        std::function<void()> keys;
    } cases[] = {
        {"New", 0, [] {}},
        {"Open of another file", 1, [&] { type_name("other.app"); }},
        {"Close", 4, [] {}},
        {"an Open that fails", 1, [&] { type_name("short.app"), io.keys({Enter, Esc}); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        type_name("sized.app");
        file(1);
        calc_flow(); // the steps of Quick Calc
        calc_structural();
        calc_ratings();
        c.keys();
        file(c.item);
        type_name("out" + std::to_string(n++) + ".app");
        file(3); // Save as
        export_command();
    }
    set_message_tap(nullptr);
    fs::current_path(data);
    for (int i = 0; i < n; ++i) {
        const std::string app = "out" + std::to_string(i) + ".app";
        batch::Options no_pdf;
        no_pdf.pdf = false;
        const batch::Row row = batch::run_file(app, no_pdf);
        EXPECT_EQ(bytes_of(data / ("out" + std::to_string(i) + ".csv")),
                  "\xEF\xBB\xBF" + batch::csv_record(batch::csv_header()) + batch::csv_record(row.fields))
            << cases[i].what;
    }
    fs::current_path(root / "prog");
}
