#pragma once
// The Fluid & Flow entry screen: every field of the application, one after another.

// Runs until Esc (F9 ends the program).
void fluid_flow_screen();

// What leaving pick field n with a valid text does to the rest of the screen:
// the rearranging by fluid type, goal and density unit, and after the schedule
// the Width field and the pipe look-up (its message on the message line).
void entry_rearrange(int n);
