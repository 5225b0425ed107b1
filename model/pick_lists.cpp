#include "model/pick_lists.h"

const char* const us_metric_list[] = {"US", "Metric", nullptr};
const char* const yes_no_list[] = {"Yes", "No", nullptr};
const char* const monitor_type_list[] = {"Color", "Monochrome", "Default", nullptr};
const char* const colour_list[] = {"Black", "Blue",    "Green",  "Cyan",
                                   "Red",   "Magenta", "Yellow", "White", nullptr};
const char* const printer_list[] = {"HP LaserJet or Compatible", "Epson FX", "Default", nullptr};

int list_count(PickList list) {
    int n = 0;
    while (list && list[n]) ++n;
    return n;
}
