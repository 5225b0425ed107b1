#pragma once
// The structural analysis report: dimensions beside a sketch of the sensor
// across the pipe, the maximum allowable values and the conditions at
// resonance; for hot-tap models the same tables again for the sensor while it
// is inserted or retracted.

struct ReportActions;

inline constexpr const char* kHotTapHeading =
    "------------------  Hot Tap Insert/Retract Analysis  ------------------";

// The lines in use: 60 for a hot-tap model, else 38.
int build_structural_report();

// Flow Calc > Structural, after the flow calculation and the structural analysis.
void show_structural(const ReportActions& actions);
