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

unsigned clamp_unsigned(std::uintmax_t n) {
    return static_cast<unsigned>(std::min<std::uintmax_t>(n, UINT_MAX));
}

void globals_page() {
    const CalcBlock& cb = calc_block;
    teletype_printf("\nGLOBALS>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n");
    const std::pair<const char*, const float*> columns[] = {
        {"\nTfa %10.2f %10.2f %10.2f", cb.Tfa}, {"\nPfa %10.2f %10.2f %10.2f", cb.Pfa},
        {"\nZf %10.2f %10.2f %10.2f", cb.Zf},   {"\nYv %10.2f %10.2f %10.2f", cb.Yv},
        {"\nhw %10.2f %10.2f %10.2f", cb.hw},   {"\nrho %10.2f %10.2f %10.2f", cb.rho},
        {"\nQ %10.2f %10.2f %10.2f", cb.Q},     {"\nC %10.2f %10.2f %10.2f", cb.C},
    };
    for (const auto& [format, v] : columns)
        teletype_printf(format, double(v[0]), double(v[1]), double(v[2]));
    teletype_printf("\nK %10.2f  b  %10.2f  gamma %10.2f", double(cb.K), double(cb.b),
                    double(cb.gamma));
    teletype_printf("\nTba %10.2f  Pba %10.2f  rhob %10.2f", double(cb.Tba), double(cb.Pba),
                    double(cb.rhob));
    teletype_printf("\nZb %10.2f  Zbair %10.2f  Pa %10.2f", double(cb.Zb), double(cb.Zbair),
                    double(cb.Pa));
    teletype_printf("\nD %10.2f  t %10.2f", double(cb.D), double(cb.t));
    teletype_printf("\nNTb %10.2f  NPb %10.2f  NPa %10.2f", double(cb.NTb), double(cb.NPb),
                    double(cb.NPa));
    teletype_printf("\nNP %10.2f  NT %10.2f  ND %10.2f", double(cb.NP), double(cb.NT),
                    double(cb.ND));
    teletype_printf("\nNq %10.2f  Nhw %10.2f  N %10.2f", double(cb.Nq), double(cb.Nhw),
                    double(cb.N));
    teletype_printf("\nNrho %10.2f ", double(cb.Nrho));
}

void entry_field_lines(int from, int to) {
    for (int i = from; i <= to; ++i) {
        const ScreenField& f = FC_EDITBASE[i];
        teletype_printf("\n %7lu   %.20s   %d", dump_pointer_number(f.menuptr), f.data, f.sel);
    }
}

void base_page() {
    teletype_printf("\nBASE >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>\n");
    teletype_printf("\n data string    dc    menuptr    convptr");
    for (int i = 0; i <= kBaseCondFields; ++i) {
        const EditField& f = base_cond_table[i];
        teletype_printf("\n%-12.12s   %2d  %7lu   %7lu", f.data, f.col,
                        dump_pointer_number(f.menuptr), dump_pointer_number(f.convptr));
    }
    teletype_printf("\n Stack left = %u", dump_stack_left());
    teletype_printf("\n Data Segment Left = %u", dump_data_left());
}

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
    auto offset = reinterpret_cast<std::uintptr_t>(p) -
                  reinterpret_cast<std::uintptr_t>(__executable_start);
    return static_cast<unsigned long>(offset % 10'000'000);
}

unsigned dump_stack_left() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    std::size_t size = 0;
    int got = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (got != 0) return 0;
    // The frame itself, not a local: a sanitizer may keep locals elsewhere.
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    auto bottom = reinterpret_cast<std::uintptr_t>(low);
    return here > bottom ? clamp_unsigned(here - bottom) : 0;
}

unsigned dump_data_left() { return clamp_unsigned(mallinfo2().fordblks); }

void debug_dump() {
    SavedArea saved = save_area(1, 1, platform::kRows, platform::kCols);
    teletype_printf("  ");
    clear_page();
    globals_page();
    wait_key();

    clear_page();
    teletype_printf("\nFC_EDITBASE MENU PTR DS AND SEL>>>>>>>>>>>>>>>\n");
    entry_field_lines(0, 19);
    wait_key();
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
