#include "entry/transmitter_dialog.h"

#include <string>
#include <vector>

#include "entry/form_dialog.h"
#include "model/dialog_change.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"

int transmitter_dialog() {
    std::vector<std::string> lines;
    for (int i = 0; transmitter_labels[i]; ++i) lines.emplace_back(transmitter_labels[i]);
    // The range is read in the DP unit the screen shows now: where its text is
    // empty, the entry of its list the calculation takes.
    const ScreenField& f = FC_EDITBASE[fc::DPUnit];
    std::string unit(f.data);
    if (unit.empty() && f.menuptr && list_count(f.menuptr) > 0)
        unit = f.menuptr[f.sel < list_count(f.menuptr) ? f.sel : 0];
    lines[0].resize(kTransmitterUnitAt, ' ');
    lines[0] += unit.substr(0, 6);
    std::vector<const char*> labels;
    for (const std::string& line : lines) labels.push_back(line.c_str());
    labels.push_back(nullptr);
    DialogValues before(transmitter_table, kTransmitterFields);
    const int accepted = form_dialog(labels.data(), transmitter_table, kTransmitterFields);
    note_dialog_change(accepted != 0, before, transmitter_table);
    return accepted;
}
