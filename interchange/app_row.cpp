// The writer's half of the row: the tables and the results as text.

#include "interchange/app_row.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "calc/calc_block.h"
#include "calc/numfield.h"
#include "calc/ratings.h"
#include "interchange/app_columns.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/pick_lists.h"
#include "platform/cp437.h"
#include "platform/text.h"
#include "report/flow_sheet.h"
#include "report/quick_calc.h"
#include "screen/popups.h"
#include "screen/report_view.h"

namespace {

constexpr std::array<const char*, 3> kComponentNames{"Sensor", "Instrument Head",
                                                     "Access Valve"};
// The sheet's warnings and notes, as it prints them.
constexpr std::array<const char*, 5> kSheetWarnings{kFlowWarning, kRatingWarning, kPipingNote,
                                                    kOverrideNote, kInsertRetractNote};

std::string trimmed(std::string_view field) { return std::string(platform::trimmed(field)); }

// A text of the program (code page 437) as the CSV carries it.
std::string text(const char* cp) { return cp437::to_utf8(trimmed(cp)); }

MessagesSeen* g_innermost = nullptr;

// A flow limit as the summary shows it (8 wide), its DP (7 wide).
std::string limit(float value, int width) {
    char out[16] = {};
    format_value(value, out, width);
    return trimmed(out);
}

const rating_rec& rating_of(std::uint8_t i) { return calc_block.ratings[i < 3 ? i : 0]; }

std::string temp_rating(double degF) { return trimmed(rating_text(shown_rating_temp(degF), 3)); }
std::string pres_rating(double psig) { return trimmed(rating_text(shown_rating_pres(psig), 4)); }

std::string result(ResultItem item) {
    const struct_rec& installed = calc_block.struct_recs[0];
    const struct_rec& inserting = calc_block.struct_recs[1];
    const rating_rec& t = rating_of(calc_block.temp_limiter);
    const rating_rec& p = rating_of(calc_block.pres_limiter);
    switch (item) {
    case ResultItem::MaxFlow: return limit(installed.Qmax, 8);
    case ResultItem::MaxDp: return limit(installed.hmax, 7);
    case ResultItem::ResonantFlow: return limit(installed.Qr, 8);
    case ResultItem::ResonantDp: return limit(installed.hwr, 7);
    case ResultItem::InsertFlow: return limit(inserting.Qmax, 8);
    case ResultItem::InsertDp: return limit(inserting.hmax, 7);
    case ResultItem::MaxTemp: return temp_rating(t.max_temp_user);
    case ResultItem::MaxTempPres: return pres_rating(t.user_pres);
    case ResultItem::TempLimiter: return kComponentNames[calc_block.temp_limiter < 3 ? calc_block.temp_limiter : 0];
    case ResultItem::MaxPres: return pres_rating(p.max_pres_user);
    case ResultItem::MaxPresTemp: return temp_rating(p.user_temp);
    case ResultItem::PresLimiter: return kComponentNames[calc_block.pres_limiter < 3 ? calc_block.pres_limiter : 0];
    case ResultItem::TempUnit: return base_units == 1 ? "°C" : "°F";
    case ResultItem::PresUnit: return base_units == 1 ? "kPa" : "PSIG";
    }
    return "";
}

bool sheet_has(const char* warning) {
    for (int line = 0; line < kReportLines; ++line) {
        std::string_view l(report_buffer + line * kReportCols, kReportCols);
        if (l.find(warning) != std::string_view::npos) return true;
    }
    return false;
}

std::string joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& t : texts) {
        if (!all.empty()) all += "; ";
        all += t;
    }
    return all;
}

} // namespace

MessagesSeen::MessagesSeen() : outer_(g_innermost) {
    g_innermost = this;
    set_message_watch(seen);
}

MessagesSeen::~MessagesSeen() {
    g_innermost = outer_;
    if (!g_innermost) set_message_watch(nullptr);
}

void MessagesSeen::seen(const char* message, int) {
    const std::string t = text(message);
    for (MessagesSeen* m = g_innermost; m; m = m->outer_) m->texts_.push_back(t);
}

std::vector<std::string> app_warnings(const std::vector<std::string>& messages) {
    std::vector<std::string> all;
    auto add = [&](const std::string& t) {
        if (!t.empty() && std::find(all.begin(), all.end(), t) == all.end()) all.push_back(t);
    };
    for (const std::string& m : messages) add(m);
    if (quick_calc_exceeded()) add(text(kExceedText));
    if (quick_calc_low_dp()) add(text(kLowDpMessage));
    for (const char* w : kSheetWarnings)
        if (sheet_has(w)) add(text(w));
    return all;
}

std::vector<std::string> app_csv_row(const std::string& file,
                                     const std::vector<std::string>& messages) {
    std::vector<std::string> row;
    for (const AppColumn& c : app_columns()) {
        switch (c.kind) {
        case ColumnKind::File: row.push_back(file); break;
        case ColumnKind::Screen: row.push_back(text(FC_EDITBASE[c.field].data)); break;
        case ColumnKind::Dialog:
            // The unit systems are the state bytes, whatever the dialog's texts say.
            if (c.table == units_table)
                row.emplace_back(us_metric_list[(c.field == 1 ? pipe_units : base_units) == 1 ? 1 : 0]);
            else
                row.push_back(text(c.table[c.field].data));
            break;
        case ColumnKind::Result: row.push_back(result(static_cast<ResultItem>(c.field))); break;
        case ColumnKind::Warnings: row.push_back(joined(app_warnings(messages))); break;
        case ColumnKind::Status:
        case ColumnKind::Error: row.emplace_back(); break;
        }
    }
    return row;
}
