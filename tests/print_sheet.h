#pragma once
// A small report buffer for the printing tests, and the print file lines it
// must give, written out by hand.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/app_state.h"
#include "platform/cp437.h"
#include "platform/print/printer_file.h"
#include "screen/report_view.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

namespace print_sheet {

using namespace cp437::literals;
namespace fs = std::filesystem;

inline std::string bytes_of(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Line n of a report buffer, as the print file must hold it: 80 characters.
inline std::string padded(std::string text) {
    text.resize(kReportCols, ' ');
    return text;
}

inline void put_line(int line, std::string_view cp_text) {
    std::memcpy(report_buffer + line * kReportCols, cp_text.data(), cp_text.size());
}


// A small sheet: a frame on line 0, text on line 1, control bytes on line 2,
// the rest empty (NUL). Its print file lines are written out by hand below.
inline void fill_sheet() {
    std::memset(report_buffer, 0, sizeof report_buffer);
    put_line(0, "╔═══╗ δf 50°F ½"_cp);
    put_line(1, "Flow  ±5 ft/s"_cp);
    put_line(2, bytes_of({'A', 0, 30, 31, 12, 'B', 0xFF}));
    put_line(59, "last line"_cp);
}

inline std::string sheet_lines(const std::vector<std::string>& first_lines, const std::string& last) {
    std::string out;
    for (int i = 0; i < kReportLines; ++i) {
        if (i > 0) out += "\r\n";
        std::string line = i < static_cast<int>(first_lines.size()) ? first_lines[i] : "";
        if (i == kReportLines - 1) line = last;
        out += padded(line);
    }
    return out;
}

// The print file lines of fill_sheet(): bytes of 30 and less blank, others as they are.
inline const std::string kSheetLines = sheet_lines(
    {"╔═══╗ δf 50°F ½"_cp, "Flow  ±5 ft/s"_cp, bytes_of({'A', ' ', ' ', 31, ' ', 'B', 0xFF})},
    "last line");

// A liquid application ready for the flow calculation, named PUMP.APP.
inline void enter_liquid_application(platform::ScriptedBackend& io) {
    flow_test::Entry e;
    e.model = "QA01-05-H";
    e.flow = {"100000", "50000", "25000"};
    e.density = {"62.3", "62.3", "62.3"};
    e.pres = {"100", "50", "0"};
    e.temp = {"60", "60", "60"};
    flow_test::enter(e, io);
    flow_test::type_text(fc::PipeSize, "6");
    flow_test::type_text(fc::Schedule, "40");
    flow_test::type_text(fc::Wall, "0.280");
    std::strcpy(app_file_name, "PUMP.APP");
}

inline std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs each test in a fresh directory, which is also where temporary files go.
class PrintDirTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        old_cwd_ = fs::current_path();
        char tmpl[] = "/tmp/qtx-print-test-XXXXXX";
        dir_ = mkdtemp(tmpl);
        fs::current_path(dir_);
        const char* old = std::getenv("TMPDIR");
        old_tmpdir_ = old ? std::make_unique<std::string>(old) : nullptr;
        setenv("TMPDIR", dir_.c_str(), 1);
        fill_sheet();
    }
    void TearDown() override {
        platform::remove_printer_file();
        if (old_tmpdir_)
            setenv("TMPDIR", old_tmpdir_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::current_path(old_cwd_);
        fs::remove_all(dir_);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path dir_, old_cwd_;
    std::unique_ptr<std::string> old_tmpdir_;
};

} // namespace print_sheet
