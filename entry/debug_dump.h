#pragma once
// The maintenance view behind F10: four pages of internal values written as
// teletype text over the whole screen, one key after each, then the screen as
// it was. It only reads.

void debug_dump();

// The number a pointer column shows: its offset in bytes from the start of
// the program image, kept to 7 digits; 0 for no pointer.
unsigned long dump_pointer_number(const void* p);
// Bytes of stack still free below the caller, and bytes the allocator holds free.
unsigned dump_stack_left();
unsigned dump_data_left();
