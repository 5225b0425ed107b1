#include "report/printing.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "platform/command_processor.h"
#include "platform/files/atomic_file.h"
#include "platform/files/disk.h"
#include "platform/files/paths.h"
#include "platform/platform.h"
#include "platform/print/printer_file.h"
#include "platform/text.h"
#include "report/sheet_pdf.h"
#include "screen/popups.h"
#include "screen/report_view.h"
#include "screen/save_area.h"
#include "screen/screen.h"

namespace {

// Fields of printer_table.
constexpr int kExtendedField = printer_field::Extended, kSetupField = printer_field::Setup,
              kPortField = printer_field::Port, kFormFeedField = printer_field::FormFeed;
constexpr std::uint8_t kYes = 0, kNo = 1; // selections of the yes/no list

constexpr const char* kCantOpen = "  Print:  Can't Open System File  ";
constexpr int kMessageMax = 74; // a message box wider than this leaves the screen
constexpr std::size_t kStatusMax = 71; // the message line's text, columns 4 to 74

// Plain replacements of single cells (½ and ² have their own rules).
struct PlainRow {
    unsigned char from;
    char to;
};
constexpr PlainRow kPlainRows[] = {
    {159, 'f'},                                                    // ƒ
    {174, '-'}, {175, '-'}, {196, '-'}, {205, '-'},                // « » ─ ═
    {179, '|'}, {185, '|'}, {186, '|'}, {191, '|'}, {192, '|'},    // │ ╣ ║ ┐ └
    {204, '|'}, {216, '|'}, {217, '|'}, {218, '|'},                // ╠ ╪ ┘ ┌
    {187, '+'}, {188, '+'}, {193, '+'}, {194, '+'}, {200, '+'},    // ╗ ╝ ┴ ┬ ╚
    {201, '+'}, {207, '+'}, {209, '+'},                            // ╔ ╧ ╤
    {219, 'X'}, {223, '='}, {229, 's'}, {235, 'd'},                // █ ▀ σ δ
    {248, ' '}, {250, '*'},                                        // ° ·
    // The rest of the frame and block characters a report can hold: side tees
    // as bars, crossings, other tees and corners as "+", half blocks as full.
    {180, '|'}, {181, '|'}, {182, '|'}, {195, '|'}, {198, '|'},    // ┤ ╡ ╢ ├ ╞
    {199, '|'},                                                    // ╟
    {183, '+'}, {184, '+'}, {189, '+'}, {190, '+'}, {211, '+'},    // ╖ ╕ ╜ ╛ ╙
    {212, '+'}, {213, '+'}, {214, '+'},                            // ╘ ╒ ╓
    {197, '+'}, {206, '+'}, {215, '+'}, {202, '+'}, {203, '+'},    // ┼ ╬ ╫ ╩ ╦
    {208, '+'}, {210, '+'},                                        // ╨ ╥
    {220, '='}, {221, 'X'}, {222, 'X'},                            // ▄ ▌ ▐
};
constexpr unsigned char kFrameFirst = 179, kFrameLast = 223; // │ to ▀
constexpr unsigned char kHalf = 171, kSquared = 253; // ½ ²

// Builds the lookup table at compile time, which lets the two static_asserts below check the
// replacement list.
constexpr std::array<char, 256> plain_table() {
    std::array<char, 256> t{};
    for (const PlainRow& r : kPlainRows) t[r.from] = r.to;
    return t;
}
constexpr std::array<char, 256> kPlain = plain_table(); // 0 = unchanged

constexpr bool every_frame_byte_plain() {
    for (int b = kFrameFirst; b <= kFrameLast; ++b)
        if (kPlain[static_cast<std::size_t>(b)] == 0) return false;
    return true;
}
static_assert(every_frame_byte_plain(), "a frame or block character would reach the printer");

// A byte listed twice would silently take the later replacement.
constexpr bool no_byte_twice() {
    for (const PlainRow& a : kPlainRows)
        for (const PlainRow& b : kPlainRows)
            if (&a != &b && a.from == b.from) return false;
    return true;
}
static_assert(no_byte_twice());

// A field's text, never read past the field even without its terminator.
std::string_view field_text(const EditField& f) { return {f.data, strnlen(f.data, sizeof f.data)}; }

enum class Target { printer_file, saved_sheet };

// The 60 lines: CR LF before every line but the first, bytes of 30 and less
// (the NUL of an empty cell too) as blanks.
std::string sheet_lines(const char* buffer) {
    std::string text;
    text.reserve(kReportLines * (kReportCols + 2));
    for (int r = 0; r < kReportLines; ++r) {
        if (r > 0) text += "\r\n";
        for (int c = 0; c < kReportCols; ++c) {
            auto b = static_cast<unsigned char>(buffer[r * kReportCols + c]);
            text += b <= 30 ? ' ' : static_cast<char>(b);
        }
    }
    return text;
}

// The file's name and the system's reason on the message line, under the box.
void cant_open(const std::string& file_name, int error) {
    std::string line = platform::shown_text(file_name);
    if (error != 0) line += std::string(": ") + std::strerror(error);
    if (line.size() > kStatusMax) line.resize(kStatusMax);
    status_line(line.c_str());
    message_box(kCantOpen, kMsgOkOnly);
}

int error_or_eio() { return errno ? errno : EIO; }

bool write_sheet(const std::string& file_name, Target target) {
    std::array<char, kSetupBytesMax> setup = parse_setup_string(field_text(printer_table[kSetupField]));
    std::fflush(nullptr);

    platform::AtomicFile saved;
    std::FILE* f = nullptr;
    errno = 0;
    if (target == Target::printer_file)
        f = platform::open_printer_file(false);
    else if (saved.open(file_name))
        f = saved.stream();
    if (!f) {
        cant_open(file_name, error_or_eio());
        return false;
    }
    plain_for_printer();
    bool ok = true;
    if (file_name == platform::kPrinterFileName)
        ok = std::fwrite(setup.data(), 1, strnlen(setup.data(), setup.size()), f) ==
             strnlen(setup.data(), setup.size());
    const std::string lines = sheet_lines(report_buffer);
    ok = ok && std::fwrite(lines.data(), 1, lines.size(), f) == lines.size();
    if (target == Target::printer_file) {
        ok = std::fflush(f) == 0 && ok; // the reason of a full disk, before the close
        const int error = errno;
        ok = std::fclose(f) == 0 && ok;
        if (!ok && error) errno = error;
    } else {
        ok = ok && saved.commit();
    }
    if (!ok) {
        // Nothing of a sheet that failed stays, not even while the box shows.
        const int error = error_or_eio();
        if (target == Target::printer_file) platform::remove_printer_file();
        else saved.discard();
        cant_open(file_name, error);
    }
    return ok;
}

// The print service's reason as the program shows it, cut to fit the screen.
std::string failure_message(const std::string& reason) {
    std::string text = "  Print:  " + reason;
    // Leaves two cells for the closing blanks, so the box text is at most 74 characters.
    if (text.size() > kMessageMax - 2) text.resize(kMessageMax - 2);
    return text + "  ";
}

// Removes the temporary file when print_buffer is left, by an exception as well.
struct RemovePrinterFile {
    ~RemovePrinterFile() { platform::remove_printer_file(); }
};

} // namespace

// Turns the setup text into bytes, where a backslash starts a three-digit decimal code: "\027E"
// gives byte 27 and then E. Input beyond kSetupBytesMax bytes is dropped, and unused bytes stay 0.
std::array<char, kSetupBytesMax> parse_setup_string(std::string_view text) {
    std::array<char, kSetupBytesMax> out{};
    std::size_t n = 0, i = 0;
    while (i < text.size() && text[i] != '\0' && n < out.size()) {
        if (text[i] != '\\') {
            out[n++] = text[i++];
            continue;
        }
        ++i;
        char digits[4] = {};
        // Takes up to three characters whether or not they are digits, so "\27E" reads "27E",
        // yields 27 and swallows the E. Codes need their leading zeros. The fourth array element
        // stays NUL for atoi.
        for (int k = 0; k < 3 && i < text.size() && text[i] != '\0'; ++k) digits[k] = text[i++];
        out[n++] = static_cast<char>(static_cast<unsigned char>(std::atoi(digits)));
    }
    return out;
}

std::string print_file_name(std::string_view name) {
    return untitled(name) ? "qtx.lst" : platform::with_extension(name, ".lst");
}

bool write_print_file(const char* name) { return write_sheet(print_file_name(name), Target::saved_sheet); }

std::string print_file_text() {
    plain_for_printer();
    return sheet_lines(report_buffer);
}

void show_print_outcome(std::string text) {
    // Cut to the width of the message line, shown for two seconds, then cleared.
    if (text.size() > kStatusMax) text.resize(kStatusMax);
    status_line(text.c_str());
    wait_seconds(2);
    status_line("");
}

void print_buffer() {
    RemovePrinterFile remove_on_every_path;
    status_line("Wait...  [Printing]");
    // A printer file that could not be written whole is never sent: a printer
    // or a PDF would get a sheet cut short.
    if (!write_sheet(platform::kPrinterFileName, Target::printer_file)) return;
    if (printer_table[kFormFeedField].sel == kYes) {
        errno = 0;
        std::FILE* f = platform::open_printer_file(true);
        bool ok = f != nullptr;
        if (f) {
            ok = std::fputc('\f', f) != EOF && std::fflush(f) == 0;
            const int error = errno;
            ok = std::fclose(f) == 0 && ok;
            if (!ok && error) errno = error;
        }
        if (!ok) {
            const int error = error_or_eio();
            platform::remove_printer_file();
            cant_open(platform::kPrinterFileName, error);
            return;
        }
    }

    // "LPT1: " and " office" are the ports the user meant.
    std::string_view port = platform::trimmed(field_text(printer_table[kPortField]));
    std::string command = port.starts_with('!')
                              ? "print /D:" + std::string(platform::trimmed(port.substr(1))) + " templst.lst"
                              : "copy /b templst.lst " + std::string(port);
    platform::set_print_paper(base_units == 1 ? platform::Paper::a4 : platform::Paper::letter);
    platform::set_printer_file_pages(printer_file_pages);

    SavedArea screen = save_area(1, 1, 25, 80);
    status_line(command.c_str());
    set_cursor_pos(25, 1);
    int status = platform::run_command(command);
    std::string reason = platform::command_failure(), outcome = platform::command_outcome();
    platform::run_command("del templst.lst");
    platform::remove_printer_file();
    restore_area(std::move(screen));
    status_line("");
    if (status != 0 && !reason.empty()) message_box(failure_message(reason).c_str(), kMsgOkOnly);
    // A print to a fixed Port never goes somewhere silently.
    if (status == 0 && !outcome.empty()) show_print_outcome(outcome);
}

// Replaces characters in place, line by line, without changing the layout of the 60 rows. Bytes
// with no entry in kPlain stay as they are.
void plain_characters(char* buffer) {
    for (int r = 0; r < kReportLines; ++r) {
        char* line = buffer + r * kReportCols;
        for (int c = 0; c < kReportCols; ++c) {
            // The byte indexes kPlain, so it must be unsigned; a negative char would read outside
            // the table.
            auto b = static_cast<unsigned char>(line[c]);
            if (b == kHalf) {
                static constexpr char kHalfText[] = {'1', '/', '2', '\0'};
                // Overwrites the cell and the next three with "1/2" and a NUL, which write_lines
                // prints as a blank. The column check keeps it from running into the next row.
                for (int k = 0; k < 4 && c + k < kReportCols; ++k) line[c + k] = kHalfText[k];
            } else if (b == kSquared) {
                line[c] = ' ';
                // The exponent moves to the same column of the row above, which has already been
                // converted. Row 0 has no row above, so there the cell is only blanked.
                if (r > 0) line[c - kReportCols] = '2';
            } else if (kPlain[b] != 0) {
                line[c] = kPlain[b];
            }
        }
    }
}

void plain_for_printer() {
    if (printer_table[kExtendedField].sel == kNo) plain_characters(report_buffer);
}
