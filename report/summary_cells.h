#pragma once
// The results the Quick Calc summary, the flow calculation sheet and the CSV
// row each show: the flow limits of the structural analysis and the
// restrictions of the ratings, each named once with how it is written and its
// unit. The three place them; the texts come from here.

#include <string>

enum class SummaryItem : unsigned char {
    MaxFlow, MaxDp, ResonantFlow, ResonantDp, InsertFlow, InsertDp,
    // The temperature restriction: by the component that limits the temperature.
    MaxTemp, MaxTempPres, UltTemp, UltTempPres, TempLimiter, TempClass,
    // The pressure restriction: by the component that limits the pressure.
    MaxPres, MaxPresTemp, UltPres, UltPresTemp, PresLimiter, PresClass,
    // The unit labels of the restrictions.
    TempUnit, PresUnit,
};

// How a cell is written. Flow and Dp: format_value in 8 and 7 characters;
// Temp and Pres: a rating as "%3.0f" and "%4.0f" in the units of base_units;
// Component: a component's name; Class: its ANSI class; Label: a unit label.
enum class CellForm : unsigned char { Flow, Dp, Temp, Pres, Component, Class, Label };
// The unit a cell's number is in, or the label a Label cell is.
enum class CellUnit : unsigned char { None, Flow, Dp, RatingTemp, RatingPres };

struct SummaryCell {
    SummaryItem item;
    CellForm form;
    CellUnit unit;
};

const SummaryCell& summary_cell(SummaryItem item);

// Where a report shows a cell: its row (or line) and column. A number's unit
// follows one blank after the number's width.
struct PlacedCell {
    SummaryItem item;
    int row, col;
};
int unit_column(const PlacedCell& placed);
// The characters a number of the form takes (0 for a text).
int cell_width(CellForm form);

// The cell as the summary shows it (code page 437): a number in its width,
// "RNG" when it takes more (a rating may take one character more), a limit
// of 0 "N/A". False when it shows "RNG".
bool summary_text(SummaryItem item, std::string& text);
std::string summary_text(SummaryItem item);
// The cell as the sheet prints it: a number that is no number shows "N/A",
// and a rating is printed whole however wide.
std::string sheet_text(SummaryItem item);

// The unit label (code page 437): the flow and DP unit fields, "°F" or "°C",
// "PSIG" or " kPa"; empty for None.
std::string unit_text(CellUnit unit);
// Rating component 0, 1 or 2 (sensor, instrument head, access valve) as the
// reports name it; any other index names the sensor.
const char* component_name(int index);
