#pragma once
// Report goldens that more than one test compares with.

#include <string>
#include <vector>

// The detail flow block of a liquid mass flow in US units (tests/flow_entry.h style
// entry: QA01-05-H in a 6 in ID, 100000/50000/25000 lbm/hr, 62.3 lbm/ft^3, 100/50/0 psig,
// 60 degF), 37 lines from its first.
inline const std::vector<std::string> kLiquidMassDetailBlock = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                          Mass Flow Rate for Liquids                          ║",
    "╠══════════════════════════════════════════════════════════════════════════════╣",
    "║                                                           ┌      ┐2          ║",
    "║                  ┌    ┐½                                  │  qm  │           ║",
    "║          qm = C'·│ hw │                            hw  =  │ ──── │           ║",
    "║                  └    ┘                                   │  C'  │           ║",
    "║                                                           └      ┘           ║",
    "║                                                                              ║",
    "║                                          ┌    ┐½                             ║",
    "║                              C' = N·K·D²·│ δf │                              ║",
    "║                                          └    ┘                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
    "Constants:",
    "╔════╤════════════════╤═══════╤═══════╗ ╔════╤═════════════════╤═══════╤═══════╗",
    "║Term│  Description   │ Value │ Units ║ ║Term│   Description   │ Value │ Units ║",
    "╟────┼────────────────┼───────┼───────╢ ╟────┼─────────────────┼───────┼───────╢",
    "║ N  │Numeric Constant│358.921│       ║ ║    │                 │       │       ║",
    "║ K  │Flow Coefficient│0.7440 │       ║ ║    │                 │       │       ║",
    "║ D  │Pipe ID         │6      │ in    ║ ║    │                 │       │       ║",
    "║ Pa │Atmos Pressure  │14.730 │ PSI   ║ ║    │                 │       │       ║",
    "╚════╧════════════════╧═══════╧═══════╝ ╚════╧═════════════════╧═══════╧═══════╝",
    "Flowing Conditions:",
    "╔════╤═════════════════════════════╤══════════╤══════════╤══════════╤══════════╗",
    "║Term│ Description                 │ Maximum  │ Nominal  │ Minimum  │  Units   ║",
    "╟────┼─────────────────────────────┼──────────┼──────────┼──────────┼──────────╢",
    "║ qm │Mass Flow Rate               │ 100000   │ 50000    │ 25000    │lbm/hr    ║",
    "║ C' │Flow Constant                │ 75878.81 │ 75878.81 │ 75878.81 │          ║",
    "║ Pf │Flowing Pressure             │ 100      │ 50       │ 0        │PSI G     ║",
    "║ Tf │Flowing Temperature          │ 60       │ 60       │ 60       │°F        ║",
    "║ δf │Flowing density              │ 62.3     │ 62.3     │ 62.3     │lbm/ft^3  ║",
    "║    │                             │          │          │          │          ║",
    "║ hw │Differential Pressure        │ 1.73684  │ 0.43421  │ 0.10855  │in H2O    ║",
    "║    │                             │          │          │          │          ║",
    "║    │                             │          │          │          │          ║",
    "╚════╧═════════════════════════════╧══════════╧══════════╧══════════╧══════════╝",
};
