// Texts read from the three files never reach past their fields: a damaged or
// hostile file of any version gives texts as wide as their fields at most, a
// file the program wrote reads back as it was, and every screen of the
// program's commands keeps its frames whole over such texts.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "calc/calc_block.h"
#include "entry/app_screen.h"
#include "entry/form_dialog.h"
#include "entry/model_config.h"
#include "entry/override_dialogs.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/sensor_config.h"
#include "platform/cp437.h"
#include "platform/scripted/scripted.h"
#include "screen/report_view.h"
#include "screen/screen.h"
#include "shell/shell.h"
#include "store/app_file.h"
#include "store/defaults_file.h"
#include "store/setup_file.h"
#include "tests/flow_entry.h"
#include "tests/support.h"

using namespace platform::keys;

namespace {

using Bytes = std::vector<std::byte>;

struct Table {
    const char* name;
    EditField* fields;
    int n; // fields 1 to n - 1
    const char* const* labels;
};
const std::vector<Table>& tables() {
    static const std::vector<Table> all = {
        {"base", base_cond_table, kBaseCondFields, base_cond_labels},
        {"units", units_table, kUnitsFields, units_labels},
        {"menu defaults", menu_defaults_table, kMenuDefaultsFields, menu_defaults_labels},
        {"default units", default_units_table, kDefaultUnitsFields, default_units_labels},
        {"rep info", rep_info_table, kRepInfoFields, rep_info_labels},
        {"supp info", supp_info_table, kSuppInfoFields, supp_info_labels},
        {"monitor", monitor_table, kMonitorFields, monitor_labels},
        {"printer", printer_table, kPrinterFields, printer_labels},
        {"tp override", tp_override_table, kTpOverrideFields, tp_override_labels},
        {"dim override", dim_override_table, kDimOverrideFields, dim_override_labels},
        {"k override", k_override_table, kKOverrideFields, k_override_labels},
    };
    return all;
}

// Every text of every table against its field's width.
void expect_every_text_fits(const std::string& what) {
    for (const ScreenField& f : FC_EDITBASE)
        EXPECT_LE(strnlen(f.data, sizeof f.data), f.width) << what << ": entry field at " << int(f.row)
                                                          << "," << int(f.col);
    for (const Table& t : tables())
        for (int i = 1; i < t.n; ++i)
            EXPECT_LE(strnlen(t.fields[i].data, sizeof t.fields[i].data), t.fields[i].width)
                << what << ": " << t.name << " field " << i;
    EXPECT_LE(strnlen(sensor_config_table[4].name, sizeof sensor_config_table[4].name), 12u) << what;
}

// A file built field by field from its layout: each text its full size of the
// text byte (0 for none), every other byte 'A'.
class Builder {
public:
    explicit Builder(char text_byte) : t_(text_byte) {}
    void header() {
        for (int v : {0xF6, 0x91, 0x3E, 0}) b_.push_back(static_cast<std::byte>(v));
    }
    void u8(int count = 1) { b_.insert(b_.end(), static_cast<std::size_t>(count), std::byte{'A'}); }
    void text(std::size_t size, int count = 1) {
        b_.insert(b_.end(), size * static_cast<std::size_t>(count), static_cast<std::byte>(t_));
    }
    void text_sel(int count) {
        for (int i = 0; i < count; ++i) text(32), u8();
    }
    Bytes done(std::size_t size) {
        EXPECT_EQ(b_.size(), size);
        return b_;
    }

private:
    char t_;
    Bytes b_;
};

Bytes app_file(char text_byte) {
    Builder b(text_byte);
    b.header();
    b.u8(3);
    for (int n = 0; n < kFcFields; ++n) b.text(36), b.u8(2);
    b.text(32, 11), b.u8(5);
    b.text_sel(2);
    b.text(32, 10), b.u8(4);
    b.text(32, 31), b.u8(7);
    b.text(32, 3), b.u8();
    b.text(32, 2), b.u8();
    b.u8(5), b.text(16), b.u8(9);
    return b.done(kAppFileSize);
}

Bytes defaults_file(char text_byte) {
    Builder b(text_byte);
    b.header();
    b.u8(2 + 28);
    b.text(32, 11), b.u8(5);
    b.text_sel(2 + 21 + 5);
    return b.done(kDefaultsFileSize);
}

Bytes setup_file(char text_byte) {
    Builder b(text_byte);
    b.header();
    b.text_sel(15 + 5);
    b.text(32, 4);
    return b.done(kSetupFileSize);
}

Bytes all_a(std::size_t size, bool with_header) {
    Bytes b(size, std::byte{'A'});
    if (with_header) b[0] = std::byte{0xF6}, b[1] = std::byte{0x91}, b[2] = std::byte{0x3E}, b[3] = std::byte{0};
    return b;
}

void put(const char* name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Frames, rules and shadows: the shade, box-drawing and block characters.
bool frame(std::uint8_t ch) { return ch >= 0xB0 && ch <= 0xDF; }

// Runs a command with keys enough for every message on its way, Esc first,
// then reads away what it left.
void run_with_keys(platform::ScriptedBackend& io, const std::function<void()>& command) {
    for (int i = 0; i < 12; ++i) io.keys({Esc, Enter});
    try {
        command();
        for (;;) read_key();
    } catch (const platform::ScriptExhausted&) {
    }
}

} // namespace

class FileTextsTest : public ProgramTest {};

TEST_F(FileTextsTest, AllAFilesOfEveryVersionGiveTextsNoWiderThanTheirFields) {
    struct Case {
        const char* what;
        Bytes bytes;
        int (*load)(std::span<const std::byte>);
    } cases[] = {
        {"application, current", all_a(kAppFileSize, true), app_file_load},
        {"application, previous 1", all_a(kAppFilePrev1Size, false), app_file_load},
        {"application, previous 2", all_a(kAppFilePrev2Size, false), app_file_load},
        {"defaults, current", all_a(kDefaultsFileSize, true), defaults_load},
        {"defaults, previous", all_a(kDefaultsPrevSize, false), defaults_load},
        {"setup, current", all_a(kSetupFileSize, true), setup_load},
        {"setup, older header", [] {
             Bytes b = all_a(kSetupOlderSize, true);
             b[0] = std::byte{0xE5}, b[1] = std::byte{0xC7}, b[2] = std::byte{0x2D};
             return b;
         }(), setup_load},
        {"setup, previous", all_a(kSetupPrevSize, false), setup_load},
    };
    for (const Case& c : cases) {
        reset_program_state();
        run_with_keys(io, [&] { EXPECT_GE(c.load(c.bytes), 1) << c.what; }); // a converted file may say so
        expect_every_text_fits(c.what);
    }
    // The rep lines of a full setup file: as wide as their field, all of it kept.
    reset_program_state();
    ASSERT_EQ(setup_load(setup_file('A')), 1);
    for (int line = 1; line <= 4; ++line)
        EXPECT_EQ(std::string(rep_info_table[line].data), std::string(25, 'A')) << line;
}

// Applications as the program leaves them, calculated and with every override
// dialog prefilled, are written and read back byte for byte.
TEST_F(FileTextsTest, AFileTheProgramWroteReadsBackUnchanged) {
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"water, QA01, calculated", [&] {
             const flow_test::Entry e = flow_test::qa01_water_70f();
             flow_test::enter(e, io);
             model_config(e.model);
             run_with_keys(io, [] { dispatch_command(2, 0); });
         }},
        {"Metric steam, hot tap, calculated", [&] {
             flow_test::Entry e;
             e.units = 1;
             e.fluid = 2;
             e.model = "QH01-10-H-T2-B5B";
             e.id = "254.5";
             e.flow = {"90000", "60000", "30000"};
             e.density = {"8.5", "8.5", "8.5"};
             e.pres = {"1500", "1500", "1500"};
             e.temp = {"300", "300", "300"};
             flow_test::enter(e, io);
             model_config(e.model);
             run_with_keys(io, [] { dispatch_command(2, 0); });
         }},
        {"a flow constant too wide for its field", [&] { app_new(), calc_block.K = 12.5f; }},
        {"a negative flow constant", [&] { app_new(), calc_block.K = -0.61234f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_program_state();
        c.make();
        // Every override dialog opened, prefilled and left.
        // The empty "Override Enabled" field: Esc opens its list, Enter takes an
        // entry, Esc leaves the dialog.
        for (std::uint8_t shift : {std::uint8_t{0}, std::uint8_t{1}}) {
            io.key(Esc, shift);
            read_key(); // the key that chose the command, with its Shift state
            io.keys({Esc, Enter, Esc});
            dim_override_dialog();
        }
        io.keys({Esc, Enter, Esc});
        tp_override_dialog();
        EXPECT_EQ(io.keys_left(), 0u);
        expect_every_text_fits(c.what);
        Bytes written(kAppFileSize);
        app_file_encode(std::span<std::byte, kAppFileSize>(written.data(), kAppFileSize));
        reset_program_state();
        ASSERT_EQ(app_file_load(written), 1);
        Bytes again(kAppFileSize);
        app_file_encode(std::span<std::byte, kAppFileSize>(again.data(), kAppFileSize));
        EXPECT_EQ(again, written);
    }
}

namespace {

// What one world shows: the screens at every key read and sleep of a command,
// and the screen it leaves.
struct Shown {
    std::vector<platform::ScreenMemory> frames;
    platform::ScreenMemory before, after;
    std::string report; // the whole report buffer, every page of it
};

} // namespace

// A file of each kind full of 'A's, against the same files with every text
// empty: each screen the commands show keeps every frame, label and shadow
// cell whole, no text reaches the first or the last column, and each pop-up
// leaves the main screen as it found it.
TEST_F(FileTextsTest, FullTextsKeepEveryFrameOfEveryCommandWhole) {
    struct Command {
        const char* what;
        std::function<void()> run;
        bool puts_screen_back;
    };
    auto dialog = [](const Table& t) {
        return [&t] { form_dialog(t.labels, t.fields, t.n); };
    };
    std::vector<Command> commands = {
        {"Fluid & Flow", [] { dispatch_command(1, 0); }, false}, // redraws its fields
        {"Base Conditions", [] { dispatch_command(1, 1); }, true},
        {"Rep Info", [] { dispatch_command(1, 2); }, true},
        {"Supplemental Info", [] { dispatch_command(1, 3); }, true},
        {"Override Max T&P", [] { dispatch_command(1, 4); }, true},
        {"Override Sensor Dimensions", [] { dispatch_command(1, 5); }, true},
        {"Quick Calc", [] { dispatch_command(2, 0); }, false}, // its results stay in the fields
        {"Detail Flow", [] { dispatch_command(2, 1); }, false},
        {"Structural", [] { dispatch_command(2, 2); }, false},
        {"Preview", [] { dispatch_command(2, 3); }, false},
        {"US/Metric", [] { dispatch_command(3, 0); }, false}, // redraws the unit fields
        {"Display", [] { dispatch_command(3, 2); }, true},
        {"Printers", [] { dispatch_command(3, 3); }, true},
    };
    for (const Table& t : tables()) commands.push_back({t.name, dialog(t), true});

    auto world = [&](char text_byte) {
        std::vector<Shown> shown;
        reset_program_state();
        put("qtx.ini", setup_file(text_byte));
        put("qtx.dfl", defaults_file(text_byte));
        io.set_clock_millis(7'000'400);
        const std::size_t slept = io.sleep_frames().size();
        startup();
        shown.push_back({{io.sleep_frames().begin() + static_cast<long>(slept), io.sleep_frames().end()},
                         {},
                         platform::video_memory(),
                         {}}); // the splash
        EXPECT_EQ(app_file_load(app_file(text_byte)), 1);
        redraw_entry_screen();
        for (const Command& c : commands) {
            Shown s;
            s.before = platform::video_memory();
            const std::size_t first = io.key_frames().size();
            run_with_keys(io, c.run);
            s.frames.assign(io.key_frames().begin() + static_cast<long>(first), io.key_frames().end());
            s.after = platform::video_memory();
            s.report.assign(report_buffer, sizeof report_buffer);
            shown.push_back(std::move(s));
        }
        return shown;
    };
    const std::vector<Shown> empty = world('\0');
    const std::vector<Shown> full = world('A');
    ASSERT_EQ(empty.size(), full.size());

    auto compare = [](const std::string& what, const platform::ScreenMemory& e,
                      const platform::ScreenMemory& f) {
        int wrong = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                const std::uint8_t ec = e[static_cast<std::size_t>((r - 1) * 80 + c - 1)].ch;
                const std::uint8_t fc = f[static_cast<std::size_t>((r - 1) * 80 + c - 1)].ch;
                // A text run past column 80 goes on at column 1 of the next row.
                bool bad = (frame(ec) && fc != ec) || (fc == 'A' && ec != 'A' && c == 1);
                if (bad && wrong++ < 3)
                    ADD_FAILURE() << what << ": row " << r << " column " << c << "\n  empty |"
                                  << platform::frame_row(e, r) << "|\n  full  |" << platform::frame_row(f, r)
                                  << "|";
            }
    };
    for (std::size_t i = 0; i < empty.size(); ++i) {
        const std::string what = i == 0 ? std::string("splash") : commands[i - 1].what;
        ASSERT_EQ(empty[i].frames.size(), full[i].frames.size()) << what;
        for (std::size_t k = 0; k < empty[i].frames.size(); ++k)
            compare(what + ", screen " + std::to_string(k), empty[i].frames[k], full[i].frames[k]);
        compare(what + ", left", empty[i].after, full[i].after);
        int wrong = 0;
        for (std::size_t at = 0; at < empty[i].report.size(); ++at) {
            const auto ec = static_cast<std::uint8_t>(empty[i].report[at]);
            if (frame(ec) && static_cast<std::uint8_t>(full[i].report[at]) != ec && wrong++ < 3)
                ADD_FAILURE() << what << ": report line " << at / kReportCols << " column "
                              << at % kReportCols << "\n  empty |"
                              << cp437::to_utf8(empty[i].report.substr(at - at % kReportCols, kReportCols))
                              << "|\n  full  |"
                              << cp437::to_utf8(full[i].report.substr(at - at % kReportCols, kReportCols)) << "|";
        }
        if (i > 0 && commands[i - 1].puts_screen_back) {
            EXPECT_TRUE(full[i].after == full[i].before) << what << " left the screen changed";
        }
    }
}
