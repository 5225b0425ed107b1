#pragma once
// Edit > Fluid Properties: the steam tables of the application and the
// viscosity of each column, F4 computing a viscosity from the Fluid & Flow screen.

// Runs the dialog; returns the result of form_dialog.
int fluid_props_dialog();
