#include "entry/override_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "entry/form_dialog.h"
#include "model/app_state.h"
#include "model/dialog_change.h"
#include "model/dialog_tables.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"
#include "screen/popups.h"
#include "screen/screen.h"

using namespace cp437::literals;

namespace {

constexpr int kOverrideOn = 0; // sel of "Yes" in field 1
constexpr int kFieldsPerRow = 5;

// Where the unit texts stand in a component row's label (characters from 0),
// one blank after the field each follows.
constexpr int kTempUnitAt[] = {29, 64};
constexpr int kPresUnitAt[] = {40, 52};

// Whether label line i is a component's row: the one its rating fields stand
// on (the dialog draws label line i on the row two below its title).
bool component_row(int i) {
    const int row = tp_override_table[0].row + 2 + i;
    for (int n = 2; n < kTpOverrideFields; ++n)
        if (tp_override_table[n].row == row) return true;
    return false;
}

// The labels of the rating dialog with the unit texts of base_units written in.
std::vector<std::string> tp_labels_with_units() {
    std::vector<std::string> lines;
    const char* temp = base_units == 1 ? "°C "_cp : "°F "_cp;
    const char* pres = base_units == 1 ? "kPa  " : "PSIG ";
    for (int i = 0; tp_override_labels[i]; ++i) {
        std::string line = tp_override_labels[i];
        if (component_row(i)) {
            for (int at : kTempUnitAt) line.replace(static_cast<std::size_t>(at), 2, temp, 2);
            for (int at : kPresUnitAt) line.replace(static_cast<std::size_t>(at), 4, pres, 4);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// A prefilled number fits its field as a typed one does (the file keeps only
// what fits); one too wide for the format is given in the field's own form.
void put_number(EditField& f, const char* format, double v) {
    std::snprintf(f.data, sizeof f.data, format, v);
    if (std::strlen(f.data) > f.width && !format_value(static_cast<float>(v), f.data, f.width))
        status_line(kRangeMessage);
}

// Row `row` of the six (0..2 at user conditions, 3..5 ultimate): class,
// temperature, pressure, pressure, temperature.
void fill_row(int row, int cls, float t1, float p1, float p2, float t2) {
    EditField* f = &tp_override_table[2 + kFieldsPerRow * row];
    std::snprintf(f[0].data, sizeof f[0].data, "%s", ansi_class_list[cls]);
    f[0].sel = static_cast<std::uint8_t>(cls); // as leaving the field would set it
    put_number(f[1], "%3.0f", shown_rating_temp(t1));
    put_number(f[2], "%4.0f", shown_rating_pres(p1));
    put_number(f[3], "%4.0f", shown_rating_pres(p2));
    put_number(f[4], "%3.0f", shown_rating_temp(t2));
}

void prefill_ratings() {
    for (int r = 0; r < 3; ++r) {
        const rating_rec& c = calc_block.ratings[r];
        int cls = c.ansi_class < list_count(ansi_class_list) ? c.ansi_class : 0;
        fill_row(r, cls, c.max_temp_user, c.user_pres, c.max_pres_user, c.user_temp);
        fill_row(r + 3, cls, c.ult_temp, c.ult_temp_pres, c.ult_pres, c.ult_pres_temp);
    }
}

// The dialog on the table as prepared; an accepted change of a text is a
// change of the application (the prefill alone is not).
int run_dialog(const char* const* labels, EditField* table, int n) {
    DialogValues before(table, n);
    int accepted = form_dialog(labels, table, n);
    note_dialog_change(accepted != 0, before, table);
    return accepted;
}

} // namespace

int tp_override_dialog() {
    if (tp_override_table[1].sel != kOverrideOn) prefill_ratings();
    const std::vector<std::string> lines = tp_labels_with_units();
    std::vector<const char*> labels;
    for (const std::string& line : lines) labels.push_back(line.c_str());
    labels.push_back(nullptr);
    return run_dialog(labels.data(), tp_override_table, kTpOverrideFields);
}

int dim_override_dialog() {
    if (read_shift_state() & 0x03) {
        if (k_override_table[1].sel != kOverrideOn)
            put_number(k_override_table[2], "%6.4f", double(calc_block.K));
        return run_dialog(k_override_labels, k_override_table, kKOverrideFields);
    }
    if (dim_override_table[1].sel != kOverrideOn) {
        const struct_rec& installed = calc_block.struct_recs[0];
        put_number(dim_override_table[2], "%6.3f", double(installed.x));
        put_number(dim_override_table[3], "%6.3f", double(installed.y));
    }
    return run_dialog(dim_override_labels, dim_override_table, kDimOverrideFields);
}
