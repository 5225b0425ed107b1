#pragma once
// The two override commands of the Edit menu. While an override is off its
// dialog opens showing the values of the last calculation; once it is on the
// entered values stay.

// Maximum temperature and pressure ratings; the result of form_dialog.
int tp_override_dialog();

// Support lengths, or with a Shift key held the flow constant K; the result of form_dialog.
int dim_override_dialog();
