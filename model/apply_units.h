#pragma once
// Bringing unit lists, factors and unit texts into line with the unit systems.
// A typed number is never converted: it is read again in the new unit.

#include "model/edit_field.h"

// Gives FC_EDITBASE field n the list, chooses its default entry and shows it.
void set_field_list(int n, PickList list);
// from_file clear: after the US/Metric dialog, the unit systems come from
// units_table. from_file set: pipe_units and base_units were just loaded, and
// everything is refreshed even when nothing changed.
void apply_units(bool from_file);
// Resets the base conditions to the defaults of the unit system (0 US, 1 Metric).
void apply_base_units(int units);
