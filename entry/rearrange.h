#pragma once
// Rearranging the Fluid & Flow screen when the fluid type, the goal, the flow
// quantity or the density kind changes. Each step recomputes c_env first and
// ends by recording its part of it in p_env.

void refresh_fluid();    // lists of the fluid, Cp/Cv
void refresh_goal();     // which row is entered: flows or DPs
void refresh_quantity(); // the flow unit list and factors
void refresh_density();  // base density and compressibility fields
