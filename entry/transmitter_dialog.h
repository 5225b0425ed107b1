#pragma once
// Edit > Transmitter & Accuracy: the transmitter's calibrated range, in the DP
// unit of the Fluid & Flow screen (named beside it), and the accuracies the
// flow uncertainty is combined from. The result of form_dialog.

int transmitter_dialog();
