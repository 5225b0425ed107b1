#pragma once
// Bringing unit lists, factors and unit texts into line with the unit systems.
// A typed number is never converted: it is read again in the new unit.

#include "model/edit_field.h"

// Gives FC_EDITBASE field n the list and chooses its default entry (data only;
// the entry screen draws the field).
void set_field_list(int n, PickList list);

// What apply_unit_systems changed.
struct UnitChange {
    bool pipe = false; // pipe_units changed (never with from_file)
    bool base = false; // base units applied: their lists, factors and defaults
};
// The data half of apply_units (the entry screen's, which rearranges and draws).
// from_file clear: after the US/Metric dialog, the unit systems come from
// units_table. from_file set: pipe_units and base_units were just loaded, and
// everything is applied even when nothing changed.
UnitChange apply_unit_systems(bool from_file);
// Resets the base conditions to the defaults of the unit system (0 US, 1 Metric).
void apply_base_units(int units);
