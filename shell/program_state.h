#pragma once
// The program-wide tables and state bytes, back to their built-in values: what
// every test starts from, and what the batch program starts each file from.

void reset_program();
