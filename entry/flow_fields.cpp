/*
 * Copies the three columns of a finished calculation from calc_block into the entry fields, as
 * flows or DPs depending on the goal, and redraws them.
 */
#include "entry/flow_fields.h"

#include <cstring>

#include "calc/calc_block.h"
#include "calc/flow.h"
#include "calc/numfield.h"
#include "entry/entry_layout.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "screen/popups.h"
#include "screen/screen.h"

void show_flow_results(const FlowResult& result) {
    // Without a computed result the fields keep their earlier text and nothing is redrawn.
    if (!result.computed) return;
    const CalcBlock& cb = calc_block;
    const bool goal_flow = result.goal_flow;
    for (int i = 0; i < 3; ++i) {
        int n = goal_flow ? fc::Flow + i : fc::DP + i;
        ScreenField& f = FC_EDITBASE[n];
        // A value that fails to format only raises the message; the field is still drawn and the
        // remaining columns follow.
        if (!format_value(goal_flow ? cb.Q[i] : cb.hw[i], f.data, f.width)) status_line(kRangeMessage);
        draw_entry_field(n, calc_attr);
        if (goal_flow && result.columns[i] == FlowColumn::Missing) {
            ScreenField& dp = FC_EDITBASE[fc::DP + i];
            std::strcpy(dp.data, no_value_text(fc::DP + i));
            draw_entry_field(fc::DP + i, input_attr);
        }
    }
}

void calc_flow() { show_flow_results(compute_flow()); }

const char* no_value_text(int n) {
    const bool goal_flow = c_env[kEnvGoal] == 1; // as compute_flow takes it
    // The three DP columns are consecutive, so fc::DP + 3 is already outside.
    return goal_flow && n >= fc::DP && n < fc::DP + 3 ? kNoResultText : kNoValueText;
}
