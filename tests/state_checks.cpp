/*
 * Reads the global edit tables, the calculation block and the screen cells, and describes the
 * first fault found. Each helper returns an empty string when its part holds, and
 * program_state_fault stops at the first that does not.
 */
#include "tests/state_checks.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

#include "calc/calc_block.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/platform.h"

namespace {

std::string screen_fault() {
    for (int r = 1; r <= platform::kRows; ++r)
        for (int c = 1; c <= platform::kCols; ++c) {
            std::uint8_t ch = platform::cell(r, c).ch;
            // The byte is unsigned, so codes from 0x80 up, such as box characters, pass. A 0x1B at
            // row 3, column 5 gives "byte 1B on the screen at row 3 column 5".
            if (ch < 0x20 && ch != 0 && ch != 0x09 && ch != 0x18 && ch != 0x19) {
                char buf[80];
                std::snprintf(buf, sizeof buf, "byte %02X on the screen at row %d column %d", ch,
                              r, c);
                return buf;
            }
        }
    return "";
}

template <typename Field> std::string text_fault(const Field& f, const char* table, int index) {
    // strnlen stops at the buffer's size, so an unended text is not read past its end. In a
    // 10-byte buffer 9 characters pass, while 10 without a zero return 10 and fail. This needs
    // data to be an array, since sizeof a pointer would give the wrong limit.
    if (strnlen(f.data, sizeof f.data) < sizeof f.data) return "";
    return std::string(table) + " field " + std::to_string(index) + " has no end inside its buffer";
}

std::string fields_fault() {
    for (int n = 0; n < kFcFields; ++n)
        if (auto fault = text_fault(FC_EDITBASE[n], "FC_EDITBASE", n); !fault.empty())
            return fault;
    struct Table {
        const char* name;
        std::span<const EditField> fields;
    };
    // A dialog table is checked only if it is listed here; its length comes from the span.
    const Table tables[] = {
        {"base_cond_table", base_cond_table},         {"units_table", units_table},
        {"menu_defaults_table", menu_defaults_table}, {"default_units_table", default_units_table},
        {"rep_info_table", rep_info_table},           {"supp_info_table", supp_info_table},
        {"monitor_table", monitor_table},             {"printer_table", printer_table},
        {"tp_override_table", tp_override_table},     {"dim_override_table", dim_override_table},
        {"k_override_table", k_override_table},
    };
    for (const Table& t : tables)
        for (std::size_t i = 0; i < t.fields.size(); ++i)
            if (auto fault = text_fault(t.fields[i], t.name, static_cast<int>(i)); !fault.empty())
                return fault;
    return "";
}

std::string calc_block_fault() {
    const CalcBlock& b = calc_block;
    std::vector<std::pair<const char*, float>> values;
    auto add = [&](const char* name, std::span<const float> v) {
        for (float x : v) values.push_back({name, x});
    };
    add("Q", b.Q), add("hw", b.hw), add("Pfa", b.Pfa), add("Tfa", b.Tfa), add("Zf", b.Zf);
    add("rho", b.rho), add("C", b.C), add("Yv", b.Yv);
    // The first entry spells out std::pair because the list's type is deduced from it; the braced
    // entries after it convert to that type.
    for (auto [name, x] :
         {std::pair{"gamma", b.gamma}, {"D", b.D}, {"Deq", b.Deq}, {"t", b.t}, {"Tba", b.Tba},
          {"Pba", b.Pba}, {"rhob", b.rhob}, {"Zb", b.Zb}, {"Zbair", b.Zbair}, {"Pa", b.Pa},
          {"Nq", b.Nq}, {"Nhw", b.Nhw}, {"NP", b.NP}, {"NPa", b.NPa}, {"NPb", b.NPb},
          {"Nrho", b.Nrho}, {"ND", b.ND}, {"NT", b.NT}, {"NTb", b.NTb}, {"b", b.b}, {"K", b.K},
          {"N", b.N}})
        values.push_back({name, x});
    // The span refers to a temporary list that is gone after this statement, which works because
    // add copies each value. Members are named by hand, so a new float needs adding here.
    for (const rating_rec& r : b.ratings)
        add("ratings", std::initializer_list<float>{r.user_temp, r.user_pres, r.max_temp_user,
                                                    r.max_pres_user, r.ult_temp, r.ult_pres_temp,
                                                    r.ult_pres, r.ult_temp_pres});
    for (const struct_rec& s : b.struct_recs)
        add("struct_recs",
            std::initializer_list<float>{s.l, s.x, s.y, s.Vmax, s.Vr, s.Qmax, s.Qr, s.hmax,
                                         s.hwr, s.sigma_max, s.sigma_r, s.Cl, s.Clr, s.fn});
    // Values are tested in the order added, so a bad Q is named before a bad rho; for arrays the
    // message gives no index.
    for (auto [name, x] : values)
        if (!std::isfinite(x))
            return std::string("calculation block value ") + name + " is " + std::to_string(x);
    return "";
}

} // namespace

std::string program_state_fault(bool typed) {
    // With typed false this returns the field result either way, empty included, and the other two
    // checks are skipped.
    if (auto fault = fields_fault(); !fault.empty() || !typed) return fault;
    if (auto fault = calc_block_fault(); !fault.empty()) return fault;
    return screen_fault();
}
