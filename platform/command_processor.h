#pragma once
// The command processor stand-in. It knows exactly the commands the program
// hands it and carries them out itself; no text ever reaches a shell.
//   "echo off", "echo on"            nothing to do on a terminal
//   "copy /b templst.lst PORT"       the printer file's bytes, unchanged, to PORT
//   "print /D:PORT templst.lst"      the sheet in the printer file as a PDF, to PORT
//   "del templst.lst"                removes the printer file
// PORT: "LPT1", "LPT1:", "PRN", "PRN:" (any case) the print service's default
// printer; a print service printer name ([A-Za-z0-9_.-], at most 127); a text
// ending in ".pdf" a PDF file of that name; a text beginning with "/" an
// existing character device or FIFO (a file or directory is refused and left
// untouched). Everything else is refused with a reason.

#include <string>
#include <string_view>
#include <vector>

#include "platform/print/drawing.h"
#include "platform/print/pdf_pages.h"

namespace platform {

struct PortTarget {
    enum Kind { unknown, default_printer, named_printer, pdf_file, device } kind = unknown;
    std::string name; // printer name, or the path in UTF-8
};

// What a Port text (code page 437) stands for.
PortTarget resolve_port(std::string_view port);

// The pieces of a command text; false when it is none of the known forms.
struct ParsedCommand {
    enum Verb { echo, copy, print, del } verb = echo;
    std::string port; // copy and print
};
bool parse_command(std::string_view command, ParsedCommand& out);

// Paper of the PDF sheets from now on.
void set_print_paper(Paper paper);
Paper print_paper();

// The pages of a printer file as "print" (or a copy to a PDF file) draws them:
// the writer of printer files knows their framing and the sheet's layout, and
// says so before it prints. Until then a printer file makes no PDF.
using PrinterFilePages = std::vector<Drawing> (*)(std::string_view printer_file, PageSize page);
void set_printer_file_pages(PrinterFilePages pages);

// Carries out the command; 0 when done, otherwise non-zero with the reason in
// command_failure().
int carry_out_command(const std::string& command);
// Why the last command failed, in code page 437; empty when it was done.
const std::string& command_failure();
void set_command_failure(std::string reason_cp437);
// Where the last print or copy went ("Printed on office_laser", "Written to
// sheet.pdf"), in code page 437; empty when it failed or was no print.
const std::string& command_outcome();
void set_command_outcome(std::string outcome_cp437);

} // namespace platform
