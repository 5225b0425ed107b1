// The reader's half of the row: the cells typed into the tables as the
// Fluid & Flow screen and the dialogs would take them, with their checks.

#include <cmath>
#include <cstring>
#include <string_view>

#include "calc/column_viscosity.h"
#include "calc/flow_inputs.h"
#include "calc/numfield.h"
#include "entry/app_screen.h"
#include "entry/flow_fields.h"
#include "entry/fluid_flow_screen.h"
#include "entry/model_config.h"
#include "entry/pipe_lookup.h"
#include "entry/steam_fill.h"
#include "interchange/app_columns.h"
#include "interchange/app_row.h"
#include "interchange/cell_spellings.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "model/fluid_props.h"
#include "model/pick_lists.h"
#include "model/sensor_config.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

constexpr int kGas = 1, kSteam = 2; // sel of the fluid type

// An error quotes at most this many characters of a cell, then "…": a cell of
// a megabyte makes no error of a megabyte.
constexpr std::size_t kQuotedMax = 80;
constexpr const char* kCut = "\xE2\x80\xA6"; // …

std::string quoted(const std::string& cp) {
    std::string out(1, '"');
    out += cp437::to_utf8(cp.substr(0, kQuotedMax));
    if (cp.size() > kQuotedMax) out += kCut;
    out += '"';
    return out;
}

// The same for a cell still in UTF-8, cut on a character's boundary.
std::string quoted_utf8(const std::string& t) {
    std::size_t end = 0, characters = 0;
    while (end < t.size() && characters < kQuotedMax) {
        ++end;
        while (end < t.size() && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) ++end;
        ++characters;
    }
    return "\"" + t.substr(0, end) + (end < t.size() ? kCut : "") + "\"";
}

struct Failure {
    CellError error;
};

[[noreturn]] void fail(const char* column, std::string reason) {
    throw Failure{{column, std::move(reason)}};
}

// Upper case without blanks: how a cell is matched against a pick list.
std::string loose(std::string_view t) {
    std::string out;
    for (char c : t)
        if (c != ' ') out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return out;
}

std::string entries(PickList list) {
    std::string all;
    for (int i = 0; list && list[i]; ++i) all += (i ? ", " : "") + cp437::to_utf8(list[i]);
    return all;
}

// A number cell takes every text the writer gives a number field: a number,
// kNoValueText for none and kBeyondFieldText for a value beyond the field,
// which the field then shows again.
struct NumberCell {
    bool beyond;
    double value;
};

NumberCell number_cell(const char* column, const std::string& t) {
    if (loose(t) == kBeyondFieldText) return {true, 0};
    if (loose(t) == kNoValueText) return {false, 0};
    // The whole cell a decimal number: not "1,500", "abc", "0x10", "inf".
    const char* end = nullptr;
    const double v = field_value(t.c_str(), end);
    if (end != t.c_str() + t.size()) fail(column, quoted(t) + " is not a number");
    if (!std::isfinite(v) || !std::isfinite(static_cast<float>(v)) ||
        (v != 0 && std::fabs(static_cast<float>(v)) == 0.0f))
        fail(column, quoted(t) + " is out of range");
    return {false, v};
}

void put_text(char* data, std::size_t size, const std::string& t) {
    std::memset(data, 0, size);
    std::memcpy(data, t.data(), std::min(t.size(), size - 1));
}

void check_width(const char* column, const std::string& t, int width) {
    if (t.size() > static_cast<std::size_t>(width))
        fail(column, quoted(t) + " is longer than " + std::to_string(width) + " characters");
}

// A number as leaving the field formats it; one typed too wide for the field
// is refused rather than made "RNG".
void put_number(const char* column, char* data, std::size_t size, const NumberCell& n, int width,
                const std::string& t) {
    if (n.beyond)
        put_text(data, size, kBeyondFieldText);
    else if (!format_value(static_cast<float>(n.value), data, width))
        fail(column, quoted(t) + " is out of range (" + std::to_string(width) + " characters)");
}

// The pressure kind a unit cell implied ("psig": Gauge), for the kind field
// typed after it: of the entry screen, of the piping design pressure.
struct ImpliedKind {
    int kind = -1;
    const char* unit_column = "";
    std::string unit;
} g_implied[2];

// A pick field, left after typing t; the kind a unit alias implies (-1 none).
int type_pick(const char* column, char* data, std::size_t size, std::uint8_t& sel, PickList list,
              const std::string& t) {
    int kind = -1;
    int i = spelled_entry(t, list, kind);
    if (i < 0) fail(column, quoted(t) + " is not one of " + entries(list));
    put_text(data, size, list[i]);
    sel = static_cast<std::uint8_t>(i);
    return kind;
}

// A unit cell that names a pressure kind too sets the kind field; a kind cell
// that says otherwise fails.
void imply_kind(int which, int kind, const char* unit_column, const std::string& t, char* data,
                std::size_t size, std::uint8_t& sel) {
    g_implied[which] = {kind, unit_column, t};
    if (kind < 0) return;
    put_text(data, size, pres_kind_list[kind]);
    sel = static_cast<std::uint8_t>(kind);
}

void check_kind(int which, const char* column, const std::string& t, std::uint8_t sel) {
    const ImpliedKind& k = g_implied[which];
    if (k.kind >= 0 && sel != k.kind)
        fail(column, quoted(t) + " contradicts " + k.unit_column + " " + quoted(k.unit));
}

// Code i of a typed model number (blank, "-", "." and "," separate them).
std::string model_token(const std::string& t, int i) {
    std::size_t at = 0;
    for (int k = 0;; ++k) {
        at = t.find_first_not_of(" -.,", at);
        if (at == std::string::npos) return "";
        std::size_t end = t.find_first_of(" -.,", at);
        if (k == i) return t.substr(at, end == std::string::npos ? end : end - at);
        if (end == std::string::npos) return "";
        at = end;
    }
}

// A field of the entry screen, left after typing t.
void type_screen(const AppColumn& c, const std::string& t) {
    const char* column = c.name;
    const int n = c.field;
    ScreenField& f = FC_EDITBASE[n];
    if (n == fc::Model) {
        check_width(column, t, f.width);
        int unmatched = -1;
        std::string canonical = model_config(t.c_str(), &unmatched);
        if (unmatched >= 0) {
            const SensorComponent& part = sensor_config_table[unmatched];
            std::string codes;
            for (int k = 0; part.list && part.list[k]; ++k) {
                std::string_view e(part.list[k]);
                codes += (k ? ", " : "") + std::string(e.substr(0, e.find(' ')));
            }
            std::string token = model_token(t, unmatched);
            const std::string name = part.name;
            const bool vowel = !name.empty() && std::strchr("AEIOU", name.front());
            fail(column, quoted(t) + ": " +
                             (token.empty() ? "the " + name + " code is missing"
                                            : quoted(token) + (vowel ? " is not an " : " is not a ") +
                                                  name + " code") +
                             " (" + codes + ")");
        }
        put_text(f.data, sizeof f.data, canonical);
    } else if (n == fc::FluidName) {
        check_width(column, t, f.width);
        put_text(f.data, sizeof f.data, t);
    } else if (f.menuptr) {
        const int kind = type_pick(column, f.data, sizeof f.data, f.sel, f.menuptr, t);
        if (n == fc::PresUnit) {
            ScreenField& k = FC_EDITBASE[fc::PresKind];
            imply_kind(0, kind, column, t, k.data, sizeof k.data, k.sel);
        } else if (n == fc::PresKind) {
            check_kind(0, column, t, f.sel);
        }
        entry_rearrange(n);
    } else if (f.enabled && t == platform::trimmed(f.data)) {
        // What the field holds already (a looked-up ID): not typed again.
    } else if (f.enabled) {
        const NumberCell number = number_cell(column, t);
        if (!number.beyond && number.value == 0)
            put_text(f.data, sizeof f.data, no_value_text(n)); // as the calculation leaves it
        else
            put_number(column, f.data, sizeof f.data, number, f.width, t);
    } else {
        // A field the screen skips keeps its text as the file does (a result
        // of the last calculation, or a value of another arrangement).
        number_cell(column, t);
        check_width(column, t, f.width);
        put_text(f.data, sizeof f.data, t);
    }
}

// A field of a dialog, left after typing t.
void type_dialog(const AppColumn& c, const std::string& t) {
    const char* column = c.name;
    EditField& f = c.table[c.field];
    if (f.menuptr) {
        const int kind = type_pick(column, f.data, sizeof f.data, f.sel, f.menuptr, t);
        if (c.table == supp_info_table && c.field == 9) {
            EditField& k = supp_info_table[10];
            imply_kind(1, kind, column, t, k.data, sizeof k.data, k.sel);
        } else if (c.table == supp_info_table && c.field == 10) {
            check_kind(1, column, t, f.sel);
        }
    } else if (f.sel != 0 && t == platform::trimmed(f.data)) {
        // What the field holds already (a base condition of the defaults): not typed again.
    } else if (number_column(c)) {
        const NumberCell number = number_cell(column, t);
        if (!number.beyond && number.value == 0) {
            // The dialog formats no number that reads as 0: it keeps it as typed.
            check_width(column, t, f.width);
            put_text(f.data, sizeof f.data, t);
        } else {
            put_number(column, f.data, sizeof f.data, number, f.width, t);
        }
    } else {
        // The transmitter's inputs are numbers kept as typed.
        if (c.table == transmitter_table) number_cell(column, t);
        check_width(column, t, f.width);
        put_text(f.data, sizeof f.data, t);
    }
}

class Row {
public:
    Row(const std::vector<int>& columns, const std::vector<std::string>& cells) {
        by_column_.assign(app_columns().size(), nullptr);
        texts_.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) texts_.emplace_back(platform::trimmed(cells[i]));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            int c = i < columns.size() ? columns[i] : -1;
            if (c < 0) { // a column of the index's own is not read; none past the header
                if (i >= columns.size() && !texts_[i].empty())
                    fail("", "the row has more cells than the header");
                continue;
            }
            const AppColumn& col = app_columns()[static_cast<std::size_t>(c)];
            if (col.kind != ColumnKind::Screen && col.kind != ColumnKind::Dialog) continue;
            std::string& t = texts_[i];
            for (unsigned char ch : t)
                if (ch < 0x20 || ch == 0x7F) fail(col.name, "a control character in the cell");
            if (!platform::valid_utf8(t))
                fail(col.name, "the cell is not UTF-8 text (save the index as CSV in UTF-8)");
            std::string cp = cp437::from_utf8(t);
            if (cp437::to_utf8(cp) != t)
                fail(col.name, quoted_utf8(t) + " holds a character the program cannot show");
            t = cp;
            by_column_[static_cast<std::size_t>(c)] = &t;
        }
    }
    // The cell of column i of the table; null when empty or left out.
    const std::string* cell(std::size_t i) const {
        const std::string* t = by_column_[i];
        return t && !t->empty() ? t : nullptr;
    }

private:
    std::vector<const std::string*> by_column_;
    std::vector<std::string> texts_;
};

// The order the columns are typed in: the unit systems first (they choose the
// other lists), the base conditions, the screen's pick fields (each rearranges
// the screen as leaving it does, so the numbers are typed into the arrangement
// the row asks for), the screen's other fields, then every other dialog.
enum class Phase : unsigned char { UnitSystems, BaseConditions, Choices, Entries, Dialogs, NotRead };

Phase phase_of(const AppColumn& c) {
    switch (c.kind) {
    case ColumnKind::Screen: {
        // The Model's pop-ups and the Schedule's look-up are typed in screen order.
        const bool choice = FC_EDITBASE[c.field].menuptr && c.field != fc::Model && c.field != fc::Schedule;
        return choice ? Phase::Choices : Phase::Entries;
    }
    case ColumnKind::Dialog:
        if (c.table == units_table) return Phase::UnitSystems;
        // The steam tables decide what F4 gives the densities the entries leave empty.
        if (c.table == fluid_props_table && c.field == fp::Tables) return Phase::Choices;
        return c.table == base_cond_table ? Phase::BaseConditions : Phase::Dialogs;
    case ColumnKind::File:
    case ColumnKind::Result:
    case ColumnKind::Measure:
    case ColumnKind::Warnings:
    case ColumnKind::Status:
    case ColumnKind::Error: return Phase::NotRead;
    }
    return Phase::NotRead;
}

class Typist {
public:
    explicit Typist(const Row& row) : row_(row) {
        for (const AppColumn& c : app_columns()) phases_.push_back(phase_of(c));
    }

    // Types the cells of the phase's columns; whether there were any.
    bool type(Phase phase) {
        bool any = false;
        for (std::size_t i = 0; i < phases_.size(); ++i)
            if (phases_[i] == phase) {
                if (const std::string* t = row_.cell(i)) {
                    type_cell(app_columns()[i], *t);
                    any = true;
                }
            }
        return any;
    }

    // The screen's other fields; the Schedule's look-up gives the ID and wall
    // a row leaves out, or says why it cannot.
    void type_entries() {
        std::string lookup_message = kEnterExactIdAndWall; // or the look-up's own box (DIN, JIS)
        for (std::size_t i = 0; i < phases_.size(); ++i) {
            if (phases_[i] != Phase::Entries) continue;
            const AppColumn& c = app_columns()[i];
            const std::string* t = row_.cell(i);
            if (t && c.field == fc::Schedule) {
                MessagesSeen seen;
                type_cell(c, *t);
                if (!seen.texts().empty()) lookup_message = cp437::from_utf8(seen.texts().back());
            } else if (t) {
                type_cell(c, *t);
            }
            if (c.field == fc::ID && !t && FC_EDITBASE[fc::Schedule].data[0] != '\0' &&
                field_value(FC_EDITBASE[fc::ID].data) == 0)
                fail(c.name, cp437::to_utf8(lookup_message));
        }
    }

    // F4's density for each column of steam, or of a liquid named Water, the
    // row gives a pressure or temperature and no density.
    void fill_steam_densities() {
        const bool water = liquid_water();
        if (FC_EDITBASE[fc::FluidType].sel != kSteam && !water) return;
        for (int k = 0; k < 3; ++k) {
            const int n = fc::Density + k;
            const std::size_t i = column_index(ColumnKind::Screen, nullptr, n);
            if (row_.cell(i)) continue;
            if (field_value(FC_EDITBASE[fc::Pres + k].data) <= 0 &&
                field_value(FC_EDITBASE[fc::Temp + k].data) <= 0)
                continue; // a column left empty
            MessagesSeen seen;
            steam_fill_density(k);
            if (field_value(FC_EDITBASE[n].data) == 0)
                fail(app_columns()[i].name,
                     !seen.texts().empty() ? seen.texts().front()
                     : water               ? "no water density from its pressure and temperature"
                                           : "no steam density from its pressure and temperature");
        }
    }

    // F4's viscosity (Edit > Fluid Properties) for each column of water, steam
    // or air the row gives a temperature and no viscosity.
    void fill_viscosities() {
        const int type = FC_EDITBASE[fc::FluidType].sel;
        if (type != kSteam && !liquid_water() && !(type == kGas && fluid_named("Air"))) return;
        for (int k = 0; k < 3; ++k) {
            const int n = fp::viscosity_field(k);
            const std::size_t i = column_index(ColumnKind::Dialog, fluid_props_table, n);
            if (row_.cell(i) || platform::trimmed(FC_EDITBASE[fc::Temp + k].data).empty()) continue;
            double value = 0; // cP or mPa·s
            const int r = computed_viscosity(k, value);
            if (r != 1) fail(app_columns()[i].name, std::string(platform::trimmed(viscosity_message(r))));
            EditField& f = fluid_props_table[n];
            if (!format_value(static_cast<float>(value), f.data, f.width))
                fail(app_columns()[i].name, "the viscosity of F4 is out of range");
        }
    }

    // Values no flow can have, which the screens take as typed: a temperature
    // below absolute zero, a negative flow, DP, density or absolute pressure.
    void refuse_unphysical() const {
        auto refuse = [&](int n, bool bad, const char* why) {
            const std::size_t i = column_index(ColumnKind::Screen, nullptr, n);
            if (const std::string* t = row_.cell(i); t && bad) fail(app_columns()[i].name, quoted(*t) + why);
        };
        for (int k = 0; k < 3; ++k) {
            refuse(fc::Temp + k, absolute_temperature(k) < 0, " is below absolute zero");
            refuse(fc::Pres + k, absolute_pressure(k) < 0, " is below an absolute pressure of 0");
            for (int n : {fc::Flow + k, fc::DP + k, fc::Density + k})
                refuse(n, field_value(FC_EDITBASE[n].data) < 0, " is negative");
        }
    }

private:
    static void type_cell(const AppColumn& c, const std::string& t) {
        if (c.kind == ColumnKind::Screen) type_screen(c, t);
        else type_dialog(c, t);
    }
    static std::size_t column_index(ColumnKind kind, const EditField* table, int n) {
        auto all = app_columns();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].kind == kind && all[i].table == table && all[i].field == n) return i;
        return 0;
    }
    const Row& row_;
    std::vector<Phase> phases_;
};

void build(const Row& row) {
    app_new();
    for (ImpliedKind& k : g_implied) k = {};
    Typist typist(row);
    if (typist.type(Phase::UnitSystems)) apply_units(false);
    typist.type(Phase::BaseConditions);
    typist.type(Phase::Choices);
    compute_env(); // the goal the choices give: a DP without a value shows as the calculation leaves it
    typist.type_entries();
    typist.refuse_unphysical();
    typist.fill_steam_densities();
    typist.type(Phase::Dialogs);
    typist.fill_viscosities();
    compute_env();
    std::memcpy(p_env, c_env, sizeof p_env);
    app_changed = 1; // typed in, not saved yet
}

} // namespace

bool app_from_row(const std::vector<int>& columns, const std::vector<std::string>& cells,
                  CellError& error) {
    try {
        Row row(columns, cells);
        build(row);
        return true;
    } catch (const Failure& f) {
        error = f.error;
        return false;
    }
}
