#pragma once
// The flow curve of the sheet's second page: DP against flow for this sensor in
// this pipe, with the operating points and the flow limits of the calculation.

#include <string>
#include <vector>

#include "report/curve_page.h"

// The DP of the square law through the calculated operating point: hw = hw_n * (q / q_n)^2,
// with the nominal column, or the maximum or minimum one when the nominal has no result.
// 0 when no column has both a flow and a DP.
double curve_dp(double flow);

// From the field texts and the calculation block after the flow calculation,
// the structural analysis and the ratings.
CurveData flow_curve();

// The whole page, with the heading texts and warnings of the caller (code page 437).
CurvePage flow_curve_page(std::string tag, std::string model, std::string file,
                          std::vector<std::string> warnings);
