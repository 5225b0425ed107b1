/*
 * Holds the table that defines every CSV column of an application and the functions that look
 * names up in it. A row of kColumns ties a name to the place its value lives (a screen field, a
 * field of a dialog table, a result or measurement item) and to the three texts of its
 * documentation. A row's position is the column's number: app_columns, app_csv_header,
 * app_column_index and header_columns share it, so reordering the table reorders the header and
 * renumbers the columns together. header_columns turns a header row that was read into those
 * numbers and refuses likely misspellings. Nothing here changes after start-up, and no order of
 * calls is needed.
 */
#include "interchange/app_columns.h"

#include <algorithm>
#include <array>

#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "platform/text.h"
#include "report/summary_cells.h"
#include "store/csv_text.h"

namespace {

// In the order of the header row.
const AppColumn kColumns[] = {
    {"file", ColumnKind::File, nullptr, 0,
     "the application file: as given to qtx-batch; with --from the name of DIR/NAME.app (made safe as a file name)",
     "a file name",
     "with --from: the tag"},
    {"model", ColumnKind::Screen, nullptr, fc::Model,
     "sensor model number",
     "codes joined by \"-\" (any case; blank, \".\", \",\" also separate), e.g. QA01-10-H-T2",
     "no model"},
    {"pipe_size", ColumnKind::Screen, nullptr, fc::PipeSize,
     "nominal pipe size (in; mm with Metric pipe units)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"schedule", ColumnKind::Screen, nullptr, fc::Schedule,
     "pipe schedule",
     "SCH STD, SCH 40, SCH 80, EXACT, DUCT (US); DIN, JIS, EXACT, DUCT (Metric)",
     "as File ▸ New leaves it"},
    {"id", ColumnKind::Screen, nullptr, fc::ID,
     "inside diameter, or duct depth (in or mm)",
     "a number",
     "looked up from pipe_size and schedule (with wall empty too)"},
    {"wall", ColumnKind::Screen, nullptr, fc::Wall,
     "wall thickness (in or mm)",
     "a number",
     "looked up from pipe_size and schedule (with id empty too)"},
    {"width", ColumnKind::Screen, nullptr, fc::Width,
     "duct width (span) when the schedule is DUCT (in or mm)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"fluid", ColumnKind::Screen, nullptr, fc::FluidType,
     "fluid type",
     "Liquid, Gas, Steam",
     "as File ▸ New leaves it: a liquid"},
    {"fluid_name", ColumnKind::Screen, nullptr, fc::FluidName,
     "fluid name (a steam name beginning with \"Sat\" means saturated steam)",
     "any text of up to 16 characters; offered: Water, Sea Water, Crude Oil, Fuel Oil; Air, Natural Gas, Stack; Saturated, Superheated",
     "no name"},
    {"goal", ColumnKind::Screen, nullptr, fc::Calculate,
     "what to calculate (the Calculate field)",
     "DP from Mass flow, DP from Act Vol flow, DP from Std Vol flow, Mass flow from DP, Act Vol flow from DP, Std Vol flow from DP (steam: the two mass ones)",
     "the default goal of the fluid in qtx.dfl"},
    {"flow_max", ColumnKind::Screen, nullptr, fc::Flow + 0,
     "flow rate at maximum conditions, in flow_unit (a result when the goal is a flow from DP)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"flow_nom", ColumnKind::Screen, nullptr, fc::Flow + 1,
     "flow rate at nominal conditions, in flow_unit (a result when the goal is a flow from DP)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"flow_min", ColumnKind::Screen, nullptr, fc::Flow + 2,
     "flow rate at minimum conditions, in flow_unit (a result when the goal is a flow from DP)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"flow_unit", ColumnKind::Screen, nullptr, fc::FlowUnit,
     "flow unit",
     "mass: lbm/hr, lbm/min, lbm/sec (kg/hr, kg/min, kg/sec); liquid volume: GPM, GPH, GPD, CFM, CFS, BPH, BPD, IGPM (L/S, L/M, L/H, M^3/M, M^3/H, M^3/D); gas actual: ACFM, ACFH, ACFD (AL/S ... AM^3/D); gas standard: SCFM, SCFH, SCFD (NL/S ... NM^3/D)",
     "the default unit of qtx.dfl"},
    {"pres_max", ColumnKind::Screen, nullptr, fc::Pres + 0,
     "flowing pressure at maximum conditions, in pres_unit",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"pres_nom", ColumnKind::Screen, nullptr, fc::Pres + 1,
     "flowing pressure at nominal conditions, in pres_unit",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"pres_min", ColumnKind::Screen, nullptr, fc::Pres + 2,
     "flowing pressure at minimum conditions, in pres_unit",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"pres_unit", ColumnKind::Screen, nullptr, fc::PresUnit,
     "pressure unit",
     "PSI, in H2O, in Hg, ATM (KPa, BAR, kg/cm^2, mm Hg, mm H20)",
     "the default unit (of qtx.dfl, or the built-in one), named in the file and the row"},
    {"pres_kind", ColumnKind::Screen, nullptr, fc::PresKind,
     "gauge or absolute pressure",
     "Gauge, Absolute",
     "the default (of qtx.dfl, or the built-in one), named in the file and the row"},
    {"temp_max", ColumnKind::Screen, nullptr, fc::Temp + 0,
     "flowing temperature at maximum conditions, in temp_unit",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"temp_nom", ColumnKind::Screen, nullptr, fc::Temp + 1,
     "flowing temperature at nominal conditions, in temp_unit",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"temp_min", ColumnKind::Screen, nullptr, fc::Temp + 2,
     "flowing temperature at minimum conditions, in temp_unit",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"temp_unit", ColumnKind::Screen, nullptr, fc::TempUnit,
     "temperature unit",
     "°F, °R (°C, K)",
     "the default unit (of qtx.dfl, or the built-in one), named in the file and the row"},
    {"dp_max", ColumnKind::Screen, nullptr, fc::DP + 0,
     "differential pressure at maximum conditions, in dp_unit (a result when the goal is a DP from flow)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"dp_nom", ColumnKind::Screen, nullptr, fc::DP + 1,
     "differential pressure at nominal conditions, in dp_unit (a result when the goal is a DP from flow)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"dp_min", ColumnKind::Screen, nullptr, fc::DP + 2,
     "differential pressure at minimum conditions, in dp_unit (a result when the goal is a DP from flow)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"dp_unit", ColumnKind::Screen, nullptr, fc::DPUnit,
     "differential pressure unit",
     "in H2O, in Hg (mm H2O, mm Hg, KPa)",
     "the default unit (of qtx.dfl, or the built-in one), named in the file and the row"},
    {"density_max", ColumnKind::Screen, nullptr, fc::Density + 0,
     "density (or S.G., mol weight) at maximum conditions, in density_unit",
     "a number",
     "for steam and a liquid named Water: the density of F4 from pressure and temperature; otherwise N/A"},
    {"density_nom", ColumnKind::Screen, nullptr, fc::Density + 1,
     "density (or S.G., mol weight) at nominal conditions, in density_unit",
     "a number",
     "for steam and a liquid named Water: the density of F4 from pressure and temperature; otherwise N/A"},
    {"density_min", ColumnKind::Screen, nullptr, fc::Density + 2,
     "density (or S.G., mol weight) at minimum conditions, in density_unit",
     "a number",
     "for steam and a liquid named Water: the density of F4 from pressure and temperature; otherwise N/A"},
    {"base_density", ColumnKind::Screen, nullptr, fc::BaseDensity,
     "density at base conditions (standard volume flows)",
     "a number",
     "as File ▸ New leaves it (N/A)"},
    {"density_unit", ColumnKind::Screen, nullptr, fc::DensityUnit,
     "density unit",
     "liquid: lbm/ft^3, S.G. @flow (gm/cm^3, kg/m^3, S.G. @flow); gas: lbm/ft^3, S.G. @flow, S.G. ideal, S.G. real, Mol Weight (gm/cm^3, kg/m^3 and the same); steam: lbm/ft^3 (gm/cm^3, kg/m^3)",
     "the default unit of qtx.dfl"},
    {"z_max", ColumnKind::Screen, nullptr, fc::Compress + 0,
     "compressibility at maximum conditions",
     "a number",
     "1.000"},
    {"z_nom", ColumnKind::Screen, nullptr, fc::Compress + 1,
     "compressibility at nominal conditions",
     "a number",
     "1.000"},
    {"z_min", ColumnKind::Screen, nullptr, fc::Compress + 2,
     "compressibility at minimum conditions",
     "a number",
     "1.000"},
    {"base_z", ColumnKind::Screen, nullptr, fc::BaseCompress,
     "compressibility at base conditions",
     "a number",
     "1.000"},
    {"cp_cv", ColumnKind::Screen, nullptr, fc::CpCv,
     "ratio of specific heats (gas and steam)",
     "a number",
     "1.300"},
    {"base_temp", ColumnKind::Dialog, base_cond_table, 1,
     "base temperature (Edit ▸ Base Conditions)",
     "a number",
     "the value of qtx.dfl, or the built-in one"},
    {"base_temp_unit", ColumnKind::Dialog, base_cond_table, 2,
     "its unit",
     "°F, °R (°C, K)",
     "the value of qtx.dfl, or the built-in one"},
    {"base_pres", ColumnKind::Dialog, base_cond_table, 3,
     "base pressure",
     "a number",
     "the value of qtx.dfl, or the built-in one"},
    {"base_pres_unit", ColumnKind::Dialog, base_cond_table, 4,
     "its unit",
     "PSI, in H2O, in Hg, ATM (KPa, BAR, kg/cm^2, mm Hg, mm H20)",
     "the value of qtx.dfl, or the built-in one"},
    {"atm_pres", ColumnKind::Dialog, base_cond_table, 5,
     "atmospheric pressure",
     "a number",
     "the value of qtx.dfl, or the built-in one"},
    {"atm_pres_unit", ColumnKind::Dialog, base_cond_table, 6,
     "its unit",
     "as base_pres_unit",
     "the value of qtx.dfl, or the built-in one"},
    {"water_density", ColumnKind::Dialog, base_cond_table, 7,
     "water density at base",
     "a number",
     "the value of qtx.dfl, or the built-in one"},
    {"water_density_unit", ColumnKind::Dialog, base_cond_table, 8,
     "its unit",
     "lbm/ft^3 (gm/cm^3, kg/m^3)",
     "the value of qtx.dfl, or the built-in one"},
    {"air_density", ColumnKind::Dialog, base_cond_table, 9,
     "air density at base",
     "a number",
     "the value of qtx.dfl, or the built-in one"},
    {"air_density_unit", ColumnKind::Dialog, base_cond_table, 10,
     "its unit",
     "as water_density_unit",
     "the value of qtx.dfl, or the built-in one"},
    {"air_z", ColumnKind::Dialog, base_cond_table, 11,
     "air compressibility at base",
     "a number",
     "the value of qtx.dfl, or the built-in one"},
    {"customer", ColumnKind::Dialog, supp_info_table, 1,
     "customer (Edit ▸ Supplemental Info)",
     "any text of up to 25 characters",
     "no text"},
    {"customer_po", ColumnKind::Dialog, supp_info_table, 2,
     "customer PO",
     "any text of up to 25 characters",
     "no text"},
    {"tag", ColumnKind::Dialog, supp_info_table, 3,
     "tag information",
     "any text of up to 25 characters",
     "no text"},
    {"serial_number", ColumnKind::Dialog, supp_info_table, 4,
     "serial number",
     "any text of up to 25 characters",
     "no text"},
    {"processed_by", ColumnKind::Dialog, supp_info_table, 5,
     "processed by",
     "any text of up to 25 characters",
     "no text"},
    {"piping_temp", ColumnKind::Dialog, supp_info_table, 6,
     "maximum piping design temperature",
     "a number",
     "none"},
    {"piping_temp_unit", ColumnKind::Dialog, supp_info_table, 7,
     "its unit",
     "°F, °R (°C, K)",
     "none"},
    {"piping_pres", ColumnKind::Dialog, supp_info_table, 8,
     "maximum piping design pressure",
     "a number",
     "none"},
    {"piping_pres_unit", ColumnKind::Dialog, supp_info_table, 9,
     "its unit",
     "as pres_unit",
     "none"},
    {"piping_pres_kind", ColumnKind::Dialog, supp_info_table, 10,
     "gauge or absolute",
     "Gauge, Absolute",
     "none"},
    {"tp_override", ColumnKind::Dialog, tp_override_table, 1,
     "the temperature and pressure ratings are overridden (Edit ▸ Override Max T&P); their temperatures in °F and pressures in PSIG, °C and kPa with Metric base units",
     "Yes, No",
     "No"},
    {"tp_sensor_class", ColumnKind::Dialog, tp_override_table, 2,
     "ANSI class of the sensor",
     "150, 300, 600, ---, N/A",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_max_temp", ColumnKind::Dialog, tp_override_table, 3,
     "maximum temperature of the sensor at user conditions",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_max_temp_pres", ColumnKind::Dialog, tp_override_table, 4,
     "the pressure it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_max_pres", ColumnKind::Dialog, tp_override_table, 5,
     "maximum pressure of the sensor at user conditions",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_max_pres_temp", ColumnKind::Dialog, tp_override_table, 6,
     "the temperature it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_class", ColumnKind::Dialog, tp_override_table, 7,
     "ANSI class of the head",
     "150, 300, 600, ---, N/A",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_max_temp", ColumnKind::Dialog, tp_override_table, 8,
     "maximum temperature of the head at user conditions",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_max_temp_pres", ColumnKind::Dialog, tp_override_table, 9,
     "the pressure it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_max_pres", ColumnKind::Dialog, tp_override_table, 10,
     "maximum pressure of the head at user conditions",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_max_pres_temp", ColumnKind::Dialog, tp_override_table, 11,
     "the temperature it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_class", ColumnKind::Dialog, tp_override_table, 12,
     "ANSI class of the access valve",
     "150, 300, 600, ---, N/A",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_max_temp", ColumnKind::Dialog, tp_override_table, 13,
     "maximum temperature of the access valve at user conditions",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_max_temp_pres", ColumnKind::Dialog, tp_override_table, 14,
     "the pressure it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_max_pres", ColumnKind::Dialog, tp_override_table, 15,
     "maximum pressure of the access valve at user conditions",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_max_pres_temp", ColumnKind::Dialog, tp_override_table, 16,
     "the temperature it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_ult_class", ColumnKind::Dialog, tp_override_table, 17,
     "ANSI class of the sensor (ultimate table)",
     "150, 300, 600, ---, N/A",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_ult_temp", ColumnKind::Dialog, tp_override_table, 18,
     "ultimate maximum temperature of the sensor",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_ult_temp_pres", ColumnKind::Dialog, tp_override_table, 19,
     "the pressure it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_ult_pres", ColumnKind::Dialog, tp_override_table, 20,
     "ultimate maximum pressure of the sensor",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_sensor_ult_pres_temp", ColumnKind::Dialog, tp_override_table, 21,
     "the temperature it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_ult_class", ColumnKind::Dialog, tp_override_table, 22,
     "ANSI class of the head (ultimate table)",
     "150, 300, 600, ---, N/A",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_ult_temp", ColumnKind::Dialog, tp_override_table, 23,
     "ultimate maximum temperature of the head",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_ult_temp_pres", ColumnKind::Dialog, tp_override_table, 24,
     "the pressure it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_ult_pres", ColumnKind::Dialog, tp_override_table, 25,
     "ultimate maximum pressure of the head",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_head_ult_pres_temp", ColumnKind::Dialog, tp_override_table, 26,
     "the temperature it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_ult_class", ColumnKind::Dialog, tp_override_table, 27,
     "ANSI class of the access valve (ultimate table)",
     "150, 300, 600, ---, N/A",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_ult_temp", ColumnKind::Dialog, tp_override_table, 28,
     "ultimate maximum temperature of the access valve",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_ult_temp_pres", ColumnKind::Dialog, tp_override_table, 29,
     "the pressure it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_ult_pres", ColumnKind::Dialog, tp_override_table, 30,
     "ultimate maximum pressure of the access valve",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"tp_valve_ult_pres_temp", ColumnKind::Dialog, tp_override_table, 31,
     "the temperature it holds at",
     "a number",
     "empty (the dialog shows the computed rating)"},
    {"dim_override", ColumnKind::Dialog, dim_override_table, 1,
     "the sensor support lengths are overridden (Edit ▸ Override Sensor Dimensions)",
     "Yes, No",
     "No"},
    {"ods", ColumnKind::Dialog, dim_override_table, 2,
     "OD to support point (in)",
     "a number",
     "empty (the dialog shows the computed length)"},
    {"odt", ColumnKind::Dialog, dim_override_table, 3,
     "OD to opposite support point (in)",
     "a number",
     "empty (the dialog shows the computed length)"},
    {"k_override", ColumnKind::Dialog, k_override_table, 1,
     "the flow constant K is overridden (Shift + Edit ▸ Override Sensor Dimensions)",
     "Yes, No",
     "No"},
    {"k", ColumnKind::Dialog, k_override_table, 2,
     "flow constant K",
     "a number",
     "empty (the dialog shows the computed K)"},
    {"pipe_units", ColumnKind::Dialog, units_table, 1,
     "units of pipe size and schedule (Options ▸ US/Metric)",
     "US, Metric",
     "the units of qtx.dfl"},
    {"base_units", ColumnKind::Dialog, units_table, 2,
     "units of every other value",
     "US, Metric",
     "the units of qtx.dfl"},
    {"dp_range", ColumnKind::Dialog, transmitter_table, 1,
     "the transmitter's calibrated upper range value, in dp_unit (Edit ▸ Transmitter & Accuracy)",
     "a number",
     "not given"},
    {"dp_accuracy", ColumnKind::Dialog, transmitter_table, 2,
     "the transmitter's accuracy, in % of calibrated span",
     "a number",
     "not given"},
    {"k_uncertainty", ColumnKind::Dialog, transmitter_table, 3,
     "uncertainty of the flow coefficient K, in % (95 %), as the sensor's data states it",
     "a number",
     "not given"},
    {"density_uncertainty", ColumnKind::Dialog, transmitter_table, 4,
     "uncertainty of the flowing density, in % (95 %)",
     "a number",
     "not given"},
    {"steam_tables", ColumnKind::Dialog, fluid_props_table, fp::Tables,
     "the formulation of steam densities and saturation (Edit ▸ Fluid Properties); liquid water is IAPWS-IF97 either way",
     "IFC-67, IAPWS-IF97",
     "IFC-67"},
    {"viscosity_max", ColumnKind::Dialog, fluid_props_table, fp::ViscosityMax,
     "viscosity at the maximum flow, in viscosity_unit",
     "a number",
     "for water (a liquid named Water), steam and air (a gas named Air): the viscosity of F4 from the column's temperature and density; otherwise not given"},
    {"viscosity_nom", ColumnKind::Dialog, fluid_props_table, fp::ViscosityNom,
     "viscosity at the nominal flow",
     "a number",
     "as viscosity_max"},
    {"viscosity_min", ColumnKind::Dialog, fluid_props_table, fp::ViscosityMin,
     "viscosity at the minimum flow",
     "a number",
     "as viscosity_max"},
    {"viscosity_unit", ColumnKind::Dialog, fluid_props_table, fp::ViscosityUnit,
     "unit of the viscosities",
     "cP, mPa·s (the same size)",
     "cP (mPa·s with Metric base units)"},
    {"max_allowable_flow", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::MaxFlow),
     "maximum allowable flow, in flow_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"max_allowable_dp", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::MaxDp),
     "its DP, in dp_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"resonant_flow", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::ResonantFlow),
     "resonant flow (vortex shedding), in flow_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"resonant_dp", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::ResonantDp),
     "its DP, in dp_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"max_insert_retract_flow", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::InsertFlow),
     "maximum insert/retract flow (hot-tap models), in flow_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"max_insert_retract_dp", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::InsertDp),
     "its DP, in dp_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"max_temp", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::MaxTemp),
     "maximum temperature at user conditions, in rating_temp_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"max_temp_at_pres", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::MaxTempPres),
     "the pressure it holds at, in rating_pres_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"temp_limiter", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::TempLimiter),
     "the component that limits the temperature",
     "Sensor, Instrument Head, Access Valve",
     "no result"},
    {"max_pres", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::MaxPres),
     "maximum pressure at user conditions, in rating_pres_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"max_pres_at_temp", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::MaxPresTemp),
     "the temperature it holds at, in rating_temp_unit",
     "a number as the Quick Calc summary shows it (N/A: none; RNG: beyond its field)",
     "no result"},
    {"pres_limiter", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::PresLimiter),
     "the component that limits the pressure",
     "Sensor, Instrument Head, Access Valve",
     "no result"},
    {"rating_temp_unit", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::TempUnit),
     "unit of the rating temperatures",
     "°F, °C",
     "no result"},
    {"rating_pres_unit", ColumnKind::Result, nullptr, static_cast<int>(SummaryItem::PresUnit),
     "unit of the rating pressures",
     "PSIG, kPa",
     "no result"},
    {"velocity_max", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Velocity),
     "velocity in the pipe at maximum conditions, in ft/s (m/s)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"velocity_nom", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Velocity) + 1,
     "velocity in the pipe at nominal conditions, in ft/s (m/s)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"velocity_min", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Velocity) + 2,
     "velocity in the pipe at minimum conditions, in ft/s (m/s)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"reynolds_max", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Reynolds),
     "Reynolds number on the pipe ID at maximum conditions",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given); the viscosity",
     "no result"},
    {"reynolds_nom", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Reynolds) + 1,
     "Reynolds number on the pipe ID at nominal conditions",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given); the viscosity",
     "no result"},
    {"reynolds_min", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Reynolds) + 2,
     "Reynolds number on the pipe ID at minimum conditions",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given); the viscosity",
     "no result"},
    {"mach_max", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Mach),
     "Mach number at maximum conditions (gas and steam)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"mach_nom", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Mach) + 1,
     "Mach number at nominal conditions (gas and steam)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"mach_min", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::Mach) + 2,
     "Mach number at minimum conditions (gas and steam)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"dp_pct_of_range_max", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::DpPctOfRange),
     "DP at maximum conditions as % of dp_range",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"dp_pct_of_range_nom", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::DpPctOfRange) + 1,
     "DP at nominal conditions as % of dp_range",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"dp_pct_of_range_min", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::DpPctOfRange) + 2,
     "DP at minimum conditions as % of dp_range",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"flow_pct_of_full_scale_max", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::FlowPctOfFullScale),
     "flow at maximum conditions as % of the flow at dp_range",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"flow_pct_of_full_scale_nom", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::FlowPctOfFullScale) + 1,
     "flow at nominal conditions as % of the flow at dp_range",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"flow_pct_of_full_scale_min", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::FlowPctOfFullScale) + 2,
     "flow at minimum conditions as % of the flow at dp_range",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"full_scale_flow", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::FullScaleFlow),
     "flow at dp_range under maximum conditions, in flow_unit",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"turndown_flow", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::TurndownFlow),
     "maximum flow over minimum flow",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"turndown_dp", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::TurndownDp),
     "maximum DP over minimum DP",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none)",
     "no result"},
    {"flow_uncertainty_max", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::FlowUncertainty),
     "flow uncertainty (95 %) at maximum conditions, in %: sqrt(U_K^2 + (U_DP/2)^2 + (U_rho/2)^2)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"flow_uncertainty_nom", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::FlowUncertainty) + 1,
     "flow uncertainty (95 %) at nominal conditions, in %: sqrt(U_K^2 + (U_DP/2)^2 + (U_rho/2)^2)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"flow_uncertainty_min", ColumnKind::Measure, nullptr, static_cast<int>(MeasureItem::FlowUncertainty) + 2,
     "flow uncertainty (95 %) at minimum conditions, in %: sqrt(U_K^2 + (U_DP/2)^2 + (U_rho/2)^2)",
     "a number as Flow Calc ▸ Measurement shows it (N/A: none; not given: an input it needs is not given)",
     "no result"},
    {"warnings", ColumnKind::Warnings, nullptr, 0, "first the fields that disagree with those they derive from (ID, wall, steam density); every message of the steps, the Quick Calc summary's marks and the sheet's warnings and notes, each once, joined by \"; \"", "texts", "none"},
    {"status", ColumnKind::Status, nullptr, 0, "what became of the row: done; skipped (its outputs exist); failed (not read, not written, or its worker ended); error (the flow calculation gave no result)", "done, skipped, failed, error", "-"},
    {"error", ColumnKind::Error, nullptr, 0, "why the row failed, was skipped or is an error (with --from: row N, column NAME: reason, or row N: reason)", "a text", "none"},
};

// Makes a text fit for one cell of the Markdown table of app_columns_markdown: a bare "|" would
// end the cell early and shift the rest of the row, so each one becomes "\|". For example "a|b"
// comes out as "a\|b". The other characters pass through as they are, so a line break in a
// column's text would cut its row in two. The text must not be null; an empty one gives an empty
// cell.
std::string cell(const char* text) {
    std::string out;
    // Both arms of the choice are built as std::string because a conditional expression needs one
    // common type; the plain arm is a string of one character.
    for (const char* c = text; *c; ++c) out += *c == '|' ? std::string("\\|") : std::string(1, *c);
    return out;
}

} // namespace

// The span looks straight into the constant table, so it stays valid for the whole run, and its
// subscripts are the numbers app_column_index returns and header_columns stores.
std::span<const AppColumn> app_columns() { return kColumns; }

// The names alone, in table order, so that position i of the header is column i of app_columns.
// Code that builds a row of the same size can therefore use app_column_index directly as a
// subscript, as the --compare fuzz target does for "file" and "tag". The reference stays valid for
// the whole run; a caller that wants further columns, as that target does, must copy the vector
// first and append to the copy.
const std::vector<std::string>& app_csv_header() {
    // Built by the lambda at the first call and kept. The language guarantees that a local static
    // is initialised once even when several threads arrive together, so no lock is needed here.
    static const std::vector<std::string> header = [] {
        std::vector<std::string> names;
        for (const AppColumn& c : kColumns) names.emplace_back(c.name);
        return names;
    }();
    return header;
}

// Searches from the top for an exact match, capitals and blanks included: "model" gives 1, while
// "Model" or " model" gives -1. A caller with typed text has to trim and lower it first, as
// header_columns does. This works only as long as the names in the table are themselves
// lower-case.
int app_column_index(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kColumns); ++i)
        if (name == kColumns[i].name) return static_cast<int>(i);
    // The same -1 is what header_columns stores for a column outside the table, so a result must
    // be tested before it is used as a subscript.
    return -1;
}

namespace {

// Edits (insertions, deletions, substitutions) from a to b.
std::size_t edits(std::string_view a, std::string_view b) {
    // Only one row of the usual edit-distance table is kept. After pass i, row[k] is the number of
    // edits that turn the first i characters of a into the first k of b; the extra element is for
    // the empty prefix. From "tga" to "tag" the row goes 0 1 2 3, then 1 0 1 2, then 2 1 1 1, then
    // 3 2 1 2, and the answer is the last number, 2. Two swapped letters thus count as two edits,
    // not one.
    std::vector<std::size_t> row(b.size() + 1);
    // From an empty a, the first k characters of b cost k insertions. When a is empty the loop
    // below does not run and the answer is simply the length of b.
    for (std::size_t k = 0; k <= b.size(); ++k) row[k] = k;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The value that stood one row up and one place to the left. It has to be saved before
        // row[0] is overwritten on the next line, because the first substitution is counted from
        // it.
        std::size_t diagonal = row[0];
        // Reaching an empty b from the first i characters of a takes i deletions.
        row[0] = i;
        for (std::size_t k = 1; k <= b.size(); ++k) {
            // Saved before the assignment below replaces it; for the next k this old value is the
            // diagonal one.
            const std::size_t above = row[k];
            // The three candidates are, in order, deleting a's character, inserting b's character,
            // and replacing one by the other, which is free when the two are equal. At this point
            // row[k] still belongs to the previous pass and row[k - 1] already to this one, so k
            // has to run upwards. The comparison's true or false is added as 1 or 0.
            row[k] = std::min({row[k] + 1, row[k - 1] + 1, diagonal + (a[i - 1] != b[k - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The column a name not in the table was surely meant for: within two edits of
// a long name, one of a name of four or five letters, none of a shorter one
// (so "P&ID" is the plant's own column, not a misspelt "id").
const AppColumn* meant(std::string_view name) {
    // The longest name in the table has 26 characters, so a name of more than 40 bytes is at least
    // 15 edits away from each of them and cannot be a near miss. Leaving here also keeps the work
    // small when a header cell is huge, since the cost of edits grows with the product of both
    // lengths. A longer column name added to the table would have to stay well below this limit.
    if (name.size() > 40) return nullptr;
    const AppColumn* best = nullptr;
    // One more than the largest number of edits allowed below, so the first name within its
    // allowance is always taken. If a longer allowance is ever added, this start value has to grow
    // with it.
    std::size_t fewest = 3;
    for (const AppColumn& c : kColumns) {
        const std::size_t length = std::char_traits<char>::length(c.name);
        // The allowance goes by the length of the table's name, not of the typed one. "modl" is
        // one edit from "model" (five letters, one allowed) and is matched; "modle" is two edits
        // away and is not. Names of up to three letters, such as "tag", "ods" or "k", allow none,
        // and as header_columns asks only after an exact search has failed, they are never
        // suggested.
        const std::size_t allowed = length >= 6 ? 2 : length >= 4 ? 1 : 0;
        const std::size_t d = edits(name, c.name);
        // Being strictly smaller, a later name replaces the best one only when it is closer, so
        // among equals the first in the table stays. "flow_mn" first meets "flow_max" at two edits
        // and then "flow_min" at one, and "flow_min" is the answer.
        if (d <= allowed && d < fewest) {
            best = &c;
            fewest = d;
        }
    }
    // Null when no name came within its allowance; header_columns then takes the cell as a column
    // of the plant's own.
    return best;
}

// Prepares a header cell for an error message: at most 40 bytes, with each control character and
// each byte outside printable ASCII shown as "?". The work is done on bytes, so a character that
// takes two bytes in UTF-8, such as the degree sign, turns into two question marks, and the cut
// can never leave half a character behind. The string passed in is not changed.
std::string shown_name(const std::string& n) {
    std::string shown = n.substr(0, 40);
    for (char& ch : shown)
        if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7F) ch = '?';
    return shown;
}

} // namespace

// Fills columns with one number for each header cell that counts: the subscript in the table, or
// -1 for a column of the plant's own. Entry k belongs to cell k of the rows that follow, which is
// how columns and cells are handed to app_from_row together. On false, error holds the reason and
// columns only the entries found before the trouble, so it must not be used. On true, error is
// left as it was.
bool header_columns(const std::vector<std::string>& names, std::vector<int>& columns,
                    std::string& error) {
    // Needed for more than tidiness: the search for repeated columns below goes through this
    // vector, and entries left from an earlier header would be taken for repeats.
    columns.clear();
    // Only the count shrinks, names itself is left alone, so columns can end up shorter than the
    // header row. An empty cell in the middle is kept: "file", "", "model", "" gives 0, -1, 1, so
    // that the cells after the gap still line up.
    std::size_t count = names.size();
    // Empty cells at the end (a spreadsheet's trailing separator) are no columns.
    while (count > 0 && platform::trimmed(names[count - 1]).empty()) --count;
    bool any_known = false;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& n = names[k];
        // The lowered and trimmed copy serves the look-up, so " Model " finds "model"; n keeps the
        // cell as it was typed, for the message about an unknown name.
        const std::string name = platform::ascii_lowered(platform::trimmed(n));
        int c = app_column_index(name);
        if (c < 0) {
            // A near miss stops the whole header instead of being carried through as a plant
            // column. Otherwise "flow_mx" would be accepted, its numbers would never reach the
            // flow_max field, and each row would be worked out with the value an empty cell stands
            // for. The price is that a plant's own column must not be named within the allowance
            // of one in the table.
            if (const AppColumn* m = meant(name)) {
                // Appended, not built with "\"" + text: GCC 12's Release build sees a false overlap.
                std::string said(1, '"');
                // The cell is shown as it was typed, with its own capitals, and not in the lowered
                // form used for the search; since it is arbitrary input, it goes through
                // shown_name first.
                said += shown_name(n);
                said += "\" in the header row is not a column; did you mean ";
                said += m->name;
                said += "?";
                error = std::move(said);
                return false;
            }
            // The placeholder keeps the later entries in step with their cells; without it each
            // column to the right would read its neighbour's values. It is stored before the check
            // for repeats, so two plant columns may bear the same name.
            columns.push_back(-1); // the plant's own column, carried through
            continue;
        }
        // Compares numbers rather than spellings, so "Tag" and " tag " in one header count as the
        // same column. Accepting both would leave it open which of the two cells holds the value.
        if (std::find(columns.begin(), columns.end(), c) != columns.end()) {
            // Here name can go into the message as it is: it was found in the table, so it is one
            // of the table's own plain names and needs no shown_name.
            error = "the column " + name + " is in the header row twice";
            return false;
        }
        // Set only for a name of the table. A single one is enough, whatever its kind; a header
        // made up of plant columns alone does not count.
        any_known = true;
        columns.push_back(c);
    }
    // Catches a file whose first row is already data, as its cells then normally match no column
    // name. An empty header row, or one of blank cells only, ends here too, because the loop above
    // has nothing to go through.
    if (!any_known) {
        error = "the header row names no column of an application (no header row?)";
        return false;
    }
    return true;
}

// Tells whether a row of data is the header row once more, as happens when several CSV files are
// joined end to end. Blanks around a cell are ignored and blank cells beyond the header are
// allowed, but capitals count, unlike in header_columns. With the header "tag", "model", the row "
// tag", "model", "" is a repeat, while "Tag", "model" and "tag" alone are not.
bool repeats_header(const std::vector<std::string>& cells, const std::vector<std::string>& names) {
    // The loop goes by the cells of the row, so a row that is too short would pass with its
    // missing names never compared: "tag" alone would be taken for "tag", "model".
    if (cells.size() < names.size()) return false;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // A view, so that taking the mark off the front below leaves the caller's cell untouched.
        std::string_view c = cells[k];
        // A file joined to the end of another brings its own byte order mark, which then sits at
        // the front of the row's first cell. It is taken off before trimming, and only there; in
        // any other cell the same bytes are part of the text and make the row differ.
        if (k == 0 && c.starts_with(kUtf8Bom)) c.remove_prefix(kUtf8Bom.size());
        // The first half of the choice covers the cells beyond the header, which must be blank,
        // and keeps names[k] from being read past its end. The second half compares a cell with
        // its name, both trimmed.
        if (k >= names.size() ? !platform::trimmed(c).empty() : platform::trimmed(c) != platform::trimmed(names[k]))
            return false;
    }
    return true;
}

// Decides from the definition of the field behind a column, not from the "a number" in its
// documentation, so a change to a screen or dialog table changes the answer without an edit here.
// What a cell actually holds is not looked at. The field of c is a subscript whose meaning depends
// on its kind, so it may only be used in the table that belongs to that kind.
bool number_column(const AppColumn& c) {
    // There is no default label on purpose of safety in upkeep: compilers that check switches over
    // an enumeration can then point out a kind added later and not handled here.
    switch (c.kind) {
    case ColumnKind::Screen: return !FC_EDITBASE[c.field].menuptr;
    // The table pointer is set in each Dialog row of kColumns and null in the rows of the other
    // kinds, so it may be followed only in this case. Having no menu is not enough for a dialog
    // field; its sel must differ from zero as well.
    case ColumnKind::Dialog: return !c.table[c.field].menuptr && c.table[c.field].sel != 0;
    // For a result column the field is a SummaryItem stored as an int, so it is turned back before
    // the summary's cell is looked up. The column counts as a number when the form of that cell
    // has a width above zero.
    case ColumnKind::Result: return cell_width(summary_cell(static_cast<SummaryItem>(c.field)).form) > 0;
    // Measurement columns answer false along with the texts, although their cells can show
    // numbers; a caller that wants to treat them as numbers has to test for this kind itself.
    case ColumnKind::Measure:
    case ColumnKind::File:
    case ColumnKind::Warnings:
    case ColumnKind::Status:
    case ColumnKind::Error: return false;
    }
    // Reached only if kind holds a value that is none of its enumerators; it also gives the
    // function a result on every path.
    return false;
}

// Writes the documentation of the columns as a Markdown table, straight from kColumns, so the text
// follows the table whenever a row is added or changed. Each column becomes one line of four
// cells, in the order of the header row. The three descriptive texts go through cell because of
// their possible "|"; the name is put between backquotes without it, so a column name must not
// contain that character.
std::string app_columns_markdown() {
    // The second line of dashes is what makes Markdown read the first as a heading; both need the
    // same number of cells as the rows below.
    std::string md = "| column | meaning | values | empty cell |\n|---|---|---|---|\n";
    for (const AppColumn& c : kColumns)
        md += "| `" + std::string(c.name) + "` | " + cell(c.meaning) + " | " + cell(c.values) +
              " | " + cell(c.empty) + " |\n";
    return md;
}
