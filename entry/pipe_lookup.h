#pragma once
// Inside diameter and wall of a US pipe from its nominal size and schedule.

// Writes ID and wall into fields 3 and 4 of the entry screen; returns 1 when it
// did, 0 when the user must enter them (the caller says so on the message line).
int pipe_lookup(const char* size_text, const char* schedule_text);

inline constexpr const char* kEnterExactIdAndWall = "Enter exact ID and wall...";
