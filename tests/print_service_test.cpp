// Printing through a real print scheduler started by the test, and the sheet
// as a PDF read back with the PDF tools.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "platform/cp437.h"
#include "platform/print/print_service.h"
#include "platform/scripted/scripted.h"
#include "report/printing.h"
#include "shell/shell.h"
#include "tests/print_sheet.h"

using namespace print_sheet;

namespace {

constexpr int kPort = 4;

struct Output {
    int status;
    std::string text; // standard output, standard error after it
};

Output run(const std::string& command) {
    Output out{-1, ""};
    std::FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0) out.text.append(chunk, n);
    int st = pclose(p);
    out.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return out;
}

std::string unescape_xml(std::string s) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::strlen(from), to);
    return s;
}

// The sheet as the PDF tools read it: every word in the line and column where
// its box stands, on a grid taken from the words themselves (the first line is
// not blank, some line begins in the first column and two lines follow each
// other). Lines as UTF-8 without trailing blanks.
std::vector<std::string> pdf_lines(const fs::path& pdf, int lines) {
    Output out = run("pdftotext -bbox '" + pdf.string() + "' -");
    EXPECT_EQ(out.status, 0) << out.text;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="[0-9.]+">([^<]*)</word>)re");
    struct Word {
        double x, y, width;
        std::u32string text;
    };
    std::vector<Word> words;
    for (std::sregex_iterator it(out.text.begin(), out.text.end(), word), end; it != end; ++it) {
        std::string t = unescape_xml((*it)[4]);
        std::u32string u;
        for (std::size_t i = 0; i < t.size();) u += cp437::next_utf8(t, i);
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]),
                         std::stod((*it)[3]) - std::stod((*it)[1]), u});
    }
    std::vector<std::string> grid(static_cast<std::size_t>(lines));
    if (words.empty()) return grid;
    double x0 = words[0].x, y0 = words[0].y,
           col = words[0].width / static_cast<double>(words[0].text.size());
    std::vector<double> ys;
    for (const Word& w : words) {
        x0 = std::min(x0, w.x);
        y0 = std::min(y0, w.y);
        ys.push_back(w.y);
    }
    // The line pitch: the smallest step between two lines of words.
    std::sort(ys.begin(), ys.end());
    double pitch = 1e9;
    for (std::size_t i = 1; i < ys.size(); ++i)
        if (ys[i] - ys[i - 1] > 1.0) pitch = std::min(pitch, ys[i] - ys[i - 1]);
    std::vector<std::u32string> cells(static_cast<std::size_t>(lines), std::u32string(80, U' '));
    for (const Word& w : words) {
        auto r = static_cast<std::size_t>(std::lround((w.y - y0) / pitch));
        auto c = static_cast<std::size_t>(std::lround((w.x - x0) / col));
        for (std::size_t k = 0; k < w.text.size() && r < cells.size() && c + k < 80; ++k)
            cells[r][c + k] = w.text[k];
    }
    for (std::size_t r = 0; r < cells.size(); ++r) {
        std::u32string& u = cells[r];
        while (!u.empty() && u.back() == U' ') u.pop_back();
        std::string line;
        for (char32_t ch : u) {
            int b = cp437::from_unicode(ch);
            line += b >= 0 ? static_cast<char>(b) : '?';
        }
        grid[r] = cp437::to_utf8(line);
    }
    return grid;
}

// The sheet of fill_sheet() as the printed page must show it.
std::vector<std::string> sheet_golden() {
    std::vector<std::string> golden(60);
    golden[0] = "╔═══╗ δf 50°F ½";
    golden[1] = "Flow  ±5 ft/s";
    golden[2] = "A     B";
    golden[59] = "last line";
    return golden;
}

void set_port(const char* port) { std::strcpy(printer_table[kPort].data, port); }

// The row of the message box text, as shown when its key was read.
std::string message_row(const platform::ScriptedBackend& io) {
    if (io.key_frames().empty()) return "";
    std::string row = platform::frame_row(io.key_frames().back(), 11);
    const std::string side = "║";
    std::size_t from = row.find(side), to = row.rfind(side);
    if (from == std::string::npos || to == from) return "";
    row = row.substr(from + side.size(), to - from - side.size());
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

// What the message line said while the program waited last, and how long the
// waits since `since` took (ms).
struct Told {
    std::string text;
    std::int64_t waited;
};
Told told_since(const platform::ScriptedBackend& io, std::int64_t since) {
    if (io.sleep_frames().empty()) return {"", io.slept_millis() - since};
    std::string row = platform::frame_row(io.sleep_frames().back(), 25);
    row.erase(0, row.find_first_not_of(' '));
    row.erase(row.find_last_not_of(' ') + 1);
    return {row, io.slept_millis() - since};
}

// A print scheduler of its own for each test, with the queue "capture" as the
// default; the jobs it prints land in its jobs directory.
class PrintSchedulerTest : public PrintDirTest {
protected:
    void SetUp() override {
        PrintDirTest::SetUp();
        sched_ = dir_ / "sched";
        Output out = run("bash '" QTX_TEST_DATA "/../print/cupsd_start.sh' '" + sched_.string() + "'");
        if (out.status == 77) GTEST_SKIP() << "no print scheduler: " << out.text;
        ASSERT_EQ(out.status, 0) << out.text;
        started_ = true;
        setenv("CUPS_SERVER", (sched_ / "cups.sock").c_str(), 1);
        io.use_command_processor(true);
        // A line that is not whole in the PDF golden: only what the printer prints.
        std::memset(report_buffer + 2 * kReportCols, 0, kReportCols);
        put_line(2, "A     B");
    }
    void TearDown() override {
        if (started_) run("bash '" QTX_TEST_DATA "/../print/cupsd_stop.sh' '" + sched_.string() + "'");
        unsetenv("CUPS_SERVER");
        PrintDirTest::TearDown();
    }
    // The jobs the queue has printed, waiting for the count expected.
    std::vector<std::string> jobs(std::size_t expected) {
        std::vector<std::string> found;
        for (int tries = 0; tries < 300; ++tries) {
            found.clear();
            for (const auto& e : fs::directory_iterator(sched_ / "jobs"))
                if (e.path().filename().string().rfind("job-", 0) == 0) found.push_back(e.path());
            if (found.size() >= expected) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    fs::path sched_;
    bool started_ = false;
};

const std::string kSheetBytes = sheet_lines({"╔═══╗ δf 50°F ½"_cp, "Flow  ±5 ft/s"_cp, "A     B"}, "last line");

} // namespace

TEST_F(PrintSchedulerTest, DirectFormIsARawJobOfThePrinterFile) {
    for (const char* port : {"LPT1:", "capture"}) {
        set_port(port);
        print_buffer();
    }
    std::vector<std::string> printed = jobs(2);
    ASSERT_EQ(printed.size(), 2u);
    for (const std::string& job : printed) EXPECT_EQ(read_file(job), "\x1b" "E" + kSheetBytes + "\f");
    EXPECT_TRUE(io.key_frames().empty()); // no message
    EXPECT_EQ(files(), (std::vector<std::string>{"sched"}));
}

TEST_F(PrintSchedulerTest, SpoolerFormIsAPdfOfTheSheet) {
    set_port("!capture");
    base_units = 1;
    print_buffer();
    std::vector<std::string> printed = jobs(1);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(read_file(printed[0]).substr(0, 5), "%PDF-");
    EXPECT_EQ(pdf_lines(printed[0], 60), sheet_golden());
    Output info = run("pdfinfo '" + printed[0] + "'");
    EXPECT_NE(info.text.find("(A4)"), std::string::npos) << info.text;
}

// After a print the message line names the printer for two seconds, the
// default printer by its own name; then the line is blank again.
TEST_F(PrintSchedulerTest, MessageLineSaysWhereTheJobWent) {
    for (const char* port : {"capture", "LPT1:", "!capture"}) {
        set_port(port);
        std::int64_t before = io.slept_millis();
        print_buffer();
        Told t = told_since(io, before);
        EXPECT_EQ(t.text, "Printed on capture") << port;
        EXPECT_GT(t.waited, 1000) << port;
        EXPECT_LE(t.waited, 2000) << port;
        EXPECT_EQ(platform::screen_row(25).find_first_not_of(' '), std::string::npos) << port;
    }
    EXPECT_EQ(jobs(3).size(), 3u);
    // A job that was refused tells only its reason.
    set_port("nosuch");
    io.key(platform::keys::Enter);
    std::int64_t before = io.slept_millis();
    print_buffer();
    EXPECT_EQ(io.slept_millis(), before);
}

TEST_F(PrintSchedulerTest, FailuresShowTheReasonAndRunNothing) {
    struct Case {
        const char* port;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"nosuch", "Print:  The printer or class does not exist."},
        {"!nosuch", "Print:  The printer or class does not exist."},
        {"LPT1:; touch x", "Print:  Unknown port \"LPT1:; touch x\""},
        {"$(touch y)", "Print:  Unknown port \"$(touch y)\""},
        {"!`touch z`", "Print:  Unknown port \"`touch z`\""},
    };
    for (const Case& c : cases) {
        set_port(c.port);
        io.key(platform::keys::Enter);
        print_buffer();
        EXPECT_EQ(message_row(io), c.message) << c.port;
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"sched"}));
    EXPECT_TRUE(jobs(0).empty());
}

TEST_F(PrintDirTest, NoPrintServiceIsAMessageNotAHang) {
    setenv("CUPS_SERVER", "/nonexistent/cups.sock", 1);
    io.use_command_processor(true);
    io.key(platform::keys::Enter);
    print_buffer();
    unsetenv("CUPS_SERVER");
    EXPECT_EQ(message_row(io), "Print:  Can't reach the print service (/nonexistent/cups.sock)");
}

// A print service that takes the connection and never answers: after the time
// limit the message says so, for every kind of Port that goes to the service.
TEST_F(PrintDirTest, PrintServiceThatDoesNotAnswerIsNamed) {
    char tmpl[] = "/tmp/qtxm-XXXXXX"; // a short socket path, so the message is whole
    const fs::path sock_dir = mkdtemp(tmpl);
    const std::string sock = (sock_dir / "s").string();
    int mute = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(mute, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock.c_str());
    ASSERT_EQ(bind(mute, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(mute, 8), 0); // connections wait, never accepted
    setenv("CUPS_SERVER", sock.c_str(), 1);
    platform::set_print_service_wait_for_test(0.2);
    io.use_command_processor(true);
    for (const char* port : {"LPT1:", "!office"}) { // the default printer, a named one
        set_port(port);
        io.key(platform::keys::Enter);
        print_buffer();
        EXPECT_EQ(message_row(io), "Print:  The print service did not answer (" + sock + ")") << port;
    }
    platform::set_print_service_wait_for_test(0);
    unsetenv("CUPS_SERVER");
    close(mute);
    fs::remove_all(sock_dir);
}

// A mistyped Port to a file (or a directory) is no printer: the message, and
// the file left as it was.
TEST_F(PrintDirTest, PathPortThatIsNoDeviceIsRefused) {
    char tmpl[] = "/tmp/qtxp-XXXXXX"; // short enough for the Port field
    const fs::path short_dir = mkdtemp(tmpl);
    std::ofstream(short_dir / "notes.txt") << "my notes";
    io.use_command_processor(true);
    for (const fs::path& port : {short_dir / "notes.txt", short_dir}) {
        ASSERT_LT(port.string().size(), sizeof printer_table[kPort].data);
        set_port(port.c_str());
        io.key(platform::keys::Enter);
        print_buffer();
        EXPECT_EQ(message_row(io), "Print:  " + port.string() + " is not a printer device");
    }
    EXPECT_EQ(read_file(short_dir / "notes.txt"), "my notes");
    EXPECT_EQ(std::distance(fs::directory_iterator(short_dir), {}), 1);
    fs::remove_all(short_dir);
}

TEST_F(PrintDirTest, PdfPortWritesTheSheetAsOnePage) {
    put_line(2, std::string(kReportCols, ' '));
    put_line(2, "A     B");
    io.use_command_processor(true);
    for (const char* port : {"sheet.pdf", "!SHEET2.PDF"}) {
        set_port(port);
        print_buffer();
    }
    EXPECT_TRUE(io.key_frames().empty());
    EXPECT_EQ(pdf_lines(dir_ / "sheet.pdf", 60), sheet_golden());
    EXPECT_EQ(pdf_lines(dir_ / "SHEET2.PDF", 60), sheet_golden());
    Output info = run("pdfinfo sheet.pdf");
    EXPECT_NE(info.text.find("Pages:           1"), std::string::npos) << info.text;
    EXPECT_NE(info.text.find("(letter)"), std::string::npos) << info.text;
    Output png = run("pdftoppm -r 30 -png sheet.pdf page && ls page*.png");
    EXPECT_EQ(png.status, 0) << png.text;
    EXPECT_EQ(png.text, "page-1.png\n");
}

// Print and F3 to a file or a device say where the sheet was written.
TEST_F(PrintDirTest, MessageLineSaysWhereTheSheetWasWritten) {
    enter_liquid_application(io);
    io.use_command_processor(true);
    struct Case {
        const char* port;
        bool f3; // from the preview's F3, else Flow Calc > Print
        std::string told;
    };
    const std::vector<Case> cases = {
        {"sheet.pdf", false, "Written to sheet.pdf"},
        {"!other.pdf", true, "Written to other.pdf"},
        {"/dev/null", false, "Written to /dev/null"},
        {" /dev/null ", true, "Written to /dev/null"},
    };
    for (const Case& c : cases) {
        set_port(c.port);
        std::int64_t before = io.slept_millis();
        if (c.f3) {
            io.keys({platform::keys::F3}); // prints and leaves the viewer
            dispatch_command(2, 3);
        } else {
            dispatch_command(2, 4);
        }
        Told t = told_since(io, before);
        EXPECT_EQ(t.text, c.told) << c.port;
        EXPECT_GT(t.waited, 1000) << c.port;
        EXPECT_LE(t.waited, 2000) << c.port;
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"other.pdf", "sheet.pdf"}));
}

TEST_F(PrintDirTest, PdfOfTheFlowCalculationSheetShowsEveryLine) {
    enter_liquid_application(io);
    set_port("sheet.pdf");
    io.use_command_processor(true);
    dispatch_command(2, 4); // Flow Calc > Print
    // The sheet's own lines are checked by the sheet tests; the page must show them all.
    std::vector<std::string> want;
    for (int i = 0; i < kReportLines; ++i) {
        std::string line(report_buffer + i * kReportCols, kReportCols);
        for (char& ch : line)
            if (static_cast<unsigned char>(ch) <= 30) ch = ' ';
        line.erase(line.find_last_not_of(' ') + 1);
        want.push_back(cp437::to_utf8(line));
    }
    EXPECT_EQ(want[0].substr(0, 10), "KORMO, INC");
    const std::vector<std::string> got = pdf_lines(dir_ / "sheet.pdf", kReportLines);
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i;
}
