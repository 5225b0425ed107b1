#pragma once
// The application's state bytes, the fluid environment and New.

#include <cstddef>
#include <cstdint>
#include <string_view>

extern std::uint8_t pipe_units;    // 0 US, 1 Metric: pipe size and schedule
extern std::uint8_t base_units;    // 0 US, 1 Metric: every other unit
extern std::uint8_t c_env[4];      // fluid, q, goal, dens of the entry screen now
extern std::uint8_t p_env[4];      // c_env as it was when the screen was last rearranged
extern std::uint8_t app_changed;   // 1 = changes not saved
// Empty for a new application. Not kept in any file; room for any name a
// directory can hold (a name, without its directory), in code page 437.
inline constexpr std::size_t kAppFileNameSize = 256;
extern char app_file_name[kAppFileNameSize];
// Whether an application name is none: empty, or blank where a name starts.
constexpr bool untitled(std::string_view name) { return name.empty() || name[0] == ' '; }
extern std::uint16_t app_version[2];

inline constexpr std::uint16_t kAppVersionWord0 = 0x91F6;
inline constexpr std::uint16_t kAppVersionWord1 = 0x003E;

// Indices into c_env and p_env.
// fluid: 0 liquid, 1 gas, 2 steam. q: 0 mass, 1 actual volume, 2 standard volume flow.
// goal: 0 DP from flow, 1 flow from DP.
// dens: 0 mass density, 1 "S.G. @flow", 2 "S.G. ideal", 3 "S.G. real", 4 "Mol Weight".
inline constexpr int kEnvFluid = 0, kEnvQ = 1, kEnvGoal = 2, kEnvDens = 3;

// Recomputes c_env from the texts of FC_EDITBASE; a text not in its list counts as entry 0.
void compute_env();

// New's data: the entry fields and the application's tables back to the
// defaults, then compute_env. The entry screen's app_new rearranges and draws.
void reset_app_fields();

// The unit and kind fields of the entry screen whose text is empty (New leaves
// them so until the user passes them) take the text of their selection: the
// unit the calculation uses.
void name_units_in_use();

// Puts the state bytes back to their start-of-run values (tests).
void reset_app_state();
