/*
 * Draws the entry screen from a fixed character frame and the field records in FC_EDITBASE.
 * Characters and colours are handled separately: the frame and the unit texts write characters
 * only, so colours painted earlier survive them. redraw_entry_screen builds everything from the
 * current state, while the smaller routines update one field, label or the duct Width after a
 * change. The colour of a field follows its enabled flag and, when it is disabled, the goal in
 * c_env.
 */
#include "entry/entry_layout.h"

#include <algorithm>
#include <cstring>

#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "platform/cp437.h"
#include "platform/platform.h"
#include "screen/screen.h"

using namespace cp437::literals;

// Entry i belongs on row 2 + i. The _cp literals hold one CP437 byte per character, which
// draw_frame relies on when it uses the byte index as the screen column.
const char* const entry_frame_lines[kFrameLines] = {
    "╔══════════════════════════════════════════════════════════════════════════════╗"_cp,
    "║ Model                            Pipe Size      in   ID            in        ║"_cp,
    "║                                  Schedule            Wall          in        ║"_cp,
    "║                                                      Width         in        ║"_cp,
    "╠══════════════════════════════════════════════════════════════════════════════╣"_cp,
    "║ Fluid Type                     Calculate                                     ║"_cp,
    "║ Fluid Name                                                                   ║"_cp,
    "╠═══════════════════╤══════════╤══════════╤══════════╤═════════════════════════╣"_cp,
    "║ Flow Conditions:  │  Maximum │  Nominal │  Minimum │ Units                   ║"_cp,
    "║   Flow Rate       │          │          │          │                         ║"_cp,
    "║   Pressure        │          │          │          │                         ║"_cp,
    "║   Temperature     │          │          │          │                         ║"_cp,
    "║   DP (Head)       │          │          │          │                         ║"_cp,
    "╠═══════════════════╪══════════╪══════════╪══════════╪══════════╤══════════════╣"_cp,
    "║ Fluid Properties: │  Maximum │  Nominal │  Minimum │   Base   │    Units     ║"_cp,
    "║   Density         │          │          │          │          │              ║"_cp,
    "║   Compressibility │          │          │          │          │              ║"_cp,
    "╟───────────────────┴──────────┴──────────┴──────────┴──────────┴──────────────╢"_cp,
    "║   Cp/Cv (Ratio of specific heats)                                            ║"_cp,
    "╠══════════════════════════════════════════════════════════════════════════════╣"_cp,
    "║                                                                              ║"_cp,
    "║                                                                              ║"_cp,
    "╚══════════════════════════════════════════════════════════════════════════════╝"_cp,
};

namespace {

constexpr int kSpanRow = 3, kSpanCol = 73; // beside the ID: its column + 11

bool duct_schedule() {
    // The list position of the duct schedule depends on the pipe units, 3 with Metric and 4
    // otherwise, so sel can only be judged together with pipe_units.
    const ScreenField& s = FC_EDITBASE[fc::Schedule];
    return s.sel == (pipe_units == 1 ? 3 : 4);
}

// The fields the goal makes results are shown as calculated, not dimmed.
bool goal_result(int n) {
    // Goal 1 makes the three flows results, any other value the three DPs; each group lies in
    // consecutive fields.
    int first = c_env[2] == 1 ? fc::Flow : fc::DP;
    return n >= first && n < first + 3;
}

} // namespace

// 0x70 keeps the background bits of main_attr and 0x08 becomes the foreground: 0x1F gives 0x18.
// Bit 7 is dropped.
std::uint8_t dimmed_attr() { return static_cast<std::uint8_t>((main_attr & 0x70) | 0x08); }

void draw_frame(const char* const lines[kFrameLines]) {
    for (int i = 0; i < kFrameLines; ++i) {
        const char* line = lines[i];
        // Ends at the last screen column or at the end of the line, so a shorter line leaves the
        // rest of its row as it was.
        for (int c = 1; c <= platform::kCols && line[c - 1]; ++c)
            platform::cell(2 + i, c).ch = static_cast<std::uint8_t>(line[c - 1]);
    }
}

void draw_pipe_unit_texts() {
    // Characters only: the Width unit keeps the dimming of its label area.
    const char* unit = pipe_units == 1 ? "mm" : "in";
    // Row and column of the units after Pipe Size, ID, Wall and Width. They must match the places
    // of "in" in entry_frame_lines, or the old unit stays visible.
    constexpr int at[4][2] = {{3, 51}, {3, 70}, {4, 70}, {5, 70}};
    for (const auto& [row, col] : at)
        for (int i = 0; i < 2; ++i)
            platform::cell(row, col + i).ch = static_cast<std::uint8_t>(unit[i]);
}

void draw_entry_field(int n, std::uint8_t attr) {
    const ScreenField& f = FC_EDITBASE[n];
    // A text longer than its field is cut at the field's edge, never over the frame.
    char shown[sizeof f.data] = {};
    // At most sizeof shown - 1 characters are copied, so the zero fill above always leaves a
    // terminator for put_text.
    std::size_t room = f.width < sizeof shown ? f.width : sizeof shown - 1;
    // strnlen keeps the read inside data even when the text fills it without a terminator.
    std::memcpy(shown, f.data, std::min(strnlen(f.data, sizeof f.data), room));
    clear_chars(f.row, f.col, 1, f.width);
    paint_attr(f.row, f.col, 1, f.width, attr);
    put_text(shown, f.row, f.col, attr);
}

void paint_entry_label(int n, std::uint8_t attr) {
    const ScreenField& f = FC_EDITBASE[n];
    paint_attr(f.label_row, f.label_col, 1, f.label_width, attr);
}

// The enabled flag changes together with the colours, because fluid_flow_screen uses it to decide
// whether the cursor stops at Width or passes over it.
void refresh_duct() {
    ScreenField& width = FC_EDITBASE[fc::Width];
    if (duct_schedule()) {
        width.enabled = 1;
        paint_entry_label(fc::Width, main_attr);
        draw_entry_field(fc::Width, input_attr);
        put_text("(Span)", kSpanRow, kSpanCol, main_attr);
    } else {
        width.enabled = 0;
        paint_entry_label(fc::Width, dimmed_attr());
        draw_entry_field(fc::Width, dimmed_attr());
        // Six blanks, as many as "(Span)" has characters, so nothing of it remains.
        put_text("      ", kSpanRow, kSpanCol, main_attr);
    }
}

// The order matters: compute_env comes before the field loop because goal_result reads c_env, and
// the frame comes before units and fields because its blanks would overwrite them.
void redraw_entry_screen() {
    compute_env();
    paint_attr(2, 1, 23, 80, main_attr);
    draw_frame(entry_frame_lines);
    if (pipe_units == 1) draw_pipe_unit_texts();
    for (int n = 0; n < kFcFields; ++n) {
        std::uint8_t attr = FC_EDITBASE[n].enabled ? input_attr
                            : goal_result(n)       ? calc_attr
                                                   : dimmed_attr();
        draw_entry_field(n, attr);
    }
    // Comes after the loop, which drew Width by its old enabled flag; this sets the flag from the
    // schedule and draws the field again.
    refresh_duct();
    // The paint over rows 2 to 24 gave the labels main_attr, so only those of disabled fields need
    // another colour.
    if (!FC_EDITBASE[fc::CpCv].enabled) paint_entry_label(fc::CpCv, dimmed_attr());
    if (!FC_EDITBASE[fc::Compress].enabled) paint_entry_label(fc::Compress, dimmed_attr());
}
