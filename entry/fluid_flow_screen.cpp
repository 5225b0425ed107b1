#include "entry/fluid_flow_screen.h"

#include <cstring>

#include "calc/numfield.h"
#include "entry/debug_dump.h"
#include "entry/entry_layout.h"
#include "entry/field_help.h"
#include "entry/form_dialog.h"
#include "entry/model_config.h"
#include "entry/pipe_lookup.h"
#include "entry/rearrange.h"
#include "entry/steam_fill.h"
#include "model/app_state.h"
#include "model/edit_field.h"
#include "model/fc_editbase.h"
#include "screen/key_help.h"
#include "screen/line_edit.h"
#include "screen/popups.h"
#include "screen/program_end.h"
#include "screen/screen.h"

namespace {

constexpr const char* kNotInList = "Not a valid entry.  Select from Menu...";

// The canonical model number replaces what was typed, on the screen too, so no
// tail of a longer typed text is left beside it.
void put_model_text(const char* text) {
    std::strncpy(FC_EDITBASE[fc::Model].data, text, sizeof FC_EDITBASE[fc::Model].data - 1);
    draw_entry_field(fc::Model, input_attr);
}

// The pick check of a field that was left with key k; k becomes F2 when the
// text is not in the list.
std::uint16_t check_pick(int n, std::uint16_t k) {
    ScreenField& f = FC_EDITBASE[n];
    if (n == fc::Model) {
        put_model_text(model_config(f.data).c_str());
    } else if (n != fc::FluidName) {
        int i = pick_index_nocase(f.data, f.menuptr);
        if (i >= 0) {
            std::strcpy(f.data, f.menuptr[i]);
            draw_entry_field(n, input_attr);
            f.sel = static_cast<std::uint8_t>(i);
        } else {
            status_line(kNotInList);
            k = scan::F2;
        }
    }
    return k;
}

// Set when a pass leaves a message the user has to read: the message line is
// then cleared after the next key instead of at once.
bool g_keep_message = false;

} // namespace

void entry_rearrange(int n) {
    std::uint8_t fluid = p_env[0], q = p_env[1], goal = p_env[2], dens = p_env[3];
    compute_env();
    switch (n) {
    case fc::FluidType:
        if (c_env[0] != fluid) {
            refresh_fluid();
            refresh_quantity();
            refresh_goal();
            refresh_density();
        }
        break;
    case fc::Calculate:
        if (c_env[2] != goal) refresh_goal();
        if (c_env[1] != q) {
            refresh_quantity();
            refresh_density();
        }
        break;
    case fc::DensityUnit:
        if (c_env[3] != dens) refresh_density();
        break;
    case fc::Schedule:
        refresh_duct();
        if (!pipe_lookup(FC_EDITBASE[fc::PipeSize].data, FC_EDITBASE[fc::Schedule].data)) {
            status_line(kEnterExactIdAndWall);
            g_keep_message = true;
        }
        draw_entry_field(fc::ID, input_attr);
        draw_entry_field(fc::Wall, input_attr);
        break;
    default:
        break;
    }
}

namespace {

void open_pick(int n) {
    ScreenField& f = FC_EDITBASE[n];
    if (!f.menuptr) return;
    if (n == fc::Model) {
        // Blanked on the screen too, so the codes chosen so far are not read as the old number.
        f.data[0] = '\0';
        draw_entry_field(fc::Model, input_attr);
        put_model_text(model_config(f.data).c_str());
        return;
    }
    int chosen = pick_list(f.row + 1, f.col, f.menuptr, f.helpptr, f.sel, menu_attr);
    if (chosen >= 0) {
        std::strcpy(f.data, f.menuptr[chosen]);
        draw_entry_field(n, input_attr);
    }
}

// Edits field n and checks, rearranges or formats what was left; the key that ended it.
std::uint16_t edit_field(int n) {
    ScreenField& f = FC_EDITBASE[n];
    std::uint16_t k = line_edit(f.data, f.width, f.row, f.col, [n] {
        show_key_help(KeyPlace::EntryScreen, "", entry_field_help(n));
    });
    if (!f.menuptr) {
        // The range message is read after the key that left the field, like the look-up's.
        if (!format_value(static_cast<float>(field_value(f.data)), f.data, f.width)) {
            status_line(kRangeMessage);
            g_keep_message = true;
        }
        draw_entry_field(n, input_attr);
    } else if (k != scan::F2) {
        k = check_pick(n, k);
        if (k != scan::F2) entry_rearrange(n);
    }
    return k;
}

// A disabled field acts on the previous key again, so the cursor passes it in
// the direction it was moving; only a moving key can have brought it there.
std::uint16_t pass_over(std::uint16_t k) {
    return k == kEditEnter || k == scan::Down || k == scan::Up ? k : scan::Down;
}

bool first_of_a_column(int n) {
    return n == fc::Flow || n == fc::Pres || n == fc::Temp || n == fc::DP || n == fc::Density ||
           n == fc::Compress;
}

} // namespace

void fluid_flow_screen() {
    redraw_entry_screen();
    int n = 0;
    std::uint16_t k = 0;
    for (;;) {
        ScreenField& f = FC_EDITBASE[n];
        g_keep_message = false;
        k = f.enabled ? edit_field(n) : pass_over(k);
        switch (k) {
        case kEditEsc:
            paint_attr(f.row, f.col, 1, f.width, input_attr);
            return;
        case kEditEnter:
        case scan::Down:
            n = n == 36 ? 0 : n + 1;
            break;
        case scan::Up:
            n = n == 0 ? 36 : n - 1;
            break;
        case scan::F2:
            open_pick(n);
            break;
        case scan::F3:
            if (!first_of_a_column(n)) continue; // a key that does nothing here
            for (int i = 1; i <= 2; ++i) {
                std::strcpy(FC_EDITBASE[n + i].data, f.data);
                draw_entry_field(n + i, input_attr);
            }
            break;
        case scan::F4:
            if (n < fc::Density || n > fc::Density + 2) continue;
            steam_fill_density(n - fc::Density);
            break;
        case scan::F9:
            quit_program();
        case scan::F10:
            debug_dump();
            break;
        default:
            continue; // edit the same field again, message line kept
        }
        if (!g_keep_message) status_line(" ");
    }
}
