/*
 * Checks how a print command given as text is parsed, how its port is resolved, and what carrying
 * it out does to files and devices. The first tests are mostly text tables: a command yields a
 * verb and a raw port, a port yields a kind and a name, and printer bytes yield rows. The tests on
 * the CommandFiles fixture first write a printer file, since copy and del fail without one. A
 * failed command leaves its reason in command_failure(), and a later success clears it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/command_processor.h"
#include "platform/print/printer_file.h"
#include "report/sheet_pdf.h"

namespace fs = std::filesystem;
using platform::PortTarget;

// The kind must follow from the text alone: /dev/usb/lp0 is expected to be a device whether or not
// the machine has one. A port of unknown kind carries an empty name.
TEST(CommandProcessor, PortTexts) {
    struct Case {
        std::string port;
        PortTarget::Kind kind;
        std::string name;
    };
    // The two long names fix the limit: 127 characters still name a printer, 128 do not. The last
    // row gives its length, 6, so that the zero byte and the x stay in the string; cut at the zero
    // it would read LPT1, the default printer.
    const std::vector<Case> cases = {
        {"LPT1:", PortTarget::default_printer, ""},
        {"lpt1", PortTarget::default_printer, ""},
        {"PRN", PortTarget::default_printer, ""},
        {"Prn:", PortTarget::default_printer, ""},
        {"office_laser-2.a", PortTarget::named_printer, "office_laser-2.a"},
        {std::string(127, 'p'), PortTarget::named_printer, std::string(127, 'p')},
        {std::string(128, 'p'), PortTarget::unknown, ""},
        {"sheet.pdf", PortTarget::pdf_file, "sheet.pdf"},
        {"SHEET.PDF", PortTarget::pdf_file, "SHEET.PDF"},
        {"/tmp/out/sheet.pdf", PortTarget::pdf_file, "/tmp/out/sheet.pdf"},
        {"/dev/usb/lp0", PortTarget::device, "/dev/usb/lp0"},
        {"/tmp/\x82t\x82.prn", PortTarget::device, "/tmp/été.prn"}, // code page 437 to UTF-8
        {"", PortTarget::unknown, ""},
        {"LPT2:", PortTarget::unknown, ""},
        {"my printer", PortTarget::unknown, ""},
        {"LPT1:; touch x", PortTarget::unknown, ""},
        {"$(touch y)", PortTarget::unknown, ""},
        {"`touch z`", PortTarget::unknown, ""},
        {std::string("LPT1\0x", 6), PortTarget::unknown, ""},
    };
    for (const Case& c : cases) {
        PortTarget t = platform::resolve_port(c.port);
        EXPECT_EQ(t.kind, c.kind) << c.port;
        EXPECT_EQ(t.name, c.name) << c.port;
    }
}

// Parsing only cuts the port out of the command and does not judge it: LPT2: and "LPT1:; touch x"
// come through unchanged, and it is resolve_port that calls them unknown.
TEST(CommandProcessor, KnowsOnlyItsCommands) {
    using platform::ParsedCommand;
    struct Case {
        std::string command;
        bool known;
        ParsedCommand::Verb verb;
        std::string port;
    };
    // In the print form a blank ends the port, so "/D: templst.lst" has an empty port, while
    // "/D:templst.lst" has no separate file name and is no command.
    const std::vector<Case> cases = {
        {"echo off", true, ParsedCommand::echo, ""},
        {"echo on", true, ParsedCommand::echo, ""},
        {"copy /b templst.lst LPT1:", true, ParsedCommand::copy, "LPT1:"},
        {"copy /b templst.lst LPT1:; touch x", true, ParsedCommand::copy, "LPT1:; touch x"},
        {"copy /b templst.lst ", true, ParsedCommand::copy, ""},
        {"print /D:LPT2: templst.lst", true, ParsedCommand::print, "LPT2:"},
        {"print /D: templst.lst", true, ParsedCommand::print, ""},
        {"del templst.lst", true, ParsedCommand::del, ""},
        {"del other.lst", false, ParsedCommand::echo, ""},
        {"copy /b other.lst LPT1:", false, ParsedCommand::echo, ""},
        {"print /D:LPT1: other.lst", false, ParsedCommand::echo, ""},
        {"print /D:templst.lst", false, ParsedCommand::echo, ""},
        {"dir", false, ParsedCommand::echo, ""},
    };
    for (const Case& c : cases) {
        ParsedCommand p;
        EXPECT_EQ(platform::parse_command(c.command, p), c.known) << c.command;
        // For a refused command the verb and port in the table are only fillers.
        if (!c.known) continue;
        EXPECT_EQ(p.verb, c.verb) << c.command;
        EXPECT_EQ(p.port, c.port) << c.command;
    }
    EXPECT_NE(platform::carry_out_command("dir"), 0);
    EXPECT_EQ(platform::command_failure(), "Bad command or file name");
    EXPECT_EQ(platform::carry_out_command("echo off"), 0);
    EXPECT_EQ(platform::command_failure(), "");
}

TEST(CommandProcessor, PrinterFileRowsAfterSetupBytes) {
    std::string lines;
    for (int i = 0; i < 60; ++i) {
        // CR LF stands between rows only, so set-up bytes run straight into the first row and a
        // form feed straight onto the last.
        if (i > 0) lines += "\r\n";
        lines += std::string(80, static_cast<char>('A' + i % 26));
    }
    // Set-up bytes may hold CR LF themselves; the form feed is optional.
    for (std::string setup : {"", "\x1b" "E", "\r\n\r\n\x1b(10U"}) {
        // With the third set-up text, cutting at CR LF gives 62 pieces: two empty ones, then the
        // escape sequence joined to the 80 As. The 60 rows expected are the last 60, without that
        // prefix.
        for (std::string ff : {"", "\f"}) {
            auto rows = printer_file_rows(setup + lines + ff);
            ASSERT_EQ(rows.size(), 60u);
            EXPECT_EQ(rows[0], std::string(80, 'A'));
            EXPECT_EQ(rows[59], std::string(80, 'A' + 59 % 26));
        }
    }
    // Fewer than 60 rows come back as they are, with no padding.
    EXPECT_EQ(printer_file_rows("ab\r\ncd"), (std::vector<std::string>{"ab", "cd"}));
}

// Gives each test an empty directory of its own as the current one, so that relative names such as
// sheet.pdf land there and its entries can be counted.
class CommandFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the Xs, so this has to be a writable array.
        char tmpl[] = "/tmp/qtx-cmd-test-XXXXXX";
        dir_ = mkdtemp(tmpl);
        platform::set_printer_file_pages(printer_file_pages); // as the printing says before it prints
        old_cwd_ = fs::current_path();
        fs::current_path(dir_);
    }
    // The printer file lies outside dir_, so remove_all would not take it. The old directory is
    // restored before dir_ goes, so that the process is never left in a deleted one.
    void TearDown() override {
        platform::remove_printer_file();
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
    }
    // A failed ASSERT_NE ends only this helper, not the test that called it.
    void make_printer_file(const std::string& bytes) {
        std::FILE* f = platform::open_printer_file(false);
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    fs::path dir_, old_cwd_;
};

TEST_F(CommandFiles, PrinterFileIsPrivateAndGoesWithDel) {
    make_printer_file("abc");
    std::string path = platform::printer_file_path();
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // templst.lst is only the name used in commands; the bytes are kept at printer_file_path().
    EXPECT_FALSE(fs::exists(dir_ / "templst.lst"));
    EXPECT_EQ(platform::carry_out_command("del templst.lst"), 0);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_NE(platform::carry_out_command("del templst.lst"), 0);
    EXPECT_NE(platform::carry_out_command("copy /b templst.lst /dev/null"), 0);
    EXPECT_EQ(platform::command_failure(), "Can't find templst.lst");
}

TEST_F(CommandFiles, DevicesAndFilesAsPorts) {
    // The literal is split because E is a hex digit and would otherwise be read as part of the \x
    // escape.
    make_printer_file("\x1b" "Eraw bytes\f");
    EXPECT_EQ(platform::carry_out_command("copy /b templst.lst /dev/null"), 0);

    // A FIFO takes the bytes as a printer device does.
    const fs::path lp0 = dir_ / "lp0";
    ASSERT_EQ(mkfifo(lp0.c_str(), 0600), 0);
    // The reading end is opened first and non-blocking: a plain open would wait for a writer, and
    // the copy needs a reader to be there. The 12 bytes then wait in the pipe until they are read.
    int reader = open(lp0.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(platform::carry_out_command("copy /b templst.lst " + lp0.string()), 0);
    char got[64] = {};
    // read returns -1 on failure; max turns that into an empty string instead of a huge length.
    EXPECT_EQ(std::string(got, static_cast<std::size_t>(std::max<ssize_t>(0, read(reader, got, sizeof got)))),
              "\x1b" "Eraw bytes\f");
    close(reader);

    // A mistyped path to a file or a directory (or a link to one) is no printer:
    // refused and left as it was.
    const fs::path notes = dir_ / "notes.txt";
    std::ofstream(notes) << "my notes, longer than the job";
    fs::create_symlink(notes, dir_ / "printer");
    // The message names the path as typed, so for the link it shows the link and not notes.txt.
    for (const fs::path& p : {notes, dir_ / "printer", dir_}) {
        EXPECT_NE(platform::carry_out_command("copy /b templst.lst " + p.string()), 0);
        EXPECT_EQ(platform::command_failure(), p.string() + " is not a printer device");
    }
    std::ifstream in(notes, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "my notes, longer than the job");
    std::string missing = (dir_ / "lp1").string();
    EXPECT_NE(platform::carry_out_command("copy /b templst.lst " + missing), 0);
    EXPECT_EQ(platform::command_failure(), missing + ": No such file or directory");
    EXPECT_FALSE(fs::exists(missing));

    for (std::string port : {"LPT1:; touch x", "$(touch y)", "`touch z`"}) {
        EXPECT_NE(platform::carry_out_command("copy /b templst.lst " + port), 0);
        EXPECT_EQ(platform::command_failure(), "Unknown port \"" + port + "\"");
        EXPECT_NE(platform::carry_out_command("print /D:" + port + " templst.lst"), 0);
    }
    // Had a shell run any of these ports, touch would have left x, y or z here, in the current
    // directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 3); // lp0, notes.txt, printer

    // The PDF form, written whole beside any old file.
    EXPECT_EQ(platform::carry_out_command("copy /b templst.lst sheet.pdf"), 0);
    std::ifstream pdf(dir_ / "sheet.pdf", std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    // Only sheet.pdf has been added, so no temporary file remains beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 4);
}
