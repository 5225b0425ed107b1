#pragma once
// The pick lists and factor arrays that an application file refers to by
// index, with the values the two previous versions stored for each.

#include <array>
#include <cstdint>

#include "model/edit_field.h"

struct ListXlat {
    PickList list;
    std::uint32_t previous[2]; // stored by previous version 1 and 2
};

struct FactorXlat {
    const float* factors;
    std::uint32_t previous[2];
};

inline constexpr int kListXlatRows = 35;
inline constexpr int kFactorXlatRows = 12;
// What a file stores for a list or factor array that is in no row.
inline constexpr std::uint8_t kNoRow = 0xFF;

const std::array<ListXlat, kListXlatRows>& list_xlat_table();
const std::array<FactorXlat, kFactorXlatRows>& factor_xlat_table();

// The row of the list or factor array, or kNoRow.
std::uint8_t list_row(PickList list);
std::uint8_t factor_row(const float* factors);
// The list or factor array of a stored row; null outside the table.
PickList list_of_row(int row);
const float* factors_of_row(int row);
// The current list or factor array of a previous version's value (version 1 or 2); null
// when no row holds it.
PickList list_of_previous(int version, std::uint32_t value);
const float* factors_of_previous(int version, std::uint32_t value);

// The factor array that goes with a flow or density unit list (the standard
// gas flows use the actual gas flow factors); null for any other list.
const float* factors_of_unit_list(PickList list);
