/*
 * Keeps the insert flag, 0 for INS and 1 for OVR, and redraws its label after each toggle.
 */
#include "screen/insert_mode.h"

#include "platform/cp437.h"
#include "screen/screen.h"

using namespace cp437::literals;

std::uint8_t insert_mode = 0;

void toggle_insert() {
    insert_mode = static_cast<std::uint8_t>(1 - insert_mode);
    draw_insert_indicator();
}

void draw_insert_indicator() {
    put_text(insert_mode == 0 ? "│INS│"_cp : "│OVR│"_cp, 25, 75, reverse_attr(menu_attr));
}
