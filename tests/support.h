#pragma once
// What every program-level test starts from: built-in tables, a blank screen
// and a scripted keyboard and clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted.h"

// Puts every program-wide table and state byte back to its built-in value.
void reset_program_state();

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override { reset_program_state(); }
    platform::ScriptedBackend io;
};

// Compares the 25 screen rows with the golden text, naming the rows that differ.
::testing::AssertionResult screen_matches(const std::vector<std::string>& golden);
// The same for an attribute map: one letter per cell, from a legend of attributes.
::testing::AssertionResult attrs_match(const std::vector<std::string>& golden,
                                       const std::string& legend_letters,
                                       const std::vector<unsigned>& legend_attrs);
// A row of the screen between two columns (1-based, inclusive), as UTF-8.
std::string screen_span(int row, int from, int to);
