#pragma once
// The detail flow report: the flow and DP equations drawn in box characters,
// the composition of the flow constant C', the constants and the flowing
// conditions of the three columns. The flow calculation sheet places the same
// block into its own page.

struct ReportActions;

inline constexpr int kDetailFlowLines = 37;    // lines the block takes
inline constexpr int kDetailFlowViewLines = 38; // lines in use when viewed on its own

// Writes the block into report buffer lines first_line .. first_line + 36.
void build_detail_flow(int first_line);

// Flow Calc > Detail Flow, after the flow calculation.
void show_detail_flow(const ReportActions& actions);
