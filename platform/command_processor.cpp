/*
 * Parses a command text, resolves its port and sends the printer file there as raw bytes or as a
 * PDF. carry_out_command drives this, and send picks the route: an atomic file write, a direct
 * device write or a print job. Paper, page drawer, failure and outcome are file-wide state, so the
 * paper and the page drawer have to be set before a command that makes a PDF.
 */
#include "platform/command_processor.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_service.h"
#include "platform/print/printer_file.h"
#include "platform/text.h"

namespace platform {

namespace {

std::string g_failure;
std::string g_outcome;
Paper g_paper = Paper::letter;
PrinterFilePages g_pages = nullptr;

constexpr std::size_t kPrinterNameMax = 127;
// Limits each wait for the device to accept more, not the whole job; a slow device that keeps
// taking bytes can run longer.
constexpr int kDeviceWaitMillis = 10000;

bool equals_nocase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
    return true;
}

bool printer_name(std::string_view s) {
    if (s.empty() || s.size() > kPrinterNameMax) return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '.' || c == '-'))
            return false;
    return true;
}

// Returns 1 so that callers can record the reason and leave in one statement. The reason comes in
// as UTF-8, so code page 437 text such as a port must be converted before it is built in.
int fail(std::string reason_utf8) {
    g_failure = cp437::from_utf8(reason_utf8);
    return 1;
}

// A printer port is a character device or a FIFO; a mistyped path to a file,
// a directory or a disk is refused before it is opened, and checked again
// once it is.
bool printer_device(const struct stat& st) { return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode); }

int not_a_device(const std::string& path) { return fail(path + " is not a printer device"); }

// An existing device, never created; a device that does not take the bytes
// within the wait gives up instead of holding the program.
int write_device(const std::string& path, std::string_view data) {
    struct stat st{};
    if (stat(path.c_str(), &st) != 0) return fail(path + ": " + std::strerror(errno));
    if (!printer_device(st)) return not_a_device(path);
    // Without O_NONBLOCK, opening a FIFO that has no reader would hang; with it the open fails at
    // once. O_NOCTTY keeps a terminal device from becoming the controlling terminal.
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return fail(path + ": " + std::strerror(errno));
    // The path may name something else by now, so the opened descriptor itself is checked.
    if (fstat(fd, &st) != 0 || !printer_device(st)) {
        close(fd);
        return not_a_device(path);
    }
    while (!data.empty()) {
        ssize_t n = write(fd, data.data(), data.size());
        if (n > 0) {
            // A write may take only part of the data; the rest goes round again.
            data.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, kDeviceWaitMillis) > 0) continue;
            close(fd);
            return fail(path + ": the device does not answer");
        }
        // close may change errno, so it is saved first.
        int e = errno;
        close(fd);
        return fail(path + ": " + std::strerror(e));
    }
    if (close(fd) != 0) return fail(path + ": " + std::strerror(errno));
    return 0;
}

int write_file_atomically(const std::string& path, std::string_view data) {
    // Cleared so that a stale error is not reported when the write fails without setting errno.
    errno = 0;
    if (!write_file_atomic(path, data))
        return fail(path + ": " + (errno ? std::strerror(errno) : "not written"));
    return 0;
}

// Where a job went, as the message line tells it.
int done(std::string_view how, std::string_view where_cp437) {
    g_outcome = std::string(how) + std::string(where_cp437);
    return 0;
}

// The port is resolved before the printer file is read, so an unknown port is reported first.
int send(const ParsedCommand& cmd) {
    PortTarget target = resolve_port(cmd.port);
    if (target.kind == PortTarget::unknown)
        return fail("Unknown port \"" + cp437::to_utf8(cmd.port) + "\"");
    std::string bytes;
    if (!read_printer_file(bytes)) return fail("Can't find templst.lst");
    // The verb print makes a PDF for every kind of port, while copy does so only for a PDF file; a
    // copy to a device or printer passes the bytes unchanged.
    bool pdf = cmd.verb == ParsedCommand::print || target.kind == PortTarget::pdf_file;
    if (pdf) {
        std::vector<Drawing> pages;
        if (g_pages) pages = g_pages(bytes, page_size(g_paper));
        // These pointers refer into pages, which must stay alive and unresized until pdf_pages
        // returns.
        std::vector<const Drawing*> drawn;
        for (const Drawing& page : pages) drawn.push_back(&page);
        bytes = drawn.empty() ? std::string() : pdf_pages(drawn, page_size(g_paper));
        if (bytes.empty()) return fail("The sheet could not be made into a PDF");
    }
    switch (target.kind) {
    case PortTarget::pdf_file:
        if (write_file_atomically(target.name, bytes) != 0) return 1;
        return done("Written to ", cmd.port);
    case PortTarget::device:
        if (write_device(target.name, bytes) != 0) return 1;
        return done("Written to ", cmd.port);
    // Both printer kinds arrive here, the default one with an empty name; unknown was refused
    // above.
    default: {
        std::string reason, queue;
        if (!submit_print_job(target.name, bytes, pdf, reason, &queue)) return fail(reason);
        return done("Printed on ", cp437::from_utf8(queue));
    }
    }
}

bool ends_with_nocase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && equals_nocase(s.substr(s.size() - tail.size()), tail);
}

} // namespace

// The order of the tests matters. "LPT1" and "sheet.pdf" would also pass as printer names, and
// "/tmp/sheet.pdf" would pass as a device path, so the aliases come first, then the PDF ending,
// then the slash.
PortTarget resolve_port(std::string_view port) {
    for (std::string_view lpt : {"LPT1", "LPT1:", "PRN", "PRN:"})
        if (equals_nocase(port, lpt)) return {PortTarget::default_printer, ""};
    // An embedded NUL would cut the path short once it is handed on as a C string.
    if (port.empty() || port.find('\0') != std::string_view::npos) return {};
    if (ends_with_nocase(port, ".pdf") && port.size() > 4)
        return {PortTarget::pdf_file, cp437::to_utf8(port)};
    if (port.front() == '/') return {PortTarget::device, cp437::to_utf8(port)};
    if (printer_name(port)) return {PortTarget::named_printer, std::string(port)};
    return {};
}

// Matching is exact, including case and single blanks. The port is cut out unchecked and may be
// empty; resolve_port judges it later. The echo forms need no assignment because echo is the
// default verb.
bool parse_command(std::string_view command, ParsedCommand& out) {
    constexpr std::string_view copy = "copy /b templst.lst ", print = "print /D:",
                               print_tail = " templst.lst";
    out = {};
    if (command == "echo off" || command == "echo on") return true;
    if (command == "del templst.lst") {
        out.verb = ParsedCommand::del;
        return true;
    }
    if (command.starts_with(copy)) {
        out.verb = ParsedCommand::copy;
        out.port = command.substr(copy.size());
        return true;
    }
    // The size test keeps the length below from wrapping round. For "print /D:LPT1 templst.lst" it
    // is 25 - 9 - 12 = 4, giving "LPT1".
    if (command.starts_with(print) && command.size() >= print.size() + print_tail.size() &&
        command.ends_with(print_tail)) {
        out.verb = ParsedCommand::print;
        out.port = command.substr(print.size(), command.size() - print.size() - print_tail.size());
        return true;
    }
    return false;
}

void set_print_paper(Paper paper) { g_paper = paper; }
Paper print_paper() { return g_paper; }
void set_printer_file_pages(PrinterFilePages pages) { g_pages = pages; }

// Both texts are cleared first, so they describe this command alone; references from
// command_failure and command_outcome see the new contents.
int carry_out_command(const std::string& command) {
    g_failure.clear();
    g_outcome.clear();
    ParsedCommand cmd;
    if (!parse_command(command, cmd)) return fail("Bad command or file name");
    switch (cmd.verb) {
    case ParsedCommand::echo: return 0;
    case ParsedCommand::del:
        if (printer_file_path().empty()) return fail("File not found");
        remove_printer_file();
        return 0;
    // Only copy and print remain, and send tells them apart.
    default: return send(cmd);
    }
}

const std::string& command_failure() { return g_failure; }
const std::string& command_outcome() { return g_outcome; }
void set_command_outcome(std::string outcome_cp437) { g_outcome = std::move(outcome_cp437); }
void set_command_failure(std::string reason_cp437) { g_failure = std::move(reason_cp437); }

} // namespace platform
