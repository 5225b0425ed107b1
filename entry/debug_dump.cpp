/*
 * Prints internal values as teletype text: the calculation block, the entry fields, the base
 * condition records with the free stack and heap, and the codes in c_env and p_env. debug_dump
 * saves the screen, runs the page functions in turn with a key press after each block of output,
 * and restores the screen at the end. The pages read the shared tables directly, while the dump_
 * functions reduce pointers and memory state to numbers that fit the columns.
 */
#include "entry/debug_dump.h"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "calc/calc_block.h"
#include "model/app_state.h"
#include "model/dialog_tables.h"
#include "model/fc_editbase.h"
#include "platform/platform.h"
#include "screen/save_area.h"
#include "screen/screen.h"

// Set by the linker at the first byte of the loaded program image.
extern "C" const char __executable_start[];

namespace {

using platform::teletype_printf;

void clear_page() {
    clear_screen();
    set_cursor_pos(2, 1);
}

void wait_key() { read_key(); }

// A count above UINT_MAX shows as UINT_MAX; a plain cast would wrap it to a small, misleading
// number.
unsigned clamp_unsigned(std::uintmax_t n) {
    return static_cast<unsigned>(std::min<std::uintmax_t>(n, UINT_MAX));
}

// One line of the first page: its format and up to three values (a format
// with fewer conversions leaves the rest unread).
struct GlobalsLine {
    // Its conversions must be floating-point ones, since globals_page passes all three values as
    // double.
    const char* format;
    float a, b, c;
};

void globals_page() {
    const CalcBlock& cb = calc_block;
    teletype_printf("\nGLOBALS>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n");
    const GlobalsLine lines[] = {
        {"\nTfa %10.2f %10.2f %10.2f", cb.Tfa[0], cb.Tfa[1], cb.Tfa[2]},
        {"\nPfa %10.2f %10.2f %10.2f", cb.Pfa[0], cb.Pfa[1], cb.Pfa[2]},
        {"\nZf %10.2f %10.2f %10.2f", cb.Zf[0], cb.Zf[1], cb.Zf[2]},
        {"\nYv %10.2f %10.2f %10.2f", cb.Yv[0], cb.Yv[1], cb.Yv[2]},
        {"\nhw %10.2f %10.2f %10.2f", cb.hw[0], cb.hw[1], cb.hw[2]},
        {"\nrho %10.2f %10.2f %10.2f", cb.rho[0], cb.rho[1], cb.rho[2]},
        {"\nQ %10.2f %10.2f %10.2f", cb.Q[0], cb.Q[1], cb.Q[2]},
        {"\nC %10.2f %10.2f %10.2f", cb.C[0], cb.C[1], cb.C[2]},
        {"\nK %10.2f  b  %10.2f  gamma %10.2f", cb.K, cb.b, cb.gamma},
        {"\nTba %10.2f  Pba %10.2f  rhob %10.2f", cb.Tba, cb.Pba, cb.rhob},
        {"\nZb %10.2f  Zbair %10.2f  Pa %10.2f", cb.Zb, cb.Zbair, cb.Pa},
        {"\nD %10.2f  t %10.2f", cb.D, cb.t, 0},
        {"\nNTb %10.2f  NPb %10.2f  NPa %10.2f", cb.NTb, cb.NPb, cb.NPa},
        {"\nNP %10.2f  NT %10.2f  ND %10.2f", cb.NP, cb.NT, cb.ND},
        {"\nNq %10.2f  Nhw %10.2f  N %10.2f", cb.Nq, cb.Nhw, cb.N},
        {"\nNrho %10.2f ", cb.Nrho, 0, 0},
    };
    for (const GlobalsLine& l : lines)
        teletype_printf(l.format, double(l.a), double(l.b), double(l.c));
}

// Prints both ends of the range, and at most 20 characters of each field's text.
void entry_field_lines(int from, int to) {
    for (int i = from; i <= to; ++i) {
        const ScreenField& f = FC_EDITBASE[i];
        teletype_printf("\n %7lu   %.20s   %d", dump_pointer_number(f.menuptr), f.data, f.sel);
    }
}

void base_page() {
    teletype_printf("\nBASE >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n");
    teletype_printf("\n data string    dc    menuptr    convptr");
    // Runs through index kBaseCondFields itself, so base_cond_table must hold at least
    // kBaseCondFields + 1 records.
    for (int i = 0; i <= kBaseCondFields; ++i) {
        const EditField& f = base_cond_table[i];
        teletype_printf("\n%-12.12s   %2d  %7lu   %7lu", f.data, f.col,
                        dump_pointer_number(f.menuptr), dump_pointer_number(f.convptr));
    }
    teletype_printf("\n Stack left = %u", dump_stack_left());
    teletype_printf("\n Data Segment Left = %u", dump_data_left());
}

// The columns follow the array order, 0 fluid, 1 quantity, 2 goal, 3 density, which is also how
// entry_rearrange reads p_env.
void env_page() {
    teletype_printf("\n       fluid      q      goal      dens");
    teletype_printf("\n c_env  %3d      %3d     %3d       %3d", c_env[0], c_env[1], c_env[2],
                    c_env[3]);
    teletype_printf("\n p_env  %3d      %3d     %3d       %3d", p_env[0], p_env[1], p_env[2],
                    p_env[3]);
}

} // namespace

unsigned long dump_pointer_number(const void* p) {
    if (!p) return 0;
    // Subtracting the image start makes the number of a pointer into the image independent of
    // where the program was loaded. The remainder keeps the last 7 digits: offset 12,345,678 shows
    // as 2345678, so offsets 10,000,000 apart look the same.
    auto offset = reinterpret_cast<std::uintptr_t>(p) -
                  reinterpret_cast<std::uintptr_t>(__executable_start);
    return static_cast<unsigned long>(offset % 10'000'000);
}

// Asks the thread library for the lowest address of the calling thread's stack and measures from
// the current frame down to it, as the stack grows towards lower addresses. A failed query also
// gives 0.
unsigned dump_stack_left() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    std::size_t size = 0;
    int got = pthread_attr_getstack(&attr, &low, &size);
    // Destroyed before the result is tested, so that the failure return releases the attributes
    // too.
    pthread_attr_destroy(&attr);
    if (got != 0) return 0;
    // The frame itself, not a local: a sanitizer may keep locals elsewhere.
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    auto bottom = reinterpret_cast<std::uintptr_t>(low);
    return here > bottom ? clamp_unsigned(here - bottom) : 0;
}

unsigned dump_data_left() { return clamp_unsigned(mallinfo2().fordblks); }

void debug_dump() {
    // Taken before any output, since the pages clear and overwrite the whole screen.
    SavedArea saved = save_area(1, 1, platform::kRows, platform::kCols);
    teletype_printf("  ");
    clear_page();
    globals_page();
    wait_key();

    clear_page();
    teletype_printf("\nFC_EDITBASE MENU PTR DS AND SEL>>>>>>>>>>>>>>>\n");
    entry_field_lines(0, 19);
    wait_key();
    // No clear_page before this part: it continues after the first twenty fields, once a key press
    // has given time to read them.
    entry_field_lines(20, kFcFields - 1);
    wait_key();

    clear_page();
    base_page();
    wait_key();

    clear_page();
    env_page();
    wait_key();

    clear_page();
    // Without a saved screen the dump has still run; the screen stays cleared.
    restore_area(std::move(saved));
}
