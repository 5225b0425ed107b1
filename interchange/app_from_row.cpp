// The reader's half of the row: the cells typed into the tables as the
// Fluid & Flow screen and the dialogs would take them, with their checks.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "calc/numfield.h"
#include "entry/app_screen.h"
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
#include "model/pick_lists.h"
#include "model/sensor_config.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace {

constexpr int kSteam = 2; // sel of the fluid type

std::string quoted(const std::string& cp) {
    std::string out(1, '"');
    out += cp437::to_utf8(cp);
    out += '"';
    return out;
}

struct Failure {
    CellError error;
};

[[noreturn]] void fail(const char* column, std::string reason) {
    throw Failure{{column, std::move(reason)}};
}

const AppColumn& column_of(ColumnKind kind, const EditField* table, int field) {
    for (const AppColumn& c : app_columns())
        if (c.kind == kind && c.table == table && c.field == field) return c;
    return app_columns().front();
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

bool is_na(const std::string& t) { return loose(t) == "N/A"; }

// The whole text a decimal number (sign, digits, fraction, exponent): its value.
// Not "1,500", "abc", "0x10", "inf"; "1e999" is out of range.
double number_of(const char* column, const std::string& t) {
    std::size_t i = 0, digits = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
    if (i < t.size() && t[i] == '.')
        for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++digits;
    if (digits > 0 && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1, exp_digits = 0;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) ++exp_digits;
        if (exp_digits > 0) i = j;
    }
    if (digits == 0 || i != t.size()) fail(column, quoted(t) + " is not a number");
    double v = std::strtod(t.c_str(), nullptr);
    if (!std::isfinite(v) || !std::isfinite(static_cast<float>(v)) ||
        (v != 0 && std::fabs(static_cast<float>(v)) == 0.0f))
        fail(column, quoted(t) + " is out of range");
    return v;
}

void put_text(char* data, std::size_t size, const std::string& t) {
    std::memset(data, 0, size);
    std::memcpy(data, t.data(), std::min(t.size(), size - 1));
}

void check_width(const char* column, const std::string& t, int width) {
    if (t.size() > static_cast<std::size_t>(width))
        fail(column, quoted(t) + " is longer than " + std::to_string(width) + " characters");
}

// A number as leaving the field formats it: in width, or out of range ("RNG").
void put_formatted(const char* column, char* data, double v, int width, const std::string& t) {
    if (!format_value(static_cast<float>(v), data, width))
        fail(column, quoted(t) + " is out of range (" + std::to_string(width) +
                         " characters)");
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
void type_screen(int n, const std::string& t) {
    const char* column = column_of(ColumnKind::Screen, nullptr, n).name;
    ScreenField& f = FC_EDITBASE[n];
    if (n == fc::Model) {
        check_width(column, t, f.width);
        int unmatched = -1;
        std::string canonical = model_config(t.c_str(), &unmatched);
        if (unmatched >= 0) {
            const SensorComponent& c = sensor_config_table[unmatched];
            std::string codes;
            for (int k = 0; c.list && c.list[k]; ++k) {
                std::string_view e(c.list[k]);
                codes += (k ? ", " : "") + std::string(e.substr(0, e.find(' ')));
            }
            std::string token = model_token(t, unmatched);
            const std::string name = c.name;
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
        if (loose(t) == "RNG") fail(column, quoted(t) + " is out of range");
        double v = is_na(t) ? 0 : number_of(column, t);
        put_formatted(column, f.data, v, f.width, t);
    } else {
        // A field the screen skips keeps its text as the file does (a result
        // of the last calculation, or a value of another arrangement).
        if (!is_na(t) && loose(t) != "RNG") number_of(column, t);
        check_width(column, t, f.width);
        put_text(f.data, sizeof f.data, t);
    }
}

// A field of a dialog, left after typing t.
void type_dialog(EditField* table, int n, const std::string& t) {
    const char* column = column_of(ColumnKind::Dialog, table, n).name;
    EditField& f = table[n];
    if (f.menuptr) {
        const int kind = type_pick(column, f.data, sizeof f.data, f.sel, f.menuptr, t);
        if (table == supp_info_table && n == 9) {
            EditField& k = supp_info_table[10];
            imply_kind(1, kind, column, t, k.data, sizeof k.data, k.sel);
        } else if (table == supp_info_table && n == 10) {
            check_kind(1, column, t, f.sel);
        }
    } else if (f.sel != 0 && t == platform::trimmed(f.data)) {
        // What the field holds already (a base condition of the defaults): not typed again.
    } else if (f.sel != 0) { // a number field
        double v = is_na(t) ? 0 : number_of(column, t);
        if (v == 0) {
            check_width(column, t, f.width);
            put_text(f.data, sizeof f.data, t);
        } else {
            put_formatted(column, f.data, v, f.width, t);
        }
    } else {
        // The transmitter's inputs are numbers kept as typed.
        if (table == transmitter_table && !is_na(t)) number_of(column, t);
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
                fail(col.name, "\"" + t + "\" holds a character the program cannot show");
            t = cp;
            by_column_[static_cast<std::size_t>(c)] = &t;
        }
    }
    // The cell of a screen field or dialog field; null when empty or left out.
    const std::string* screen(int n) const { return cell(ColumnKind::Screen, nullptr, n); }
    const std::string* dialog(EditField* t, int n) const { return cell(ColumnKind::Dialog, t, n); }

private:
    const std::string* cell(ColumnKind kind, const EditField* table, int n) const {
        auto all = app_columns();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].kind == kind && all[i].table == table && all[i].field == n) {
                const std::string* t = by_column_[i];
                return t && !t->empty() ? t : nullptr;
            }
        return nullptr;
    }
    std::vector<const std::string*> by_column_;
    std::vector<std::string> texts_;
};

void type_dialog_fields(const Row& row, EditField* table, int last) {
    for (int n = 1; n <= last; ++n)
        if (const std::string* t = row.dialog(table, n)) type_dialog(table, n, *t);
}

void fill_steam_densities(const Row& row) {
    if (FC_EDITBASE[fc::FluidType].sel != kSteam) return;
    for (int c = 0; c < 3; ++c) {
        if (row.screen(fc::Density + c)) continue;
        if (field_value(FC_EDITBASE[fc::Pres + c].data) <= 0 &&
            field_value(FC_EDITBASE[fc::Temp + c].data) <= 0)
            continue; // a column left empty
        MessagesSeen seen;
        steam_fill_density(c);
        if (field_value(FC_EDITBASE[fc::Density + c].data) == 0)
            fail(column_of(ColumnKind::Screen, nullptr, fc::Density + c).name,
                 seen.texts().empty() ? "no steam density from its pressure and temperature"
                                      : seen.texts().front());
    }
}

void build(const Row& row) {
    app_new();
    for (ImpliedKind& k : g_implied) k = {};
    // Options > US/Metric first: the unit systems choose the other lists.
    if (row.dialog(units_table, 1) || row.dialog(units_table, 2)) {
        type_dialog_fields(row, units_table, 2);
        apply_units(false);
    }
    type_dialog_fields(row, base_cond_table, 11);
    // The pick fields first, each rearranging the screen as leaving it does, so
    // the number fields are typed into the arrangement the row asks for.
    for (int n : {fc::FluidType, fc::FluidName, fc::Calculate, fc::FlowUnit, fc::PresUnit,
                  fc::PresKind, fc::TempUnit, fc::DPUnit, fc::DensityUnit})
        if (const std::string* t = row.screen(n)) type_screen(n, *t);
    std::string lookup_message = kEnterExactIdAndWall; // or the look-up's own box (DIN, JIS)
    for (int n = 0; n < kFcFields; ++n) {
        if (n == fc::Spare || (FC_EDITBASE[n].menuptr && n != fc::Model && n != fc::Schedule))
            continue;
        const std::string* t = row.screen(n);
        if (t && n == fc::Schedule) {
            MessagesSeen seen;
            type_screen(n, *t);
            if (!seen.texts().empty()) lookup_message = cp437::from_utf8(seen.texts().back());
        } else if (t) {
            type_screen(n, *t);
        }
        if (n == fc::ID && !t && FC_EDITBASE[fc::Schedule].data[0] != '\0' &&
            field_value(FC_EDITBASE[fc::ID].data) == 0)
            fail("id", cp437::to_utf8(lookup_message));
    }
    fill_steam_densities(row);
    type_dialog_fields(row, supp_info_table, 10);
    type_dialog_fields(row, tp_override_table, 31);
    type_dialog_fields(row, dim_override_table, 3);
    type_dialog_fields(row, k_override_table, 2);
    type_dialog_fields(row, transmitter_table, kTransmitterFields - 1);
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
