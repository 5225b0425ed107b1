/*
 * Finds the inside diameter and wall of a pipe by choosing a table from the schedule text and
 * searching it for the nominal size. A hit is formatted into the ID and wall fields of FC_EDITBASE
 * and gives 1; on 0 both fields are left as they were.
 */
#include "entry/pipe_lookup.h"

#include <array>
#include <cstring>
#include <span>

#include "calc/numfield.h"
#include "model/app_state.h"
#include "model/fc_editbase.h"
#include "screen/popups.h"

namespace {

struct PipeRow {
    float nominal; // in
    float id;      // in
    float wall;    // in
};

// Standard wall: "SCH STD", and "SCH 40" below 12 in.
constexpr std::array<PipeRow, 23> kStandardWall = {{
    {2, 2.067f, 0.154f},   {2.5f, 2.469f, 0.203f}, {3, 3.068f, 0.216f},  {3.5f, 3.548f, 0.226f},
    {4, 4.026f, 0.237f},   {5, 5.047f, 0.258f},    {6, 6.065f, 0.28f},   {8, 7.981f, 0.322f},
    {10, 10.02f, 0.365f},  {12, 12, 0.375f},       {14, 13.25f, 0.375f}, {16, 15.25f, 0.375f},
    {18, 17.25f, 0.375f},  {20, 19.25f, 0.375f},   {22, 21.25f, 0.375f}, {24, 23.25f, 0.375f},
    {26, 25.25f, 0.375f},  {28, 27.25f, 0.375f},   {30, 29.25f, 0.375f}, {32, 31.25f, 0.375f},
    {34, 33.25f, 0.375f},  {36, 35.25f, 0.375f},   {42, 41.25f, 0.375f},
}};

// Schedule 40 from 12 in.
constexpr std::array<PipeRow, 6> kSchedule40 = {{
    {12, 11.938f, 0.406f}, {14, 13.124f, 0.438f}, {16, 15, 0.5f},
    {18, 16.876f, 0.562f}, {20, 18.814f, 0.593f}, {24, 22.626f, 0.687f},
}};

constexpr std::array<PipeRow, 16> kSchedule80 = {{
    {2, 1.939f, 0.218f},   {2.5f, 2.323f, 0.276f}, {3, 2.9f, 0.3f},       {3.5f, 3.364f, 0.318f},
    {4, 3.826f, 0.337f},   {5, 4.813f, 0.375f},    {6, 5.761f, 0.432f},   {8, 7.625f, 0.5f},
    {10, 9.564f, 0.593f},  {12, 11.376f, 0.687f},  {14, 12.5f, 0.75f},    {16, 14.314f, 0.843f},
    {18, 16.126f, 0.937f}, {20, 17.938f, 1.031f},  {22, 19.75f, 1.125f},  {24, 21.564f, 1.218f},
}};

bool is(const char* text, const char* name) { return std::strcmp(text, name) == 0; }

} // namespace

int pipe_lookup(const char* size_text, const char* schedule) {
    // These two schedules have no table, so the dimensions have to be typed.
    if (is(schedule, "EXACT") || is(schedule, "DUCT")) return 0;
    auto size = static_cast<float>(field_value(size_text));

    // With pipe_units 1 nothing is looked up: DIN and JIS give a message, and other schedules
    // return 0 silently.
    if (pipe_units == 1) {
        if (is(schedule, "DIN"))
            message_box(" DIN look-up table not implemented, Enter exact ID. ", kMsgOkOnly);
        else if (is(schedule, "JIS"))
            message_box(" JIS look-up table not implemented, Enter exact ID. ", kMsgOkOnly);
        return 0;
    }

    // Schedule 80 is the fallback for a schedule text not named below. "SCH 40" changes table at
    // 12 in: size 10 takes 10.02 from the standard wall, while size 12 takes 11.938 from
    // kSchedule40.
    std::span<const PipeRow> table = kSchedule80;
    if (is(schedule, "SCH STD") || (is(schedule, "SCH 40") && size < 12)) table = kStandardWall;
    else if (is(schedule, "SCH 40")) table = kSchedule40;

    for (const PipeRow& row : table) {
        // Exact comparison of floats works here because the nominal sizes are whole or half
        // inches, which a float holds exactly. A size without a row, such as 22 in "SCH 40", ends
        // in 0.
        if (row.nominal != size) continue;
        format_value(row.id, FC_EDITBASE[fc::ID].data, 6);
        format_value(row.wall, FC_EDITBASE[fc::Wall].data, 6);
        return 1;
    }
    return 0;
}
