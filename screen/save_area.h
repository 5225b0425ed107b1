#pragma once
// Saving the screen rectangle a pop-up covers and putting it back.
// The buffer: top row and left column (from 0), rows, columns, then the cells.

#include <cstdint>
#include <cstdlib>
#include <memory>

struct FreeSavedArea {
    void operator()(std::uint8_t* p) const { std::free(p); }
};
// Owning, so a pop-up left by an unwinding test still gives its memory back.
using SavedArea = std::unique_ptr<std::uint8_t[], FreeSavedArea>;

// Returns no buffer (and says so on the screen) when memory runs out.
SavedArea save_area(int row, int col, int rows, int cols);
// Puts the cells back and frees the buffer; no buffer does nothing.
void restore_area(SavedArea area);

// Test hook: the next save fails as if the heap were full.
void fail_next_save_for_test();
