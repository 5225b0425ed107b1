/*
 * Compares the pipe bore, wall and steam densities held in the entry fields with the values the
 * program would work out, and words a note for each disagreement. The application must already be
 * in FC_EDITBASE, with pipe_units set. The pipe check borrows a look-up that writes into those
 * fields and undoes its effect; the steam check gets its figures in a local record. Pipe notes
 * come first, then the densities in field order.
 */
#include "interchange/derived_cells.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "calc/numfield.h"
#include "entry/pipe_lookup.h"
#include "entry/steam_fill.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

constexpr int kSteam = 2; // sel of the fluid type

std::string field(int n) { return cp437::to_utf8(std::string(platform::trimmed(FC_EDITBASE[n].data))); }

// A field text without the zeros that end its fraction: "7.9810" as "7.981", "8.00" as "8".
std::string short_number(std::string t) {
    // Without a point the zeros are part of the value: "10" must not become "1".
    if (t.find('.') == std::string::npos) return t;
    while (t.ends_with('0')) t.pop_back();
    if (t.ends_with('.')) t.pop_back();
    return t;
}

void pipe_notes(std::vector<std::string>& notes) {
    const std::string schedule = field(fc::Schedule);
    // Only US pipe with one of these three schedules is compared; any other combination gives no
    // note.
    if (pipe_units != 0 || (schedule != "SCH STD" && schedule != "SCH 40" && schedule != "SCH 80")) return;
    const std::string id = field(fc::ID), wall = field(fc::Wall);
    if (id.empty() || wall.empty()) return;
    // The look-up writes the table's values into the fields: read them, then put the fields back.
    std::array<char, sizeof FC_EDITBASE[0].data> kept_id, kept_wall;
    std::memcpy(kept_id.data(), FC_EDITBASE[fc::ID].data, kept_id.size());
    std::memcpy(kept_wall.data(), FC_EDITBASE[fc::Wall].data, kept_wall.size());
    const bool listed = pipe_lookup(FC_EDITBASE[fc::PipeSize].data, FC_EDITBASE[fc::Schedule].data) == 1;
    // Copied out before the fields are put back, which would overwrite them. The restore in turn
    // comes before the test of listed, so that the early return also leaves the fields as they
    // were.
    const std::string table_id = field(fc::ID), table_wall = field(fc::Wall);
    std::memcpy(FC_EDITBASE[fc::ID].data, kept_id.data(), kept_id.size());
    std::memcpy(FC_EDITBASE[fc::Wall].data, kept_wall.data(), kept_wall.size());
    if (!listed) return;
    const std::string of = " of " + short_number(field(fc::PipeSize)) + " in (";
    // Compared as numbers, so "7.981" agrees with "7.9810". There is no tolerance: any other
    // difference gives a note.
    if (field_value(id.c_str()) != field_value(table_id.c_str()))
        notes.push_back("id " + id + " in is not the " + schedule + " bore" + of + short_number(table_id) + " in)");
    if (field_value(wall.c_str()) != field_value(table_wall.c_str()))
        notes.push_back("wall " + wall + " in is not the " + schedule + " wall" + of + short_number(table_wall) + " in)");
}

void steam_notes(std::vector<std::string>& notes) {
    static const char* const kNames[3] = {"density_max", "density_nom", "density_min"};
    for (int c = 0; c < 3; ++c) {
        // Relies on the three density fields following one another in the order of kNames; c is
        // also the column given to steam_state.
        const double held = field_value(FC_EDITBASE[fc::Density + c].data);
        SteamColumn f4{};
        // Skips a column with no positive density on either side or no steam state. Written as !(x
        // > 0), the tests also catch a NaN, and the division below never meets zero.
        if (!(held > 0) || steam_state(c, f4) <= 0 || !(f4.density > 0)) continue;
        // With an F4 density of 0.500 the band is 0.0025: a held 0.502 passes, while 0.510 is
        // noted as "+2.0 %".
        if (std::fabs(held - f4.density) <= 0.005 * f4.density) continue;
        char shown[sizeof FC_EDITBASE[0].data] = {};
        // Formatted to the width of the density field, so the figure in the note looks as the
        // screen would show it.
        format_value(static_cast<float>(f4.density), shown, FC_EDITBASE[fc::Density + c].width);
        char off[16];
        std::snprintf(off, sizeof off, "%+.1f", 100 * (held - f4.density) / f4.density);
        std::string unit = " "; // appended: " " + text gives GCC 12 a false overlap
        unit += field(fc::DensityUnit);
        notes.push_back(std::string(kNames[c]) + " " + field(fc::Density + c) + unit +
                        " is not the F4 steam density at its pressure and temperature (" +
                        std::string(platform::trimmed(shown)) + unit + ", " + off + " %)");
    }
}

} // namespace

std::vector<std::string> derived_cell_notes() {
    std::vector<std::string> notes;
    pipe_notes(notes);
    if (FC_EDITBASE[fc::FluidType].sel == kSteam) steam_notes(notes);
    return notes;
}
