/*
 * Turns a typed sensor model number into its canonical form. The text is split into codes, and
 * each is looked up in the list of its component in sensor_config_table; a code that is missing or
 * unknown is chosen from a titled pick list. Components are handled strictly from left to right,
 * because the model decides the size list, and the model and size together decide the later lists.
 * The table is shared state: a choice left in it by an earlier call is where the next pick list
 * opens.
 */
#include "entry/model_config.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

#include "model/model_lists.h"
#include "model/sensor_config.h"
#include "platform/cp437.h"
#include "screen/key_help.h"
#include "screen/popups.h"
#include "screen/program_end.h"
#include "screen/save_area.h"
#include "screen/screen.h"

using namespace cp437::literals;

namespace {

constexpr const char* kNotInList = "Not a valid entry.  Select from Menu...";
constexpr int kModelRow = 3, kModelCol = 9, kModelWidth = 24; // field 0 of FC_EDITBASE
constexpr int kPopupRow = 4;
constexpr int kTokens = 5; // model, size, orientation, head, valve or flange
constexpr std::string_view kSeparators = " -.,";

// Which sensor sizes a model is made in, and what its fifth code chooses
// (by the index of the sensor size within that list).
struct ModelRule {
    // Entry k of fifth belongs to entry k of sizes, so the two must keep the same order. A null
    // entry makes the number end after the head style for that size.
    const char* model;
    PickList sizes;
    const char* fifth_name; // null: the number ends with the head style
    std::array<PickList, 3> fifth;
};

constexpr std::array<ModelRule, 9> kModelRules = {{
    {"QA01", sensor_size_list_a, nullptr, {}},
    {"QA02", sensor_size_list_a, nullptr, {}},
    {"QA03", sensor_size_list_b, nullptr, {}},
    {"QH01", sensor_size_list, "Access Valve",
     {access_valve_list_3, access_valve_list_5, access_valve_list_8}},
    {"QH02", sensor_size_list_b, "Access Valve", {access_valve_list_5, access_valve_list_8, nullptr}},
    {"QH03", sensor_size_list_b, "Access Valve", {access_valve_list_5, access_valve_list_8, nullptr}},
    {"QH04", sensor_size_list, "Access Valve",
     {flanged_valve_list_3, flanged_valve_list_5, flanged_valve_list_8}},
    {"QF01", sensor_size_list, "Flange Style", {flange_list_4, flange_list_6, flange_list_8}},
    {"QF02", sensor_size_list, "Flange Style", {flange_list_4, flange_list_6, flange_list_8}},
}};

// The head styles a sensor size takes, by the size's code.
struct HeadRule {
    const char* size;
    PickList heads;
};

constexpr std::array<HeadRule, 3> kHeadRules = {{
    {"05", head_list_1},
    {"10", head_list_2},
    {"15", head_list_3},
}};

// These values index sensor_config_table, and the first five are also token positions. Flange lies
// beyond the five tokens, so it could not be filled from typed text.
enum Component { Model = 0, Size = 1, Orientation = 2, Head = 3, Fifth = 4, Flange = 5 };

int list_length(PickList list) {
    int n = 0;
    while (list[n]) ++n;
    return n;
}

// The code is an entry's first token.
std::string code_of(const char* entry) {
    std::string_view e(entry);
    return std::string(e.substr(0, e.find_first_of(kSeparators)));
}

std::string upper(std::string s) {
    // The cast matters because toupper is undefined for negative values, which a plain char above
    // 127 can have.
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// Runs of separators count as one, as when the codes are typed with two blanks.
std::array<std::string, kTokens> split(const char* text) {
    std::array<std::string, kTokens> tokens;
    std::string_view t(text);
    int n = 0;
    std::size_t i = t.find_first_not_of(kSeparators);
    // With " qa01--05", the first token runs from 1 to 5 and gives "qa01", the search resumes at
    // 7, and the second token is "05". Tokens after the fifth are dropped, and missing ones stay
    // empty.
    while (n < kTokens && i != std::string_view::npos) {
        std::size_t end = t.find_first_of(kSeparators, i);
        tokens[n++] = std::string(t.substr(i, end == std::string_view::npos ? end : end - i));
        i = end == std::string_view::npos ? end : t.find_first_not_of(kSeparators, end);
    }
    return tokens;
}

int index_of_code(PickList list, const std::string& token) {
    // An empty token means the code was not typed, so it must count as not found and be asked for.
    // The token has to be in upper case already.
    if (token.empty()) return -1;
    for (int k = 0; list[k]; ++k)
        if (upper(code_of(list[k])) == token) return k;
    return -1;
}

// A choice kept from an earlier number stays only while the new list has it.
void give_list(SensorComponent& c, PickList list) {
    // The choice is kept by position, not by text: with a list of two entries, sel 1 stays and sel
    // 2 becomes 0. A null list leaves sel alone.
    c.list = list;
    if (list && c.sel >= list_length(list)) c.sel = 0;
}

const ModelRule* rule_of(const std::string& model) {
    for (const ModelRule& r : kModelRules)
        if (model == r.model) return &r;
    return nullptr;
}

void after_model(const std::string& model) {
    if (const ModelRule* r = rule_of(model)) give_list(sensor_config_table[Size], r->sizes);
}

// size_index is the position in the model's own size list, which is how the fifth list is found.
// It must be below 3, the length of the fifth array.
void after_size(const std::string& model, int size_index, const std::string& size) {
    SensorComponent& fifth = sensor_config_table[Fifth];
    const ModelRule* r = rule_of(model);
    if (r && r->fifth_name) {
        std::strncpy(fifth.name, r->fifth_name, sizeof fifth.name - 1);
        fifth.name[sizeof fifth.name - 1] = '\0';
        give_list(fifth, r->fifth[static_cast<std::size_t>(size_index)]);
    } else {
        // A null list stops the loop in model_config, so the number of such a model ends with the
        // head style.
        fifth.list = nullptr;
    }
    for (const HeadRule& h : kHeadRules)
        if (size == h.size) give_list(sensor_config_table[Head], h.heads);
    sensor_config_table[Flange].list = nullptr;
}

} // namespace

std::string model_config(const char* text, int* unmatched) {
    set_cursor_shape(kCursorHidden);
    if (unmatched) *unmatched = -1;
    const std::array<std::string, kTokens> tokens = split(text);
    std::string result;
    std::string model;
    // The list is tested afresh for each component, since after_model and after_size change the
    // lists further along while the loop runs.
    for (int i = 0; i < kSensorComponents && sensor_config_table[i].list; ++i) {
        SensorComponent& c = sensor_config_table[i];
        int found = i < kTokens ? index_of_code(c.list, upper(tokens[static_cast<std::size_t>(i)])) : -1;
        if (found >= 0) {
            c.sel = static_cast<std::uint8_t>(found);
        } else {
            // Only the first component that had to be asked for is reported; later ones do not
            // overwrite it.
            if (unmatched && *unmatched < 0) *unmatched = i;
            status_line(kNotInList);
            c.sel = static_cast<std::uint8_t>(titled_pick_list(kPopupRow, c.col, c.list, nullptr, c.sel, c.name));
        }
        // The code is taken from the list entry rather than from the typed token, so the result
        // has the list's own spelling.
        std::string code = code_of(c.list[c.sel]);
        if (i > 0) result += '-';
        result += code;
        put_text(result.c_str(), kModelRow, kModelCol, reverse_attr(input_attr));
        if (i == Model) {
            model = code;
            after_model(model);
        } else if (i == Size) {
            after_size(model, c.sel, code);
        }
    }
    // The number was drawn reversed while it grew; the whole field now goes back to its normal
    // colours.
    paint_attr(kModelRow, kModelCol, 1, kModelWidth, input_attr);
    return result;
}

int titled_pick_list(int r, int c, PickList list, PickList help, int current, const char* title) {
    int E = 0, W = 0;
    for (; list[E]; ++E) W = std::max(W, static_cast<int>(std::strlen(list[E])));
    // An empty list draws nothing and hands back current unchecked.
    if (E == 0) return current;
    // The title is on r + 1, the separator on r + 2 and entry k on r + 3 + k. With 4 entries, the
    // last is on r + 6, which is also the last of the E + 3 = 7 cleared rows.
    SavedArea saved = save_area(r, c, E + 5, W + 4);
    clear_chars(r, c, E + 3, W + 3);
    draw_box(r, c, E + 3, W, menu_attr);
    std::string separator = "╟"_cp;
    separator.append(static_cast<std::size_t>(W), "─"_cp[0]);
    separator += "╢"_cp;
    put_text(separator.c_str(), r + 2, c, menu_attr);
    put_text(title, r + 1, c + 2 + (W - static_cast<int>(std::strlen(title))) / 2, menu_attr);
    for (int k = 0; k < E; ++k) put_text(list[k], r + 3 + k, c + 1, menu_attr);

    // A stored choice beyond the list (a damaged file) opens on the first entry
    // and is what Esc keeps, so the caller always gets a valid index.
    const int entry = current >= 0 && current < E ? current : 0;
    int s = entry;
    // Captures s by reference, so a call after s has changed paints the new row and shows the help
    // of the new entry.
    auto highlight = [&] {
        paint_attr(r + 3 + s, c + 1, 1, W, reverse_attr(menu_attr));
        if (help) status_line(help[s]);
    };
    highlight();
    for (;;) {
        std::uint8_t k = scan_of(read_key_in(KeyPlace::ModelList, title));
        int to = k == scan::Up ? s - 1 : k == scan::Down ? s + 1 : s;
        to = std::clamp(to, 0, E - 1); // no wrap at either end
        if (to != s) {
            paint_attr(r + 3 + s, c + 1, 1, W, menu_attr);
            s = to;
            highlight();
        }
        switch (k) {
        case scan::Enter:
            restore_area(std::move(saved));
            return s;
        case scan::Esc:
            restore_area(std::move(saved));
            return entry;
        case scan::F9:
            quit_program();
        default:
            break;
        }
    }
}
