#pragma once
// Logarithmic axes of the curve page: the ticks of a range, decades labelled,
// 2 and 5 times a decade as minor ticks.

#include <string>
#include <vector>

struct LogTick {
    double value;
    bool major;       // a power of ten
    std::string text; // empty: not labelled
};

// Every 1, 2 and 5 times a power of ten from lo to hi (0 < lo < hi). The minor
// ticks are labelled too when fewer than three decades fall inside, so an axis
// always has numbers enough to read it by.
std::vector<LogTick> log_ticks(double lo, double hi);

// A tick's number: plain from 0.0001 to 90000000, "1E+08" style beyond.
std::string tick_text(double value);
