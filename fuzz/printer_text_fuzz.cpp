// Any bytes as each text the printing code takes from outside: the set-up
// string and port of the printer set-up, a command text, an application name
// for the print file, a printer file's contents and a report buffer.

#include <array>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_program.h"
#include "platform/command_processor.h"
#include "report/printing.h"
#include "report/sheet_pdf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    parse_setup_string(text);
    print_file_name(text);
    platform::resolve_port(text);
    platform::ParsedCommand parsed;
    platform::parse_command(text, parsed);
    printer_file_rows(text);
    std::array<char, 4800> buffer{};
    for (std::size_t i = 0; i < buffer.size() && i < size; ++i) buffer[i] = static_cast<char>(data[i]);
    plain_characters(buffer.data());
    return 0;
}
