#pragma once
// New and the unit switch as the entry screen shows them: the model's data
// steps, then the rearranging and the drawing.

// New: reads the defaults file, resets the application to the defaults and
// draws the main screen.
void app_new();
// How New reads the defaults file; start-up installs the reader (it lives
// with the files, beside this layer). Without one New keeps the tables' defaults.
extern int (*app_new_read_defaults)();
// Brings the lists, factors and unit texts into line with the unit systems
// (apply_unit_systems), then rearranges and draws the entry screen. from_file
// set: pipe_units and base_units were just loaded, and everything is
// refreshed even when nothing changed.
void apply_units(bool from_file);
