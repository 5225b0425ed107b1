#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "platform/cp437.h"
#include "platform/print/printer_file.h"
#include "platform/scripted/scripted.h"
#include "report/printing.h"
#include "screen/report_view.h"
#include "shell/shell.h"
#include "tests/print_sheet.h"
#include "tests/support.h"

using namespace cp437::literals;
namespace fs = std::filesystem;
using namespace print_sheet;

namespace {

// Rows of printer_table. The port is a text in data; the other choices are in sel, where 1 means
// No: plain characters for kExtended, no closing form feed for kFormFeed.
constexpr int kSetup = 3, kPort = 4, kExtended = 2, kFormFeed = 5;

// Cuts the parsed array at its first 0 byte. strnlen is bounded by the array's size because a full
// array has no 0 at its end.
std::string setup_bytes(std::string_view text) {
    auto out = parse_setup_string(text);
    return std::string(out.data(), strnlen(out.data(), out.size()));
}

// The explicit length keeps NUL cells in the string, so a test can tell an emptied cell from a
// blank. The line counts from 0 and must be below kReportLines.
std::string buffer_line(int line) { return std::string(report_buffer + line * kReportCols, kReportCols); }

} // namespace

TEST(SetupString, EscapesAndPlainCharacters) {
    struct Case {
        std::string text, bytes;
    };
    // A doubled backslash is a single one in the text. For 999 the byte is 999 - 3 * 256 = 231. As
    // setup_bytes stops at a 0 byte, the last two cases show only what stands before it.
    const std::vector<Case> cases = {
        {"\\027E", bytes_of({27, 'E'})},
        {"", ""},
        {"abc", "abc"},
        {"\\027&l1O\\027(10U", bytes_of({27, '&', 'l', '1', 'O', 27, '(', '1', '0', 'U'})},
        {"\\0012", bytes_of({1, '2'})},    // exactly three characters belong to the escape
        {"\\1x5E", bytes_of({1, 'E'})},    // the number stops at the first non-digit
        {"\\999", bytes_of({231})},        // 999 mod 256
        {"A\\02", bytes_of({'A', 2})},     // text ends inside the escape
        {"A\\", "A"},                      // a last backslash gives the byte 0
        {"\\000E", ""},                    // a 0 byte ends the set-up bytes
    };
    for (const Case& c : cases) EXPECT_EQ(setup_bytes(c.text), c.bytes) << c.text;
}

TEST(SetupString, NeverReadsOrWritesPastItsLimits) {
    // The text in a heap block of its exact size: a read past it is caught by the sanitizer.
    const char text[] = {'E', '\\', '0', '2'};
    // No NUL follows the text, so the parser must go by the length of the view. The escape has
    // just two digits left before the end and gives 2.
    auto exact = std::make_unique<char[]>(sizeof text);
    std::memcpy(exact.get(), text, sizeof text);
    EXPECT_EQ(setup_bytes({exact.get(), sizeof text}), bytes_of({'E', 2}));

    std::string long_text(40, 'x');
    // Compared over the whole array and not through setup_bytes, so that its size is checked too:
    // of 40 characters the first 32 are kept, with no 0 after them.
    auto out = parse_setup_string(long_text);
    EXPECT_EQ(std::string(out.data(), out.size()), std::string(32, 'x'));
}

TEST(PrintFileName, FromTheApplicationName) {
    struct Case {
        const char* name;
        const char* file;
    };
    // Only the part from the last dot is replaced, so A.B.APP keeps its first dot. An empty name
    // falls back to qtx.lst. The name templst gives the printer file's own name, a case the saving
    // test below comes back to.
    for (const Case& c : std::vector<Case>{{"", "qtx.lst"},
                                           {"PUMP.APP", "PUMP.lst"},
                                           {"PUMP", "PUMP.lst"},
                                           {"A.B.APP", "A.B.lst"},
                                           {"templst", "templst.lst"}})
        EXPECT_EQ(print_file_name(c.name), c.file) << c.name;
}

TEST(PlainCharacters, EveryRowOfTheTable) {
    std::memset(report_buffer, 0, sizeof report_buffer);
    put_line(0, "abc"_cp);
    put_line(1, "ƒ«»─═│╣║┐└╠╪┘┌╗╝┴┬╚╔╧╤█▀σδ°·"_cp);
    put_line(2, "50°F δf ╟─╢ ┼ ft²"_cp); // the report templates' own ╟ ╢ ┼ too
    put_line(3, "x½yzwv"_cp);
    plain_characters(report_buffer);
    // The 80 - 3 = 77 cells behind the text stay NUL: the conversion doesn't turn empty cells into
    // blanks.
    EXPECT_EQ(buffer_line(0), padded("abc").replace(3, 77, 77, '\0'));
    // The ² in line 2 leaves a blank and raises a "2" into the line above.
    EXPECT_EQ(buffer_line(1).substr(0, 28), "f----|||||||||++2+++++X=sd *");
    EXPECT_EQ(buffer_line(2).substr(0, 17), "50 F df |-| + ft ");
    // "1/2" from the ½ on, and the cell after it emptied.
    EXPECT_EQ(buffer_line(3).substr(0, 6), bytes_of({'x', '1', '/', '2', 0, 'v'}));
}

TEST(PlainCharacters, StaysInsideItsLineAndTheBuffer) {
    struct Case {
        int line, col;
        std::string want; // the line from col on
    };
    // From column 76 the three characters and the 0 just fit, ending at column 79. Each column
    // further right loses one more cell: first the 0, then the "2", then the "/". The last case is
    // the final cell of the buffer, where a further write would leave it.
    const std::vector<Case> cases = {
        {0, 76, bytes_of({'1', '/', '2', 0})},
        {0, 77, "1/2"},
        {5, 78, "1/"},
        {kReportLines - 1, kReportCols - 1, "1"},
    };
    for (const Case& c : cases) {
        std::memset(report_buffer, 'z', sizeof report_buffer);
        // 171 is ½ in code page 437. The z's around it make a stray write show.
        report_buffer[c.line * kReportCols + c.col] = static_cast<char>(171);
        plain_characters(report_buffer);
        EXPECT_EQ(buffer_line(c.line).substr(static_cast<std::size_t>(c.col)), c.want)
            << c.line << "," << c.col;
        // The last line has no next one to look at.
        if (c.line + 1 < kReportLines) {
            EXPECT_EQ(buffer_line(c.line + 1), std::string(80, 'z'));
        }
    }
    // A ² on the first line has no line above.
    std::memset(report_buffer, 'z', sizeof report_buffer);
    // 253 is ² in code page 437. Its own cell still becomes blank, but the raised "2" is dropped,
    // as its place would lie before the buffer.
    report_buffer[3] = static_cast<char>(253);
    plain_characters(report_buffer);
    EXPECT_EQ(buffer_line(0).substr(0, 5), "zzz z");
}

TEST_F(PrintDirTest, SavedSheetHasNoSetupBytesNorFormFeed) {
    struct Case {
        const char* app;
        const char* file;
    };
    for (const Case& c : std::vector<Case>{{"PUMP.APP", "PUMP.lst"}, {"", "qtx.lst"}}) {
        write_print_file(c.app);
        EXPECT_EQ(read_file(dir_ / c.file), kSheetLines) << c.app;
    }
    // The exact list also shows that saving leaves no temporary file, since those would go to this
    // same directory.
    EXPECT_EQ(files(), (std::vector<std::string>{"PUMP.lst", "qtx.lst"}));
    EXPECT_TRUE(io.commands().empty());
    // The print file the program would send names itself: set-up bytes in it.
    write_print_file("templst");
    // The set-up bytes come first, but there is still no form feed at the end.
    EXPECT_EQ(read_file(dir_ / "templst.lst"), bytes_of({27, 'E'}) + kSheetLines);
}

TEST_F(PrintDirTest, SavedSheetReplacesTheOldOneOrLeavesItAsItWas) {
    // The unnamed stream is closed at the end of the statement, so the old text is on disk before
    // the sheet is written.
    std::ofstream(dir_ / "PUMP.lst") << "old sheet";
    write_print_file("PUMP.APP");
    EXPECT_EQ(read_file(dir_ / "PUMP.lst"), kSheetLines);

    // A directory of that name cannot be replaced: the message, and nothing left behind.
    fs::create_directory(dir_ / "TANK.lst");
    std::ofstream(dir_ / "TANK.lst" / "keep") << "kept";
    // The answer to the message has to be waiting before the call, which returns only after the
    // message is dismissed.
    io.key(platform::keys::Enter);
    write_print_file("TANK.APP");
    // A frame is kept for each key read, so one frame means one message.
    EXPECT_EQ(io.key_frames().size(), 1u);
    EXPECT_NE(platform::frame_row(io.key_frames()[0], 11).find("  Print:  Can't Open System File  "),
              std::string::npos);
    EXPECT_EQ(platform::frame_row(io.key_frames()[0], 25).substr(3, 8), "TANK.lst");
    EXPECT_EQ(files(), (std::vector<std::string>{"PUMP.lst", "TANK.lst"}));
    EXPECT_EQ(read_file(dir_ / "TANK.lst" / "keep"), "kept");
}

TEST_F(PrintDirTest, ExtendedCharactersNoPrintsPlainCharacters) {
    printer_table[kExtended].sel = 1;
    write_print_file("PUMP.APP");
    EXPECT_EQ(read_file(dir_ / "PUMP.lst"),
              sheet_lines({"+---+ df 50 F 1/2", "Flow  ±5 ft/s"_cp, bytes_of({'A', ' ', ' ', 31, ' ', 'B', 0xFF})},
                          "last line"));
}

TEST_F(PrintDirTest, PrintSendsThePrinterFileAndRemovesIt) {
    // A file and a link of the printer file's name in the working directory stay untouched.
    std::ofstream(dir_ / "elsewhere") << "keep";
    // Writing to templst.lst by its bare name here would follow the link and overwrite "keep". The
    // printer file must therefore be made somewhere else, though the commands show the bare name.
    fs::create_symlink(dir_ / "elsewhere", dir_ / "templst.lst");
    struct Case {
        const char* port;
        std::uint8_t form_feed;
        std::string command;
        std::string bytes;
    };
    // A leading "!" selects the print command with the rest as its device; otherwise the sheet is
    // copied to the port. The form feed follows sel: 0 adds it, 1 leaves it out.
    const std::vector<Case> cases = {
        {"LPT1:", 0, "copy /b templst.lst LPT1:", bytes_of({27, 'E'}) + kSheetLines + "\f"},
        {"!LPT2:", 1, "print /D:LPT2: templst.lst", bytes_of({27, 'E'}) + kSheetLines},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        std::strcpy(printer_table[kPort].data, c.port);
        printer_table[kFormFeed].sel = c.form_feed;
        print_buffer();
        // Each print gives two commands, the sending one and the del, and the list grows over the
        // cases: run i has its pair at 2 * i and 2 * i + 1.
        ASSERT_EQ(io.commands().size(), 2 * i + 2);
        EXPECT_EQ(io.commands()[2 * i], c.command);
        EXPECT_EQ(io.commands()[2 * i + 1], "del templst.lst");
        // The command stands on the message line while it runs.
        EXPECT_EQ(platform::frame_row(io.command_frames()[2 * i], 25).substr(0, 3 + c.command.size()),
                  "   " + c.command);
        ASSERT_EQ(io.printed().size(), i + 1);
        EXPECT_EQ(io.printed()[i], c.bytes) << c.port;
        EXPECT_TRUE(platform::printer_file_path().empty());
        EXPECT_EQ(files(), (std::vector<std::string>{"elsewhere", "templst.lst"}));
        EXPECT_EQ(read_file(dir_ / "elsewhere"), "keep");
        EXPECT_EQ(platform::screen_row(25).find_first_not_of(' '), std::string::npos);
    }
}

TEST_F(PrintDirTest, PortTextsAreTrimmedOfBlanks) {
    struct Case {
        const char* port;
        std::string command;
    };
    // Tabs count as blanks, and blanks after the "!" go too. A port of nothing but blanks becomes
    // empty and the copy is still issued.
    const std::vector<Case> cases = {
        {"LPT1: ", "copy /b templst.lst LPT1:"},
        {"  office ", "copy /b templst.lst office"},
        {"\toffice\t", "copy /b templst.lst office"},
        {" !LPT2: ", "print /D:LPT2: templst.lst"},
        {"! office  ", "print /D:office templst.lst"},
        {"   ", "copy /b templst.lst "},
    };
    for (const Case& c : cases) {
        std::strcpy(printer_table[kPort].data, c.port);
        print_buffer();
        ASSERT_GE(io.commands().size(), 2u);
        // The del comes last, so the sending command is the one before it.
        EXPECT_EQ(io.commands()[io.commands().size() - 2], c.command) << "[" << c.port << "]";
    }
}

TEST_F(PrintDirTest, PrintServiceFailureShowsItsReason) {
    io.fail_print_commands("The printer or class does not exist.");
    io.key(platform::keys::Enter);
    print_buffer();
    ASSERT_EQ(io.key_frames().size(), 1u);
    const auto& frame = io.key_frames()[0];
    const std::vector<std::string> box = {
        "              ╔══════════════════════════════════════════════════╗",
        "              ║  Print:  The printer or class does not exist.    ║█",
        "              ║                                                  ║█",
        "              ║                     ┌──────┐                     ║█",
        "              ║                     │  OK  │                     ║█",
        "              ║                     └──────┘                     ║█",
        "              ╚══════════════════════════════════════════════════╝█",
    };
    for (int r = 0; r < 7; ++r) {
        std::string row = platform::frame_row(frame, 10 + r);
        // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which empties
        // the row.
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, box[static_cast<std::size_t>(r)]) << "row " << 10 + r;
    }
    // The printer file is removed after a failed print as well.
    EXPECT_TRUE(platform::printer_file_path().empty());
    EXPECT_EQ(io.commands().back(), "del templst.lst");
}

namespace {

// The names in a directory each time a key is read: what is on the disk while
// a message box waits.
class WatchingBackend : public platform::ScriptedBackend {
public:
    explicit WatchingBackend(fs::path dir) : dir_(std::move(dir)) {}
    std::uint16_t read_key() override {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        seen.push_back(names);
        return ScriptedBackend::read_key();
    }
    std::vector<std::vector<std::string>> seen;

private:
    fs::path dir_;
};

// A tmpfs of 8 KiB at dir while it lives, where the process may mount.
struct SmallTmpfs {
    explicit SmallTmpfs(const fs::path& d) : dir(d) {
        mounted = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=8k") == 0;
    }
    ~SmallTmpfs() {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
    }
    fs::path dir;
    bool mounted = false;
};

void put_page(const fs::path& path) { std::ofstream(path) << std::string(4096, 'x'); }

} // namespace

// A temporary directory with room for part of the printer file: the box and the
// system's reason, the printer file gone before the box shows, and nothing
// sent to the Port, a printer or a PDF file. A Shift+Print into a full
// directory leaves no temporary file while its box shows either.
TEST_F(PrintDirTest, APrinterFileThatCannotBeWrittenSendsNothing) {
    const fs::path tmp = dir_ / "tmp";
    fs::create_directory(tmp);
    SmallTmpfs small(tmp);
    if (!small.mounted) GTEST_SKIP() << "no file system can be mounted here";
    put_page(tmp / "filler"); // one page left
    setenv("TMPDIR", tmp.c_str(), 1);
    for (const char* port : {"LPT1:", "sheet.pdf"}) {
        SCOPED_TRACE(port);
        WatchingBackend watch(tmp);
        watch.use_command_processor(std::string(port) == "sheet.pdf");
        std::strcpy(printer_table[kPort].data, port);
        watch.key(platform::keys::Enter);
        print_buffer();
        ASSERT_EQ(watch.key_frames().size(), 1u);
        EXPECT_NE(platform::frame_row(watch.key_frames()[0], 11).find("  Print:  Can't Open System File  "),
                  std::string::npos);
        EXPECT_EQ(platform::frame_row(watch.key_frames()[0], 25).substr(3, 36),
                  "templst.lst: No space left on device");
        EXPECT_EQ(watch.seen, (std::vector<std::vector<std::string>>{{"filler"}}));
        EXPECT_TRUE(watch.commands().empty());
        EXPECT_TRUE(watch.printed().empty());
        EXPECT_TRUE(platform::printer_file_path().empty());
        EXPECT_FALSE(fs::exists(dir_ / "sheet.pdf"));
    }
    {
        put_page(tmp / "filler2"); // full
        fs::current_path(tmp);
        WatchingBackend watch(tmp);
        watch.key(platform::keys::Enter);
        EXPECT_FALSE(write_print_file("PUMP.APP"));
        fs::current_path(dir_);
        EXPECT_EQ(platform::frame_row(watch.key_frames()[0], 25).substr(3, 33),
                  "PUMP.lst: No space left on device");
        EXPECT_EQ(watch.seen, (std::vector<std::vector<std::string>>{{"filler", "filler2"}}));
    }
    platform::install_backend(&io);
}

// Flow Calc > Print and F3 in the viewer, on a calculated application.
class PrintCommandTest : public PrintDirTest {
protected:
    void SetUp() override {
        PrintDirTest::SetUp();
        enter_liquid_application(io);
    }
    // The print file lines of what the report buffer holds now.
    static std::string buffer_lines() {
        // Read from the buffer at the time of the call, so call it after the command has built its
        // report. It checks how the sheet is carried over, not what the report says.
        std::string out;
        for (int i = 0; i < kReportLines; ++i) {
            if (i > 0) out += "\r\n";
            for (int c = 0; c < kReportCols; ++c) {
                // Unsigned, because with a signed char the codes from 128 up would be negative,
                // pass the test for 30 and less, and turn blank.
                auto b = static_cast<unsigned char>(report_buffer[i * kReportCols + c]);
                out += b <= 30 ? ' ' : static_cast<char>(b);
            }
        }
        return out;
    }
};

TEST_F(PrintCommandTest, PrintBuildsTheSheetAndSendsIt) {
    dispatch_command(2, 4);
    ASSERT_EQ(io.printed().size(), 1u);
    // The literal is split because E is a hex digit and would otherwise be read as part of the \x
    // escape.
    EXPECT_EQ(io.printed()[0], "\x1b" "E" + buffer_lines() + "\f");
    // The sheet of fill_sheet begins with a frame, so this heading shows that the command built a
    // new report over it.
    EXPECT_EQ(buffer_line(0).substr(0, 10), "KORMO, INC");
    EXPECT_EQ(io.commands(), (std::vector<std::string>{"copy /b templst.lst LPT1:", "del templst.lst"}));
    EXPECT_EQ(files(), std::vector<std::string>{});
}

TEST_F(PrintCommandTest, PrintWithShiftSavesTheSheet) {
    for (int shift : {1, 2}) { // right, left
        std::strcpy(app_file_name, shift == 1 ? "PUMP.APP" : "");
        io.key(platform::keys::Enter, static_cast<std::uint8_t>(shift)); // chose the command
        // Takes the key off the queue, as the menu would, so that its shift state is the latest
        // one when the command runs.
        platform::read_key();
        // slept_millis is a running total, so each round measures the difference.
        const std::int64_t before = io.slept_millis();
        dispatch_command(2, 4);
        // The message line says where the sheet went, for two seconds, then is blank.
        ASSERT_FALSE(io.sleep_frames().empty());
        EXPECT_EQ(platform::frame_row(io.sleep_frames().back(), 25).substr(3, 19),
                  shift == 1 ? "Written to PUMP.lst" : "Written to qtx.lst ");
        EXPECT_GT(io.slept_millis() - before, 1000);
        EXPECT_LE(io.slept_millis() - before, 2000);
        EXPECT_EQ(platform::screen_row(25).find_first_not_of(' '), std::string::npos);
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"PUMP.lst", "qtx.lst"}));
    EXPECT_EQ(read_file(dir_ / "qtx.lst"), buffer_lines());
    EXPECT_TRUE(io.printed().empty());
    EXPECT_TRUE(io.commands().empty());
}

// The application "Größe.app" as the file dialog lists it and Save writes it.
TEST_F(PrintCommandTest, PrintWithShiftNamesTheSheetAsTheSystemSpellsTheApplication) {
    // The name is held in code page 437, while the file on disk is expected in UTF-8, so the bytes
    // of ö and ß differ between the two.
    std::strcpy(app_file_name, "Größe.app"_cp);
    io.key(platform::keys::Enter, 1);
    platform::read_key();
    dispatch_command(2, 4);
    EXPECT_EQ(files(), std::vector<std::string>{"Größe.lst"});
    EXPECT_EQ(read_file(dir_ / "Größe.lst"), buffer_lines());

    // A sheet that cannot be written names the file on the message line as the user knows it.
    fs::remove(dir_ / "Größe.lst");
    fs::create_directory(dir_ / "Größe.lst");
    io.key(platform::keys::Enter, 1);
    platform::read_key();
    // Queued after read_key has taken the shifted key, so this one is left to answer the error
    // message.
    io.key(platform::keys::Enter);
    dispatch_command(2, 4);
    ASSERT_FALSE(io.key_frames().empty());
    // The length counts bytes: nine characters, of which ö and ß take two each, make 11.
    EXPECT_EQ(platform::frame_row(io.key_frames().back(), 25).substr(3, std::strlen("Größe.lst")), "Größe.lst");
}

TEST_F(PrintCommandTest, F3InPreviewPrintsTheSheet) {
    io.keys({platform::keys::F3});
    dispatch_command(2, 3);
    ASSERT_EQ(io.printed().size(), 1u);
    EXPECT_EQ(io.printed()[0], "\x1b" "E" + buffer_lines() + "\f");
    EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(PrintDirTest, ShiftOfTheChoosingKeyOutlivesAMessageOfTheSteps) {
    io.key(platform::keys::Enter, 1); // chose Print; the empty application gives a message
    platform::read_key();
    // This Enter has no shift and answers the message. That the sheet is still saved and not sent
    // shows the earlier key decides.
    io.keys({platform::keys::Enter});
    dispatch_command(2, 4);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(files(), (std::vector<std::string>{"qtx.lst"}));
    EXPECT_TRUE(io.commands().empty());
}

TEST_F(PrintCommandTest, ExtendedCharactersNoConvertsTheShownReports) {
    printer_table[kExtended].sel = 1;
    for (int item : {2, 3}) { // Structural, Preview
        io.keys({platform::keys::Esc});
        dispatch_command(2, item);
        // The frame of the last key read is the report as it stood when Esc closed it.
        const std::string shown = platform::frame_row(io.key_frames().back(), 2) +
                                  platform::frame_row(io.key_frames().back(), 4);
        for (const char* frame : {"═", "║", "╔", "─", "│", "▀"})
            EXPECT_EQ(shown.find(frame), std::string::npos) << item << " " << frame << "\n" << shown;
        // 0xCD is ═ in code page 437. The whole buffer is searched, as the screen shows just part
        // of it.
        for (int i = 0; i < kReportSize; ++i)
            ASSERT_NE(static_cast<unsigned char>(report_buffer[i]), 0xCD) << item << " at " << i;
    }
}
