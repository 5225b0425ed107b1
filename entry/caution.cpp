/*
 * Holds three advice texts and shows one of them in a centred box over the current screen.
 * caution_box measures the text, saves the area beneath, draws the box and its button, waits for a
 * key and puts the saved area back.
 */
#include "entry/caution.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/cp437.h"
#include "screen/key_help.h"
#include "screen/save_area.h"
#include "screen/screen.h"

using namespace cp437::literals;

const char* const liquid_std_flow_caution[] = {
    "Caution: Standard Volumetric Flow Rate for liquids is seldom used.",
    "Actual Volumetric Flow Rate is used almost exclusively.  Unless you",
    "are sure that Stanard Volumetric Flow is required, and you have been",
    "given the proper flowing conditions (including base properties of the",
    "flowing fluid and standard conditions), you should use Actual Volumetric",
    "Flow Rate for liquids.",
    nullptr,
};

const char* const gas_sg_flow_caution[] = {
    "Caution: specific gravity at flow (S.G. @flow) is seldom used for the",
    "density of a gas in flow calculations.  You must know the density of",
    "the flowing fluid and reference fluid (air) for all flowing conditions.",
    " ",
    "Ideal specific gravity (S.G. ideal) is almost exclusively used in flow",
    "calculations for gases.",
    nullptr,
};

const char* const gas_sg_real_caution[] = {
    "Caution: real specific gravity (S.G. real) is seldom used for the",
    "density of a gas in flow calculations.  You must know the compressability",
    "of the flowing fluid and reference fluid (air).",
    " ",
    "Ideal specific gravity (S.G. ideal) is almost exclusively used in flow",
    "calculations for gases.",
    nullptr,
};

void caution_box(const char* const lines[]) {
    constexpr int kButtonCol = 37;
    // The nullptr entry alone ends the count, so a text without it would be read past its end. A
    // line of one space counts as a row and makes a paragraph gap.
    int L = 0, longest = 0;
    for (; lines[L]; ++L) longest = std::max(longest, static_cast<int>(std::strlen(lines[L])));
    int w = longest + 2;
    // Centred on row 12 and column 40: six lines with a longest of 72 give w = 74, top = 12 - 5 =
    // 7 and left = 40 - 37 = 3.
    int top = 12 - (L + 5) / 2;
    int left = 40 - w / 2;
    // Saved before the first write, and two rows and two columns larger than the cleared area; it
    // has to cover everything drawn below.
    SavedArea saved = save_area(top, left, L + 7, w + 3);
    clear_chars(top, left, L + 5, w + 1);
    draw_box(top, left, L + 5, w, menu_attr);
    for (int j = 0; j < L; ++j) put_text(lines[j], top + 1 + j, left + 2, menu_attr);
    int button = top + L + 2;
    put_text("┌──────┐"_cp, button, kButtonCol, menu_attr);
    put_text("│  OK  │"_cp, button + 1, kButtonCol, menu_attr);
    put_text("└──────┘"_cp, button + 2, kButtonCol, menu_attr);
    paint_attr(button, kButtonCol, 3, 8, reverse_attr(menu_attr));
    read_key_in(KeyPlace::MessageOk);
    restore_area(std::move(saved));
}
