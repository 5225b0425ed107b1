#pragma once
// The flow curve of the sheet's second page: DP against flow for this sensor in
// this pipe, with the operating points and the flow limits of the calculation.

#include <string>
#include <vector>

#include "report/curve_page.h"

// From the field texts and the calculation block after the flow calculation,
// the structural analysis and the ratings: each column's square law through
// its operating point (one for columns whose flow constants are the same), and
// the limits on the law of the maximum conditions, which their DPs are of.
CurveData flow_curve();

// The whole page, with the heading texts and warnings of the caller (code page 437).
CurvePage flow_curve_page(std::string tag, std::string model, std::string file,
                          std::vector<std::string> warnings);
