/*
 * Builds the splash screen in four steps, each followed by a pause, seven seconds in all: the
 * logo, the maker's address, the representative and the version box. startup calls it after
 * reading the setup file, which is also written when the representative's details are edited.
 */
#include "shell/splash.h"

#include "model/dialog_tables.h"
#include "platform/cp437.h"
#include "screen/screen.h"

using namespace cp437::literals;

namespace {

// The maker's name in block letters, 43 columns a line.
const char* const kLogo[5] = {
    "██  ▄█▀  ▄█████▄  ██████▄  ██▄ ▄██  ▄█████▄"_cp,
    "██▄█▀    ██   ██  ██   ██  ██▀█▀██  ██   ██"_cp,
    "███▄     ██   ██  ██████▀  ██ ▀ ██  ██   ██"_cp,
    "██ ▀█▄   ██   ██  ██  ▀█▄  ██   ██  ██   ██"_cp,
    "██   ▀█  ▀█████▀  ██   ▀█  ██   ██  ▀█████▀"_cp,
};

constexpr std::uint8_t kMakerAttr = 0x03;
constexpr std::uint8_t kVersionAttr = 0x71;

} // namespace

void show_splash() {
    // 0x01 is blue on a colour screen, but a monochrome adapter shows it as underlined text, hence
    // plain 0x07 there.
    std::uint8_t logo_attr = colour_screen() ? 0x01 : 0x07;
    for (int i = 0; i < 5; ++i) put_text(kLogo[i], 2 + i, 3, logo_attr);
    put_text("▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄ "_cp,
             7, 3, logo_attr);
    wait_seconds(1);

    const char* rule = "─────────────────────────"_cp;
    put_text(maker_name_line, 13, 7, kMakerAttr);
    put_text(rule, 14, 7, kMakerAttr);
    put_text(maker_street_line, 15, 7, kMakerAttr);
    put_text(maker_town_line, 16, 7, kMakerAttr);
    put_text(maker_phone_line, 17, 7, kMakerAttr);
    put_text(maker_fax_line, 18, 7, kMakerAttr);
    wait_seconds(1);

    put_text("Kormo is represented by:", 13, 52, kMakerAttr);
    put_text(rule, 14, 52, kMakerAttr);
    // Table entries count from 1, so fields 1 to 4 land on rows 15 to 18, level with the maker's
    // lines on the left.
    for (int f = 1; f <= 4; ++f) put_text(rep_info_table[f].data, 14 + f, 52, kMakerAttr);
    wait_seconds(1);

    put_text("┌─────────────────────────────────────────────────────┐"_cp, 20, 14, kVersionAttr);
    put_text("│                    VERSION 4.11(p)                  │"_cp, 21, 14, kVersionAttr);
    put_text("└─────────────────────────────────────────────────────┘"_cp, 22, 14, kVersionAttr);
    wait_seconds(4);
}
