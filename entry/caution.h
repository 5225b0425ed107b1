#pragma once
// Caution boxes of the entry screen: a few lines of advice and an OK button.

// Shows the null-terminated lines in a box and waits for any key.
void caution_box(const char* const lines[]);

// Liquid with standard volumetric flow; gas with "S.G. @flow"; gas with "S.G. real".
extern const char* const liquid_std_flow_caution[];
extern const char* const gas_sg_flow_caution[];
extern const char* const gas_sg_real_caution[];
