#pragma once
// The third page of the sheet's PDF: the Measurement report's table, its
// inputs, the formula and the warnings, set below the page's heading as the
// report viewer shows them.

#include <string>
#include <vector>

#include "platform/print/drawing.h"
#include "platform/print/pdf_pages.h"
#include "report/curve_page.h"

// heading: its texts; the page number and title are this page's own. rows:
// measurement_rows() (code page 437).
platform::Drawing draw_measurement_page(PageHeading heading, const std::vector<std::string>& rows,
                                        platform::PageSize size);
