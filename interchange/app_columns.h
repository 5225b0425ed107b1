#pragma once
// The columns of the text form of an application, named once: the file,
// every input the application file keeps (the Fluid & Flow fields, the base
// conditions, the supplemental information, the three overrides, the unit
// systems), the results, the warnings, the status and the error. The writer,
// the reader, the README's column table and the tests all take them from here.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/edit_field.h"

enum class ColumnKind : unsigned char { File, Screen, Dialog, Result, Measure, Warnings, Status, Error };

// What a measurement column holds: per column (maximum, nominal, minimum),
// then the figures of the whole range.
enum class MeasureItem : unsigned char {
    Velocity, Reynolds = Velocity + 3, Mach = Reynolds + 3, DpPctOfRange = Mach + 3,
    FlowPctOfFullScale = DpPctOfRange + 3, FlowUncertainty = FlowPctOfFullScale + 3,
    FullScaleFlow = FlowUncertainty + 3, TurndownFlow, TurndownDp,
};

struct AppColumn {
    const char* name;
    ColumnKind kind;
    EditField* table; // Dialog: its table
    int field;        // Screen: the FC_EDITBASE field; Dialog: the table's field; Result: SummaryItem; Measure: MeasureItem
    // For the README (UTF-8): what it is, the values it takes, what an empty cell means.
    const char* meaning;
    const char* values;
    const char* empty;
};

std::span<const AppColumn> app_columns();
// The names in order: the CSV's header row.
const std::vector<std::string>& app_csv_header();
// The index of a column, or -1 when there is none of that name.
int app_column_index(std::string_view name);

// The column of each name of a header row (trimmed, any case), -1 for a name
// of no column (the index's own, carried through); empty names at the end
// are left out. False with the reason when a name is within a few edits of a
// column's ("flow_mx": did you mean flow_max?), a column comes twice, or no
// name is a column.
bool header_columns(const std::vector<std::string>& names, std::vector<int>& columns,
                    std::string& error);

// Whether a record repeats the header row names (CSVs joined end to end): the
// same names, blanks at their ends and a byte-order mark aside, and nothing
// past them.
bool repeats_header(const std::vector<std::string>& cells, const std::vector<std::string>& names);

// Whether the column's cells are the numbers of a field or a result, which
// may also be "N/A" (none) and "RNG" (a value beyond the field).
bool number_column(const AppColumn& column);

// The README's column table (Markdown, UTF-8), one row per column.
std::string app_columns_markdown();
