#pragma once
// Jobs for the system print service, through its client library.

#include <string>
#include <string_view>

namespace platform {

// Hands the data to the printer (empty name: the default printer) as one job,
// raw bytes or a PDF. False with the print service's reason (UTF-8) when the
// job could not be handed over. Connecting and every reply are time-limited,
// so a missing or stuck print service never holds the program; one that does
// not answer in time is named in the reason. On success printed_on, when
// given, is the printer's name (the default printer's own name for none).
bool submit_print_job(const std::string& printer, std::string_view data, bool pdf,
                      std::string& reason, std::string* printed_on = nullptr);

// Tests: the time limit for each reply of the print service, in seconds (0: the
// program's own).
void set_print_service_wait_for_test(double reply_seconds);

} // namespace platform
