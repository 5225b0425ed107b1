/*
 * Holds the general choice lists, each ended by nullptr, and the two functions that measure and
 * search such a list. Fields keep a choice as its index, so the order of entries is part of their
 * meaning.
 */
#include "model/pick_lists.h"

#include <cstring>

const char* const us_metric_list[] = {"US", "Metric", nullptr};
// "Yes" is entry 0, so a selection here must not be tested as a boolean.
const char* const yes_no_list[] = {"Yes", "No", nullptr};
const char* const monitor_type_list[] = {"Color", "Monochrome", "Default", nullptr};
const char* const colour_list[] = {"Black", "Blue",    "Green",  "Cyan",
                                   "Red",   "Magenta", "Yellow", "White", nullptr};
const char* const printer_list[] = {"HP LaserJet or Compatible", "Epson FX", "Default", nullptr};
const char* const ansi_class_list[] = {"150", "300", "600", "---", "N/A", nullptr};

const char* const fluid_type_list[] = {"Liquid", "Gas", "Steam", nullptr};
const char* const liquid_goal_list[] = {
    "DP from Mass flow",    "DP from Act Vol flow", "DP from Std Vol flow",
    "Mass flow from DP",    "Act Vol flow from DP", "Std Vol flow from DP", nullptr,
};
const char* const gas_goal_list[] = {
    "DP from Mass flow",    "DP from Act Vol flow", "DP from Std Vol flow",
    "Mass flow from DP",    "Act Vol flow from DP", "Std Vol flow from DP", nullptr,
};
const char* const steam_goal_list[] = {"DP from Mass flow", "Mass flow from DP", nullptr};
const char* const liquid_name_list[] = {"Water", "Sea Water", "Crude Oil", "Fuel Oil", nullptr};
const char* const gas_name_list[] = {"Air", "Natural Gas", "Stack", nullptr};
const char* const steam_name_list[] = {"Saturated", "Superheated", nullptr};

const char* const pres_kind_list[] = {"Gauge", "Absolute", nullptr};
const char* const schedule_list_us[] = {"SCH STD", "SCH 40", "SCH 80", "EXACT", "DUCT", nullptr};
// "EXACT" is entry 2 here but 3 in the US list, so an index does not carry over.
const char* const schedule_list_metric[] = {"DIN", "JIS", "EXACT", "DUCT", nullptr};

// The terminator is not counted, and a null list gives 0.
int list_count(PickList list) {
    int n = 0;
    while (list && list[n]) ++n;
    return n;
}

// Compares whole strings, case included: "Cyan" in colour_list gives 3. Text that is not found
// gives 0, the same as the first entry, so the result does not prove a match.
int list_index(const char* text, PickList list) {
    for (int i = 0; list && list[i]; ++i)
        if (std::strcmp(text, list[i]) == 0) return i;
    return 0;
}
