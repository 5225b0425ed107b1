/*
 * Holds the expected picture of one screen as two tables of 25 rows, the text in kNewUs and the
 * colours in kNewUsAttrs, so that a test can check characters and attributes apart. The colours
 * are written as letters: the position of a letter in kGoldenLetters is the position of its
 * attribute byte in kGoldenAttrs. A comparison of colours therefore needs the letters, the bytes
 * and the attribute rows together. The data is constant and, being inline, exists once in the test
 * program however many test files include the header.
 */
#pragma once
// Golden screens that more than one test compares with.

#include <string>
#include <vector>

// Attribute letters: B menus and message line (0x1F), R highlight (0x71),
// M frame and labels (0x03), I entered fields (0x0B), C calculated fields
// (0x06), D dimmed fields and shadows (0x08); the built-in colours.
inline const std::string kGoldenLetters = "BRMICD";
inline const std::vector<unsigned> kGoldenAttrs = {0x1F, 0x71, 0x03, 0x0B, 0x06, 0x08};

// The main screen after New with US units and the menu bar drawn.
inline const std::vector<std::string> kNewUs = {
    "  File  Edit  Flow Calc  Options                    File Name:",
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║ Model                            Pipe Size      in   ID            in        ║",
    "║                                  Schedule            Wall          in        ║",
    "║                                                      Width         in        ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║ Fluid Type                     Calculate DP from Mass flow                   ║",
    "║ Fluid Name                                                                   ║",
    "╠═══════════════════╤══════════╤══════════╤══════════╤═════════════════════════╣",
    "║ Flow Conditions:  │  Maximum │  Nominal │  Minimum │ Units                   ║",
    "║   Flow Rate       │          │          │          │ lbm/hr                  ║",
    "║   Pressure        │          │          │          │                         ║",
    "║   Temperature     │          │          │          │                         ║",
    "║   DP (Head)       │          │          │          │                         ║",
    "╠═══════════════════╪══════════╪══════════╪══════════╪══════════╤══════════════╣",
    "║ Fluid Properties: │  Maximum │  Nominal │  Minimum │   Base   │    Units     ║",
    "║   Density         │          │          │          │          │ lbm/ft^3     ║",
    "║   Compressibility │    1.000 │    1.000 │    1.000 │    1.000 │              ║",
    "╟───────────────────┴──────────┴──────────┴──────────┴──────────┴──────────────╢",
    "║   Cp/Cv (Ratio of specific heats) 1.300                                      ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
    "",
};
// Row n here colours row n of kNewUs, so a change to the layout has to be made in both. Offsets do
// not carry over: a column is one letter here, while a box character in kNewUs takes three bytes
// in UTF-8. The first and last text rows also stop short of column 80, but their attributes run
// the full width. Some colours depend on the state after New: the three DP values are C because
// the goal is DP from Mass flow, and the compressibilities are D although 1.000 is shown in them.
inline const std::vector<std::string> kNewUsAttrs = {
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMIIIIIIIIIIIIIIIIIIIIIIIIMMMMMMMMMMMMMIIIIMMMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMMMMMMMIIIIIIMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDDDDDDDDDDDDDDMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIMMMMMMM",
    "MMMMMMMMMMMMMIIIIIIIIIIIIIIIIMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMDDDMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMIIIIIIIIMMMIIIIIIIIMMMIIIIIIIIMMMIIIIIIIMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMIIIIIIIMMMMIIIIIIIMMMIIIIIIIMMMMIIIIIIIIMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMIIIIIIMMMMMIIIIIIMMMMMIIIIIIMMMIIMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMCCCCCCCMMMMCCCCCCCMMMMCCCCCCCMMMIIIIIIIMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMIIIIIIIMMMMIIIIIIIMMMMIIIIIIIMMMMDDDDDDDMMMIIIIIIIIIIMMMM",
    "MMMMDDDDDDDDDDDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMDDDDDMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDMDDDDDMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
    "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
};
