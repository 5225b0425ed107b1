#pragma once
// Dialog-table fields as the three files store them, and the bounds a read
// puts on what it took from a file.

#include <cstddef>
#include <cstring>

#include "model/edit_field.h"
#include "model/pick_lists.h"
#include "store/byte_io.h"

inline constexpr std::size_t kDialogText = 32; // a dialog field's text in a file

// A text read from a file is cut to the width it is shown in, so that no file
// can put a text over a frame; every text the program keeps fits its field.
inline void cut_to_width(char* text, std::size_t size, std::size_t width) {
    if (width < size) std::memset(text + width, 0, size - width);
}

inline void write_text(ByteWriter& w, const EditField& f) { w.text(f.data, kDialogText); }
inline void read_text(ByteReader& r, EditField& f) {
    if (r.text(f.data, sizeof f.data, kDialogText)) cut_to_width(f.data, sizeof f.data, f.width);
}

// Fields first..last: text, then with_sel a selection byte after each.
template <std::size_t N>
void write_fields(ByteWriter& w, const EditField (&t)[N], int first, int last, bool with_sel) {
    for (int n = first; n <= last; ++n) {
        write_text(w, t[n]);
        if (with_sel) w.u8(t[n].sel);
    }
}

template <std::size_t N>
void read_fields(ByteReader& r, EditField (&t)[N], int first, int last, bool with_sel) {
    for (int n = first; n <= last; ++n) {
        read_text(r, t[n]);
        if (with_sel) r.u8(t[n].sel);
    }
}

// Fields of a previous version: text, 4 bytes not used (a list), sel, 4
// bytes not used (a factor array).
template <std::size_t N>
void read_previous_fields(ByteReader& r, EditField (&t)[N], int first, int last) {
    for (int n = first; n <= last; ++n) {
        read_text(r, t[n]);
        r.skip(4);
        r.u8(t[n].sel);
        r.skip(4);
    }
}

// A stored selection beyond its list takes the first entry.
inline void bound_sel(PickList list, std::uint8_t& sel) {
    if (list && sel >= list_count(list)) sel = 0;
}

template <std::size_t N>
void bound_sels(EditField (&t)[N]) {
    for (EditField& f : t) bound_sel(f.menuptr, f.sel);
}

// 0 US, 1 Metric: any other stored value is US.
inline std::uint8_t unit_system(std::uint8_t v) { return v == 1 ? 1 : 0; }
