#pragma once
// New and the unit switch as the entry screen shows them: the model's data
// steps, then the rearranging and the drawing.

// New: resets the application to the defaults and draws the main screen.
void app_new();
// Brings the lists, factors and unit texts into line with the unit systems
// (apply_unit_systems), then rearranges and draws the entry screen. from_file
// set: pipe_units and base_units were just loaded, and everything is
// refreshed even when nothing changed.
void apply_units(bool from_file);
