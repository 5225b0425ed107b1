/*
 * Holds the starting contents of the entry screen as a compact constant table and expands it into
 * the live FC_EDITBASE records. reset_fc_editbase rebuilds each record from zero, so entered text,
 * selections and changed enabled flags all go back together. It runs once during static
 * initialization and can be called again at any time. The order of rows is the field numbering
 * that namespace fc and other code rely on.
 */
#include "model/fc_editbase.h"

#include <iterator>
#include <cstring>

#include "model/model_lists.h"
#include "model/pick_lists.h"
#include "model/units.h"
#include "platform/cp437.h"

using namespace cp437::literals;

ScreenField FC_EDITBASE[kFcFields];

namespace {

// At most one of list, units and factors is set in a row: a pick field has one of the first two, a
// number with a unit has factors, and other fields have none. label may be null, as in field 9,
// but text may not, because it is copied as a string.
struct Row {
    int label_row, label_col, label_width;
    const char* label;
    int row, col, width;
    const char* text;
    PickList list;          // a plain pick list, or
    const UnitList* units;  // a unit field's list
    const UnitList* factors; // a number field's unit factors
    int enabled;
};

constexpr const char* flow = "Flow Rate";
constexpr const char* pres = "Pressure";
constexpr const char* temp = "Temperature";
constexpr const char* dp = "DP (Head)";
constexpr const char* dens = "Density";
constexpr const char* comp = "Compressibility";
// The starting screen is set up for a liquid, so flow and density use the liquid unit lists, in
// line with the liquid name and goal lists in the rows below.
constexpr const UnitList* flow_f = &liq_flow_units_us;
constexpr const UnitList* pres_f = &pres_units_us;
constexpr const UnitList* dp_f = &dp_units_us;
constexpr const UnitList* dens_f = &liq_density_units_us;

// Built-in contents, in field order.
constexpr Row kBuiltin[] = {
    {3, 3, 5, "Model", 3, 9, 24, "", model_list, nullptr, nullptr, 1},
    {3, 35, 9, "Pipe Size", 3, 46, 4, "", nullptr, nullptr, nullptr, 1},
    {4, 35, 8, "Schedule", 4, 45, 7, "", schedule_list_us, nullptr, nullptr, 1},
    {3, 56, 2, "ID", 3, 62, 6, "", nullptr, nullptr, nullptr, 1},
    {4, 56, 4, "Wall", 4, 62, 6, "", nullptr, nullptr, nullptr, 1},
    {5, 56, 16, "Width", 5, 62, 6, "", nullptr, nullptr, nullptr, 0},
    {7, 3, 10, "Fluid Type", 7, 14, 6, "", fluid_type_list, nullptr, nullptr, 1},
    {8, 3, 10, "Fluid Name", 8, 14, 16, "", liquid_name_list, nullptr, nullptr, 1},
    {7, 34, 9, "Calculate", 7, 44, 30, "", liquid_goal_list, nullptr, nullptr, 1},
    {8, 34, 36, nullptr, 8, 66, 3, "", nullptr, nullptr, nullptr, 0},
    {11, 5, 9, flow, 11, 23, 8, "", nullptr, nullptr, flow_f, 1},
    {11, 5, 9, flow, 11, 34, 8, "", nullptr, nullptr, flow_f, 1},
    {11, 5, 9, flow, 11, 45, 8, "", nullptr, nullptr, flow_f, 1},
    {11, 5, 9, flow, 11, 56, 7, "", nullptr, &liq_flow_units_us, nullptr, 1},
    {12, 5, 8, pres, 12, 24, 7, "", nullptr, nullptr, pres_f, 1},
    {12, 5, 8, pres, 12, 35, 7, "", nullptr, nullptr, pres_f, 1},
    {12, 5, 8, pres, 12, 46, 7, "", nullptr, nullptr, pres_f, 1},
    {12, 5, 8, pres, 12, 56, 7, "PSI", nullptr, &pres_units_us, nullptr, 1},
    {12, 5, 8, pres, 12, 67, 8, "Gauge", pres_kind_list, nullptr, nullptr, 1},
    {13, 5, 11, temp, 13, 25, 6, "", nullptr, nullptr, nullptr, 1},
    {13, 5, 11, temp, 13, 36, 6, "", nullptr, nullptr, nullptr, 1},
    {13, 5, 11, temp, 13, 47, 6, "", nullptr, nullptr, nullptr, 1},
    {13, 5, 11, temp, 13, 56, 2, "°F"_cp, nullptr, &temp_units_us, nullptr, 1},
    {14, 5, 9, dp, 14, 24, 7, "", nullptr, nullptr, dp_f, 0},
    {14, 5, 9, dp, 14, 35, 7, "", nullptr, nullptr, dp_f, 0},
    {14, 5, 9, dp, 14, 46, 7, "", nullptr, nullptr, dp_f, 0},
    {14, 5, 9, dp, 14, 56, 7, "in H2O", nullptr, &dp_units_us, nullptr, 1},
    {17, 5, 7, dens, 17, 24, 7, "", nullptr, nullptr, dens_f, 1},
    {17, 5, 7, dens, 17, 35, 7, "", nullptr, nullptr, dens_f, 1},
    {17, 5, 7, dens, 17, 46, 7, "", nullptr, nullptr, dens_f, 1},
    {17, 5, 7, dens, 17, 57, 7, "", nullptr, nullptr, dens_f, 0},
    {17, 5, 7, dens, 17, 67, 10, "", nullptr, &liq_density_units_us, nullptr, 1},
    {18, 5, 15, comp, 18, 26, 5, "1.000", nullptr, nullptr, nullptr, 0},
    {18, 5, 15, comp, 18, 37, 5, "1.000", nullptr, nullptr, nullptr, 0},
    {18, 5, 15, comp, 18, 48, 5, "1.000", nullptr, nullptr, nullptr, 0},
    {18, 5, 15, comp, 18, 59, 5, "1.000", nullptr, nullptr, nullptr, 0},
    {20, 5, 31, "Cp/Cv (Ratio of specific heats)", 20, 37, 5, "1.300", nullptr, nullptr, nullptr,
     0},
};
// Checks the number of rows but not their order. Two swapped rows would still compile while the fc
// numbers pointed at the wrong fields.
static_assert(std::size(kBuiltin) == kFcFields, "the entry screen has 37 fields");

// Keeps only the low eight bits, so positions and widths must stay within 0 to 255.
std::uint8_t u8(int v) { return static_cast<std::uint8_t>(v); }

} // namespace

void reset_fc_editbase() {
    for (int i = 0; i < kFcFields; ++i) {
        const Row& r = kBuiltin[i];
        // Zeroing first gives sel, helpptr and the spare bytes a defined value, as no row supplies
        // them.
        ScreenField f{};
        f.label_row = u8(r.label_row);
        f.label_col = u8(r.label_col);
        f.label_width = u8(r.label_width);
        f.label = r.label;
        f.row = u8(r.row);
        f.col = u8(r.col);
        f.width = u8(r.width);
        // Copies at most 35 characters; the last byte stays zero from the initialization above, so
        // the text is terminated even when cut.
        std::strncpy(f.data, r.text, sizeof f.data - 1);
        f.enabled = u8(r.enabled);
        // A unit list wins over a plain list. Field 13 gets the names of liq_flow_units_us and no
        // factors, while field 10 gets its factors and a null menuptr.
        f.menuptr = r.units ? r.units->names : r.list;
        f.convptr = r.factors ? r.factors->factors : nullptr;
        FC_EDITBASE[i] = f;
    }
}

namespace {
// The order of dynamic initialization between sources is not fixed, so another static initializer
// must not count on the table being filled.
[[maybe_unused]] const bool g_table_ready = (reset_fc_editbase(), true);
}
