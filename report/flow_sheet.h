#pragma once
// The flow calculation sheet: the one-page document of an application, 60
// lines in the report buffer: header and identification, the detail flow
// block, restrictions, piping design limits, flow limits, warnings and notes.

#include <string>
#include <vector>

#include "platform/platform.h"

struct ReportActions;

inline constexpr const char* kPipingNote =
    "Rated temperature and/or pressure are less than customer's piping design.";
inline constexpr const char* kOverrideNote =
    "Automatic parameters have been overridden.  Engr Approval Reqd => _______";
inline constexpr const char* kIf97Note = "Steam properties by IAPWS-IF97 (not IFC-67).";
inline constexpr const char* kInsertRetractNote =
    "Flowing conditions exceed max insert/retract flow rate - reduction reqd.";
inline constexpr const char* kRatingWarning =
    "WARNING: FLOWING CONDITIONS EXCEED RATED TEMPERATURE AND/OR PRESSURE!";
inline constexpr const char* kFlowWarning =
    "WARNING: FLOWING CONDITIONS EXCEED ALLOWABLE MAXIMUM FLOW RATE!";

// Fills report buffer lines 0-59 from the field texts and the calculation block
// (after the flow calculation, the structural analysis and the ratings).
void build_flow_sheet();

// The warnings and notes the sheet prints for the application, in the order
// flow, rating, piping design, override, insert/retract.
std::vector<const char*> sheet_warnings();

// The date and time as the sheet prints them: "MM/DD/YY  HH:MM:SS".
std::string sheet_date(const platform::DateTime& now);

// The Max Piping Design Temp of the supplemental information in degF, from the
// unit its field offered (degF or degR in US units, degC or K in Metric).
double piping_design_temp_f();

// Flow Calc > Preview.
void show_preview(const ReportActions& actions);
