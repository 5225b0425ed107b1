#pragma once
// Jobs for the system print service, through its client library.

#include <string>
#include <string_view>

namespace platform {

// Hands the data to the printer (empty name: the default printer) as one job,
// raw bytes or a PDF. False with the print service's reason (UTF-8) when the
// job could not be handed over. Connecting and every reply are time-limited,
// so a missing or stuck print service never holds the program.
bool submit_print_job(const std::string& printer, std::string_view data, bool pdf,
                      std::string& reason);

} // namespace platform
