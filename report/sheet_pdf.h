#pragma once
// The printed sheet as pages to draw: its lines found in a printer file, and
// set on the paper as the screen shows them.

#include <string>
#include <string_view>
#include <vector>

#include "platform/print/drawing.h"
#include "platform/print/pdf_pages.h"

// The sheet's lines inside a printer file: lines of 80 characters separated by
// CR LF, after any set-up bytes and before an optional form feed.
std::vector<std::string> printer_file_rows(std::string_view bytes);

// The rows (code page 437, 80 characters each) in the largest size at which
// every row fits inside the margins, centred across the page.
platform::Drawing sheet_page(const std::vector<std::string>& rows, platform::PageSize page);

// The page of a printer file's sheet (for the command processor's print).
std::vector<platform::Drawing> printer_file_pages(std::string_view bytes, platform::PageSize page);

// The rows as PDF bytes, followed by the pages drawn from their items; empty
// on failure.
std::string sheet_pdf(const std::vector<std::string>& rows, platform::Paper paper,
                      const std::vector<const platform::Drawing*>& more = {});
