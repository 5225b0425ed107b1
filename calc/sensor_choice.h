#pragma once
// The sensor as the mechanical checks see it: the model and the choices of
// its components in sensor_config_table.

// Rows of model_list.
enum SensorModel { QA01, QA02, QA03, QH01, QH02, QH03, QH04, QF01, QF02 };

// The chosen model; a choice outside model_list counts as QA01.
SensorModel sensor_model();
// The hot-tap models, with an access valve: QH01 to QH04.
bool is_hot_tap(SensorModel model);
// The sel of the fifth component (access valve or flange); -1 when the
// model has none or the choice is outside its list.
int valve_or_flange_choice();
// Whether the chosen head code is a regular head ("R" first).
bool regular_head();
