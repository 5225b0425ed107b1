// The writer's half of the row: the tables and the results as text.

#include "interchange/app_row.h"

#include <algorithm>

#include "calc/numfield.h"
#include "interchange/app_columns.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "report/flow_sheet.h"
#include "report/measurement_report.h"
#include "report/quick_calc.h"
#include "report/summary_cells.h"
#include "screen/popups.h"

namespace {

// A text of the program (code page 437) as the CSV carries it.
std::string text(const char* cp) { return cp437::to_utf8(platform::trimmed(cp)); }

// Head of the chain of live collectors, linked through outer_ from the innermost outwards. It is
// null when none lives, and no message watch is installed then.
MessagesSeen* g_innermost = nullptr;

// A result as the Quick Calc summary shows it.
std::string result(SummaryItem item) { return text(summary_text(item).c_str()); }

// A figure of the measurement, as Flow Calc > Measurement shows it.
std::string measured(MeasureItem item, const Measurement& m) {
    // The per-column figures are three consecutive enumerators each, so the distance from the
    // first of a group is the index into m.columns: Velocity plus 2 reads columns[2].
    const int at = static_cast<int>(item);
    auto in = [&](MeasureItem first) {
        return at >= static_cast<int>(first) && at < static_cast<int>(first) + 3;
    };
    // Valid only after in(first) has held for the same group; otherwise the difference falls
    // outside the three columns.
    auto column = [&](MeasureItem first) { return m.columns[at - static_cast<int>(first)]; };
    using M = MeasureItem;
    using S = FigureStyle;
    if (in(M::Velocity)) return figure_text(column(M::Velocity).velocity, S::velocity);
    if (in(M::Reynolds)) return figure_text(column(M::Reynolds).reynolds, S::reynolds);
    if (in(M::Mach)) return figure_text(column(M::Mach).mach, S::mach);
    if (in(M::DpPctOfRange)) return figure_text(column(M::DpPctOfRange).dp_pct_of_range, S::percent);
    if (in(M::FlowPctOfFullScale))
        return figure_text(column(M::FlowPctOfFullScale).flow_pct_of_full_scale, S::percent);
    if (in(M::FlowUncertainty)) return figure_text(column(M::FlowUncertainty).uncertainty, S::uncertainty);
    if (item == M::FullScaleFlow) return flow_figure_text(m.full_scale_flow);
    if (item == M::TurndownFlow) return figure_text(m.turndown_flow, S::turndown);
    // Whatever matched no line above ends here, so a new MeasureItem needs its own test before
    // this return.
    return figure_text(m.turndown_dp, S::turndown);
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) {
        // The separator goes between texts, not after the last: "a" and "b" give "a; b", and an
        // empty list gives an empty cell.
        if (!all.empty()) all += "; ";
        all += t;
    }
    return all;
}

} // namespace

MessagesSeen::MessagesSeen() : outer_(g_innermost) {
    // outer_ has already taken the old head in the initializer list; assigning this first would
    // make the collector point at itself and seen would loop without end.
    g_innermost = this;
    set_message_watch(seen);
}

MessagesSeen::~MessagesSeen() {
    // Correct only when collectors die in the reverse order of their construction, as scoped
    // objects do; otherwise the head would point at one that is gone.
    g_innermost = outer_;
    // An outer collector still needs the watch, so only the last one to go removes it.
    if (!g_innermost) set_message_watch(nullptr);
}

void MessagesSeen::seen(const char* message, int) {
    const std::string t = text(message);
    // Walks the whole chain, so a collector opened inside a step does not hide its messages from
    // the one around that step.
    for (MessagesSeen* m = g_innermost; m; m = m->outer_) m->texts_.push_back(t);
}

std::vector<std::string> app_warnings(const std::vector<std::string>& messages) {
    std::vector<std::string> all;
    auto add = [&](const std::string& t) {
        // Keeps the first occurrence, so a summary flag whose text was already shown in a message
        // box stays at the message's place. The comparison is exact, which is why the program's
        // own texts go through text() first, to be trimmed UTF-8 like the messages.
        if (!t.empty() && std::find(all.begin(), all.end(), t) == all.end()) all.push_back(t);
    };
    for (const std::string& m : messages) add(m);
    if (quick_calc_exceeded()) add(text(kExceedText));
    if (quick_calc_low_dp()) add(text(kLowDpMessage));
    for (const char* w : sheet_warnings()) add(text(w));
    for (const std::string& w : measurement_warnings(application_measurement())) add(text(w.c_str()));
    return all;
}

std::vector<std::string> app_csv_row(const std::string& file,
                                     const std::vector<std::string>& messages) {
    std::vector<std::string> row;
    // Taken once, so that the Measure cells of a row all come from the same measurement.
    const Measurement measurement = application_measurement();
    std::size_t warnings_at = 0;
    // Each kind handled below adds exactly one cell, which keeps row[i] in step with
    // app_columns()[i]; the check after the loop depends on that.
    for (const AppColumn& c : app_columns()) {
        switch (c.kind) {
        case ColumnKind::File: row.push_back(file); break;
        case ColumnKind::Screen: row.push_back(text(FC_EDITBASE[c.field].data)); break;
        // In the units table, field 1 stands for the pipe system and any other field for the base
        // system. A state byte of 1 writes entry 1 of us_metric_list, any other value entry 0.
        case ColumnKind::Dialog:
            // The unit systems are the state bytes, whatever the dialog's texts say.
            if (c.table == units_table)
                row.emplace_back(us_metric_list[(c.field == 1 ? pipe_units : base_units) == 1 ? 1 : 0]);
            else
                row.push_back(text(c.table[c.field].data));
            break;
        case ColumnKind::Result: row.push_back(result(static_cast<SummaryItem>(c.field))); break;
        case ColumnKind::Measure:
            row.push_back(text(measured(static_cast<MeasureItem>(c.field), measurement).c_str()));
            break;
        case ColumnKind::Warnings:
            // Only the place is kept here, because the warnings also depend on cells that come
            // later in the row. The column list must contain a Warnings column: the index starts
            // at 0 and would otherwise name the first cell.
            warnings_at = row.size();
            row.emplace_back();
            break;
        case ColumnKind::Status:
        case ColumnKind::Error: row.emplace_back(); break;
        }
    }
    // The reader takes these cells back as they are; the row says where they are.
    std::vector<std::string> warnings = app_warnings(messages);
    // Runs before the warnings cell is filled and adds its notes after those of app_warnings. They
    // need no check for duplicates, since each one names its column.
    for (std::size_t i = 0; i < row.size(); ++i)
        if (number_column(app_columns()[i]) && row[i] == kBeyondFieldText)
            warnings.push_back(std::string(app_columns()[i].name) + " shows " + kBeyondFieldText +
                               " (a value beyond its field)");
    row[warnings_at] = joined(warnings);
    return row;
}
