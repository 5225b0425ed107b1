#pragma once
// The message box, the message line and the pick list.

#include <cstdint>

#include "screen/key_help.h"

inline constexpr int kMsgCancelFirst = 0; // OK and CANCEL, CANCEL selected
inline constexpr int kMsgOkFirst = 1;     // OK and CANCEL, OK selected
inline constexpr int kMsgOkOnly = 2;

// 1 for OK, 0 for CANCEL or Esc; OK-only returns 1 after any key.
int message_box(const char* text, int mode);
// A program without a keyboard takes each message box here instead: the text is
// handed over, nothing is shown, and the box answers with its preselected button.
// Null (the start) shows them.
using MessageTap = void (*)(const char* text, int mode);
void set_message_tap(MessageTap tap);
// Sees the text of every message box as it opens, shown or handed over (null:
// nothing watches). What Flow Calc > Export writes as the warnings of its steps.
void set_message_watch(MessageTap watch);
// Writes the text on the message line (row 25, from column 4) and returns at once.
void status_line(const char* text);
// The index chosen, or -1 for Esc. help may be null. F1 shows the keys of the
// place: a pick list, or the pull-down menu the list stands for.
int pick_list(int row, int col, const char* const* list, const char* const* help, int first,
              std::uint8_t attr, KeyPlace place = KeyPlace::PickPopup);
