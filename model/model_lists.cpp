/*
 * Constant lists of sensor, head, valve and flange codes from which a pick field takes its
 * entries. Each list ends with nullptr, which is how list_count and list_index find its end, so an
 * entry must go before it. A selection is stored as an index, which means something only together
 * with the list it was made from; inserting or reordering entries changes what a kept index stands
 * for. Codes are padded with blanks so that the bar stands in one column within a list.
 */
#include "model/model_lists.h"

#include "platform/cp437.h"

using namespace cp437::literals;

// Some entries are longer than a field can hold: the QH02 line has 37 characters and
// ScreenField::data has room for 35 and the terminator. Its text cannot be kept whole there, so a
// full comparison with the list entry would fail, while the code in front still identifies the
// model.
const char* const model_list[] = {
    "QA01  ▌ Regular Model"_cp,
    "QA02  ▌ Regular with double support"_cp,
    "QA03  ▌ Safety Spring Lock"_cp,
    "QH01  ▌ Hot Tap Screw Drive, Threaded"_cp,
    "QH02  ▌ Hot Tap Quick Jack, Permanent"_cp,
    "QH03  ▌ Hot Tap Quick Jack, Removable"_cp,
    "QH04  ▌ Hot Tap Screw Drive, Flanged"_cp,
    "QF01  ▌ Flanged Model"_cp,
    "QF02  ▌ Flanged with double support"_cp,
    nullptr,
};
// The ranges overlap, so a pipe size alone does not settle the choice: 24 inches fits both 10 and
// 15.
const char* const sensor_size_list[] = {
    "05 ▌ 2\" to 6\"(50 - 150 mm)"_cp,
    "10 ▌ 6\" to 42\"(150 - 1100 mm)"_cp,
    "15 ▌ 12\" to 72\"(300 - 1800 mm)"_cp,
    nullptr,
};
const char* const sensor_size_list_a[] = {
    "05 ▌ 2\" to 6\"(50 - 150 mm)"_cp,
    "10 ▌ 6\" to 42\"(150 - 1100 mm)"_cp,
    nullptr,
};
// Starts at 10, so indexes are shifted against the full list: code 10 is entry 0 here but entry 1
// in sensor_size_list and sensor_size_list_a.
const char* const sensor_size_list_b[] = {
    "10 ▌ 6\" to 42\"(150 - 1100 mm)"_cp,
    "15 ▌ 12\" to 72\"(300 - 1800 mm)"_cp,
    nullptr,
};
const char* const orientation_list[] = {
    "H ▌ Horizontal"_cp,
    "V ▌ Vertical"_cp,
    nullptr,
};
// Has no manifold heads, so the regular head is entry 2 here and entry 4 in the other two head
// lists. Entry 2 in those is a manifold head.
const char* const head_list_1[] = {
    "T1  ▌ Intergral Valve Head"_cp,
    "T1L ▌ Intergral Valve Head with locking handles"_cp,
    "R1  ▌ Regular Head"_cp,
    nullptr,
};
const char* const head_list_2[] = {
    "T2  ▌ Intergral Valve Head"_cp,
    "T2L ▌ Intergral Valve Head with locking handles"_cp,
    "M2  ▌ Intergral Manifold Head"_cp,
    "M2L ▌ Intergral Manifold Head with locking handles"_cp,
    "R2  ▌ Regular Head"_cp,
    nullptr,
};
// Matches head_list_2 entry for entry apart from the digit in the code, so an index names the same
// kind of head in both.
const char* const head_list_3[] = {
    "T3  ▌ Intergral Valve Head"_cp,
    "T3L ▌ Intergral Valve Head with locking handles"_cp,
    "M3  ▌ Intergral Manifold Head"_cp,
    "M3L ▌ Intergral Manifold Head with locking handles"_cp,
    "R3  ▌ Regular Head"_cp,
    nullptr,
};
// The three access valve lists run in the same order and differ only in the digit of the code.
// Entry 1 is a carbon steel ball valve in each: B3C, B5C and B8C. Keeping them in step lets an
// index carry over from one list to another.
const char* const access_valve_list_3[] = {
    "B3B ▌ Ball Valve, Brass"_cp,
    "B3C ▌ Ball Valve, Carbon Steel"_cp,
    "B3S ▌ Ball Valve, Stainless Steel"_cp,
    "G3C ▌ Gate Valve, Carbon Steel"_cp,
    "G3S ▌ Gate Valve, Stainless Steel"_cp,
    nullptr,
};
const char* const access_valve_list_5[] = {
    "B5B ▌ Ball Valve, Brass"_cp,
    "B5C ▌ Ball Valve, Carbon Steel"_cp,
    "B5S ▌ Ball Valve, Stainless Steel"_cp,
    "G5C ▌ Gate Valve, Carbon Steel"_cp,
    "G5S ▌ Gate Valve, Stainless Steel"_cp,
    nullptr,
};
const char* const access_valve_list_8[] = {
    "B8B ▌ Ball Valve, Brass"_cp,
    "B8C ▌ Ball Valve, Carbon Steel"_cp,
    "B8S ▌ Ball Valve, Stainless Steel"_cp,
    "G8C ▌ Gate Valve, Carbon Steel"_cp,
    "G8S ▌ Gate Valve, Stainless Steel"_cp,
    nullptr,
};
// The digits after F give the pressure class without its last zero: F15 is 150#, F60 is 600#. Ball
// valves stop at 300# and have a temperature limit in their text; only gate valves reach 600#. The
// lists for 5 and 8 follow the same order.
const char* const flanged_valve_list_3[] = {
    "B3CF15 ▌ Ball Valve, Carbon Steel 150# ANSI To 350°F"_cp,
    "B3SF15 ▌ Ball Valve, Stainless Steel 150# ANSI To 350°F"_cp,
    "B3CF30 ▌ Ball Valve, Carbon Steel 300# ANSI To 350°F"_cp,
    "B3SF30 ▌ Ball Valve, Stainless Steel 300# ANSI To 350°F"_cp,
    "G3CF15 ▌ Gate Valve, Carbon Steel 150# ANSI"_cp,
    "G3SF15 ▌ Gate Valve, Stainless Steel 150# ANSI"_cp,
    "G3CF30 ▌ Gate Valve, Carbon Steel 300# ANSI"_cp,
    "G3SF30 ▌ Gate Valve, Stainless Steel 300# ANSI"_cp,
    "G3CF60 ▌ Gate Valve, Carbon Steel 600# ANSI"_cp,
    "G3SF60 ▌ Gate Valve, Stainless Steel 600# ANSI"_cp,
    nullptr,
};
const char* const flanged_valve_list_5[] = {
    "B5CF15 ▌ Ball Valve, Carbon Steel 150# ANSI To 350°F"_cp,
    "B5SF15 ▌ Ball Valve, Stainless Steel 150# ANSI To 350°F"_cp,
    "B5CF30 ▌ Ball Valve, Carbon Steel 300# ANSI To 350°F"_cp,
    "B5SF30 ▌ Ball Valve, Stainless Steel 300# ANSI To 350°F"_cp,
    "G5CF15 ▌ Gate Valve, Carbon Steel 150# ANSI"_cp,
    "G5SF15 ▌ Gate Valve, Stainless Steel 150# ANSI"_cp,
    "G5CF30 ▌ Gate Valve, Carbon Steel 300# ANSI"_cp,
    "G5SF30 ▌ Gate Valve, Stainless Steel 300# ANSI"_cp,
    "G5CF60 ▌ Gate Valve, Carbon Steel 600# ANSI"_cp,
    "G5SF60 ▌ Gate Valve, Stainless Steel 600# ANSI"_cp,
    nullptr,
};
const char* const flanged_valve_list_8[] = {
    "B8CF15 ▌ Ball Valve, Carbon Steel 150# ANSI To 350°F"_cp,
    "B8SF15 ▌ Ball Valve, Stainless Steel 150# ANSI To 350°F"_cp,
    "B8CF30 ▌ Ball Valve, Carbon Steel 300# ANSI To 350°F"_cp,
    "B8SF30 ▌ Ball Valve, Stainless Steel 300# ANSI To 350°F"_cp,
    "G8CF15 ▌ Gate Valve, Carbon Steel 150# ANSI"_cp,
    "G8SF15 ▌ Gate Valve, Stainless Steel 150# ANSI"_cp,
    "G8CF30 ▌ Gate Valve, Carbon Steel 300# ANSI"_cp,
    "G8SF30 ▌ Gate Valve, Stainless Steel 300# ANSI"_cp,
    "G8CF60 ▌ Gate Valve, Carbon Steel 600# ANSI"_cp,
    "G8SF60 ▌ Gate Valve, Stainless Steel 600# ANSI"_cp,
    nullptr,
};
// Here the class comes before the material letter, unlike in the flanged valve codes: F415C is
// 150# carbon steel, F460S is 600# stainless steel. Carbon and stainless alternate, so an even
// index is carbon steel in all three flange lists.
const char* const flange_list_4[] = {
    "F415C ▌ Flange, Carbon Steel 150# ANSI"_cp,
    "F415S ▌ Flange, Stainless Steel 150# ANSI"_cp,
    "F430C ▌ Flange, Carbon Steel 300# ANSI"_cp,
    "F430S ▌ Flange, Stainless Steel 300# ANSI"_cp,
    "F460C ▌ Flange, Carbon Steel 600# ANSI"_cp,
    "F460S ▌ Flange, Stainless Steel 600# ANSI"_cp,
    nullptr,
};
const char* const flange_list_6[] = {
    "F615C ▌ Flange, Carbon Steel 150# ANSI"_cp,
    "F615S ▌ Flange, Stainless Steel 150# ANSI"_cp,
    "F630C ▌ Flange, Carbon Steel 300# ANSI"_cp,
    "F630S ▌ Flange, Stainless Steel 300# ANSI"_cp,
    "F660C ▌ Flange, Carbon Steel 600# ANSI"_cp,
    "F660S ▌ Flange, Stainless Steel 600# ANSI"_cp,
    nullptr,
};
const char* const flange_list_8[] = {
    "F815C ▌ Flange, Carbon Steel 150# ANSI"_cp,
    "F815S ▌ Flange, Stainless Steel 150# ANSI"_cp,
    "F830C ▌ Flange, Carbon Steel 300# ANSI"_cp,
    "F830S ▌ Flange, Stainless Steel 300# ANSI"_cp,
    "F860C ▌ Flange, Carbon Steel 600# ANSI"_cp,
    "F860S ▌ Flange, Stainless Steel 600# ANSI"_cp,
    nullptr,
};
