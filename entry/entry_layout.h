#pragma once
// The fixed layout of the Fluid & Flow screen and the routines that draw it.

#include <cstdint>

#include "model/edit_field.h"

inline constexpr int kFrameLines = 23; // rows 2 to 24
extern const char* const entry_frame_lines[kFrameLines];

// main_attr with a dark grey foreground: fields and labels that do not apply.
std::uint8_t dimmed_attr();

// Writes the lines to rows 2 to 24, characters only.
void draw_frame(const char* const lines[kFrameLines]);
// Paints rows 2 to 24, draws the frame and every field in its current state.
void redraw_entry_screen();
// "in", or "mm" with Metric pipe units, beside the pipe dimensions (characters only).
void draw_pipe_unit_texts();
// Blanks field n of FC_EDITBASE, paints its width in attr and writes its text.
void draw_entry_field(int n, std::uint8_t attr);
// Paints the label area of field n.
void paint_entry_label(int n, std::uint8_t attr);
// Width and "(Span)" follow whether the schedule is "DUCT".
void refresh_duct();
