/*
 * Defines the one shared calc_block; a reset assigns a value-initialized copy.
 */
#include "calc/calc_block.h"

CalcBlock calc_block{};

void reset_calc_block() { calc_block = CalcBlock{}; }
