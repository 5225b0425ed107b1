/*
 * Gathers one column's pressure and temperature with their units from the entry screen, hands them
 * to the water or the steam calculation, and for F4 writes the result back. steam_state just reads
 * and computes; steam_fill_density checks the fluid first, shows the messages, and changes fields
 * when the result is above 0.
 */
#include "entry/steam_fill.h"

#include <strings.h>

#include "calc/flow_inputs.h"
#include "calc/numfield.h"
#include "calc/steam.h"
#include "entry/entry_layout.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "screen/popups.h"
#include "screen/screen.h"

namespace {

constexpr int kSteam = 2; // sel of the fluid type

void write_field(int n, double value) {
    if (!format_value(static_cast<float>(value), FC_EDITBASE[n].data, FC_EDITBASE[n].width))
        status_line(kRangeMessage);
    draw_entry_field(n, input_attr);
}

} // namespace

int steam_state(int c, SteamColumn& out) {
    SteamUnits units{};
    // The column is added to the first field's number, so the maximum, nominal and minimum fields
    // must stay consecutive in that order.
    units.pressure_factor = fc_factor(fc::Pres + c, fc::PresUnit);
    units.gauge = FC_EDITBASE[fc::PresKind].sel == 0;
    units.atmosphere = field_value(base_cond_table[5].data) * base_factor(5, 6);
    units.relative_temperature = FC_EDITBASE[fc::TempUnit].sel == 0;
    units.metric = base_units == 1;
    units.density_factor = fc_factor(fc::Density + c, fc::DensityUnit);

    SteamColumn in{field_value(FC_EDITBASE[fc::Pres + c].data),
                   field_value(FC_EDITBASE[fc::Temp + c].data), 0};
    // The first three letters decide, in any case: "SAT STEAM" is saturated, "Superheated" is not.
    bool saturated = strncasecmp(FC_EDITBASE[fc::FluidName].data, "Sat", 3) == 0;
    out = {};
    return liquid_water() ? water_column(in, units, out)
                          : steam_column(app_steam_tables(), in, saturated, units, out);
}

void steam_fill_density(int c) {
    const bool water = liquid_water();
    if (FC_EDITBASE[fc::FluidType].sel != kSteam && !water) {
        message_box(STEAM_NOT_SELECTED_TEXT, kMsgOkOnly);
        return;
    }
    SteamColumn out{};
    int result = steam_state(c, out);
    // Returning before the first write leaves the column as it was typed.
    if (result <= 0) {
        if (const char* message = steam_message(result)) message_box(message, kMsgOkOnly);
        return;
    }
    // Liquid water takes the pressure and temperature as they were typed.
    if (water) {
        write_field(fc::Density + c, out.density);
        return;
    }
    // For saturated steam one of these two may have been computed from the other, so both go back
    // to the screen.
    write_field(fc::Pres + c, out.pressure);
    write_field(fc::Temp + c, out.temperature);
    write_field(fc::Density + c, out.density);
}
