#pragma once
// The Fluid & Flow entry screen: every field of the application, one after another.

// Runs until Esc (F9 ends the program).
void fluid_flow_screen();
