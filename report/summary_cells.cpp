/*
 * Turns the calculated limits and ratings into the texts that the reports place. A SummaryItem
 * picks its row in kCells, which gives the form and unit; value_of fetches the number from
 * calc_block, and the form decides the width and the formatter. summary_text and sheet_text share
 * these steps and differ in what they show for numbers that are too wide or not finite. Nothing is
 * cached: every call reads the current results and unit settings.
 */
#include "report/summary_cells.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"

using namespace cp437::literals;

namespace {

using enum SummaryItem;

// In the order of SummaryItem.
constexpr SummaryCell kCells[] = {
    {MaxFlow, CellForm::Flow, CellUnit::Flow},
    {MaxDp, CellForm::Dp, CellUnit::Dp},
    {ResonantFlow, CellForm::Flow, CellUnit::Flow},
    {ResonantDp, CellForm::Dp, CellUnit::Dp},
    {InsertFlow, CellForm::Flow, CellUnit::Flow},
    {InsertDp, CellForm::Dp, CellUnit::Dp},
    {MaxTemp, CellForm::Temp, CellUnit::RatingTemp},
    {MaxTempPres, CellForm::Pres, CellUnit::RatingPres},
    {UltTemp, CellForm::Temp, CellUnit::RatingTemp},
    {UltTempPres, CellForm::Pres, CellUnit::RatingPres},
    {TempLimiter, CellForm::Component, CellUnit::None},
    {TempClass, CellForm::Class, CellUnit::None},
    {MaxPres, CellForm::Pres, CellUnit::RatingPres},
    {MaxPresTemp, CellForm::Temp, CellUnit::RatingTemp},
    {UltPres, CellForm::Pres, CellUnit::RatingPres},
    {UltPresTemp, CellForm::Temp, CellUnit::RatingTemp},
    {PresLimiter, CellForm::Component, CellUnit::None},
    {PresClass, CellForm::Class, CellUnit::None},
    {TempUnit, CellForm::Label, CellUnit::RatingTemp},
    {PresUnit, CellForm::Label, CellUnit::RatingPres},
};
// PresUnit has to remain the last enumerator, since the expected number of rows is counted from
// it.
static_assert(std::size(kCells) == static_cast<std::size_t>(PresUnit) + 1);

// Checks at compile time that row i describes item i. summary_cell relies on this: it indexes the
// table without a search, so a swapped pair would give an item its neighbour's form and unit.
constexpr bool in_item_order() {
    for (std::size_t i = 0; i < std::size(kCells); ++i)
        if (static_cast<std::size_t>(kCells[i].item) != i) return false;
    return true;
}
static_assert(in_item_order());

// In the order of the ratings records, so that a limiter index selects both a name here and a
// record there.
constexpr std::array<const char*, 3> kComponentNames{"Sensor", "Instrument Head", "Access Valve"};

// An index past the third record falls back to record 0, the sensor. component_name falls back the
// same way, so the name shown and the figures beside it still belong to one component.
const rating_rec& rating(std::uint8_t index) { return calc_block.ratings[index < 3 ? index : 0]; }
const rating_rec& temp_limiting() { return rating(calc_block.temp_limiter); }
const rating_rec& pres_limiting() { return rating(calc_block.pres_limiter); }

// The number of a Flow, Dp, Temp or Pres cell; the limiter or class index of the others.
double value_of(SummaryItem item) {
    // Record 0 is the installed sensor, record 1 the hot-tap sensor while it is inserted or
    // retracted.
    const struct_rec& installed = calc_block.struct_recs[0];
    const struct_rec& inserting = calc_block.struct_recs[1];
    // The two restrictions may come from different components: all figures of the temperature
    // group, its pressures included, are read from t, and those of the pressure group from p.
    const rating_rec& t = temp_limiting();
    const rating_rec& p = pres_limiting();
    switch (item) {
    case MaxFlow: return installed.Qmax;
    case MaxDp: return installed.hmax;
    case ResonantFlow: return installed.Qr;
    case ResonantDp: return installed.hwr;
    case InsertFlow: return inserting.Qmax;
    case InsertDp: return inserting.hmax;
    case MaxTemp: return shown_rating_temp(t.max_temp_user);
    case MaxTempPres: return shown_rating_pres(t.user_pres);
    case UltTemp: return shown_rating_temp(t.ult_temp);
    case UltTempPres: return shown_rating_pres(t.ult_temp_pres);
    case TempLimiter: return calc_block.temp_limiter;
    case TempClass: return t.ansi_class;
    case MaxPres: return shown_rating_pres(p.max_pres_user);
    case MaxPresTemp: return shown_rating_temp(p.user_temp);
    case UltPres: return shown_rating_pres(p.ult_pres);
    case UltPresTemp: return shown_rating_temp(p.ult_pres_temp);
    case PresLimiter: return calc_block.pres_limiter;
    case PresClass: return p.ansi_class;
    case TempUnit:
    // A label has no number; label_or_name takes its text from unit_text without asking here.
    case PresUnit: return 0;
    }
    return 0;
}

// fits receives what format_value returns: false when the value does not fit the width. The buffer
// holds the widest cell, 8 characters, with room to spare.
std::string limit_text(float value, int width, bool& fits) {
    char text[16] = {};
    fits = format_value(value, text, width);
    return text;
}

// "%*.0f"; wide: what a wider value shows (RNG, or the whole number).
std::string rating_text(double v, int width, bool whole_when_wide, const char* no_number, bool& fits) {
    char text[64];
    fits = true;
    // Tested before formatting, because "inf" and "nan" are three characters long and would pass
    // the width test below as if they were ratings.
    if (!std::isfinite(v)) {
        fits = false;
        std::snprintf(text, sizeof text, "%*s", width, no_number);
        return text;
    }
    int n = std::snprintf(text, sizeof text, "%*.0f", width, v);
    // One character beyond the width is let through: in a width of 3, 1200 is kept, while 12000
    // becomes RNG unless whole_when_wide is set. The count is taken after rounding, so 999.6
    // counts as the four characters of 1000.
    if ((n < 0 || n > width + 1) && !whole_when_wide) {
        fits = false;
        std::snprintf(text, sizeof text, "%*s", width, "RNG");
    }
    return text;
}

std::string label_or_name(const SummaryCell& c) {
    if (c.form == CellForm::Component) return component_name(static_cast<int>(value_of(c.item)));
    if (c.form == CellForm::Class) {
        auto cls = static_cast<std::uint8_t>(value_of(c.item));
        // A class index beyond the list is shown as the kNoRating entry instead of reading past
        // the end.
        return ansi_class_list[cls < list_count(ansi_class_list) ? cls : kNoRating];
    }
    return unit_text(c.unit);
}

} // namespace

const SummaryCell& summary_cell(SummaryItem item) { return kCells[static_cast<std::size_t>(item)]; }

// A flow cell in column 10 fills columns 10 to 17, and its unit starts in 19. A rating one
// character too wide uses up the blank between but does not reach the unit.
int unit_column(const PlacedCell& placed) {
    return placed.col + cell_width(summary_cell(placed.item).form) + 1;
}

int cell_width(CellForm form) {
    switch (form) {
    case CellForm::Flow: return 8;
    case CellForm::Dp: return 7;
    case CellForm::Temp: return 3;
    case CellForm::Pres: return 4;
    case CellForm::Component:
    case CellForm::Class:
    case CellForm::Label: return 0;
    }
    return 0;
}

// The result tells only whether a number fitted; names, classes and labels have no width to exceed
// and return true.
bool summary_text(SummaryItem item, std::string& text) {
    const SummaryCell& c = summary_cell(item);
    const int width = cell_width(c.form);
    bool fits = true;
    switch (c.form) {
    case CellForm::Flow:
    case CellForm::Dp: text = limit_text(static_cast<float>(value_of(item)), width, fits); break;
    case CellForm::Temp:
    case CellForm::Pres: text = rating_text(value_of(item), width, false, "RNG", fits); break;
    case CellForm::Component:
    case CellForm::Class:
    case CellForm::Label: text = label_or_name(c); break;
    }
    return fits;
}

// For callers that need just the text; an RNG is then visible in the string alone.
std::string summary_text(SummaryItem item) {
    std::string text;
    summary_text(item, text);
    return text;
}

std::string sheet_text(SummaryItem item) {
    const SummaryCell& c = summary_cell(item);
    const int width = cell_width(c.form);
    bool fits = true;
    switch (c.form) {
    case CellForm::Flow:
    case CellForm::Dp: {
        const auto v = static_cast<float>(value_of(item));
        // A value that is not finite is passed on as 0, which format_value writes as N/A. The fits
        // flag is dropped here, as the sheet prints whatever text results.
        return limit_text(std::isfinite(v) ? v : 0.0f, width, fits);
    }
    case CellForm::Temp:
    case CellForm::Pres: return rating_text(value_of(item), width, true, "N/A", fits);
    case CellForm::Component:
    case CellForm::Class:
    case CellForm::Label: return label_or_name(c);
    }
    return "";
}

std::string unit_text(CellUnit unit) {
    switch (unit) {
    case CellUnit::None: return "";
    case CellUnit::Flow: return FC_EDITBASE[fc::FlowUnit].data;
    case CellUnit::Dp: return FC_EDITBASE[fc::DPUnit].data;
    case CellUnit::RatingTemp: return base_units == 1 ? "°C"_cp : "°F"_cp;
    // The blank before kPa makes both labels four characters wide.
    case CellUnit::RatingPres: return base_units == 1 ? " kPa" : "PSIG";
    }
    return "";
}

// Takes an int, so negative indexes are caught too. The pointer is to a string literal and needs
// no release.
const char* component_name(int index) {
    return kComponentNames[index >= 0 && index < 3 ? static_cast<std::size_t>(index) : 0];
}
