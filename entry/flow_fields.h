#pragma once
// The flow calculation as the entry screen shows it.

struct FlowResult;

// compute_flow, then its results written into the entry screen's fields.
void calc_flow();
// The computed DPs or flows into their fields and drawn; a flow that cannot be
// computed from its DP shows kNoResultText in the DP field.
void show_flow_results(const FlowResult& result);
// The text number field n holds for no value once the flows are calculated:
// kNoResultText in a DP whose flow is computed from it, "N/A" in every other.
const char* no_value_text(int n);
