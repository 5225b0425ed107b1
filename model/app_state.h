#pragma once
// The application's state bytes.

#include <cstdint>

extern std::uint8_t pipe_units;    // 0 US, 1 Metric: pipe size and schedule
extern std::uint8_t base_units;    // 0 US, 1 Metric: every other unit
extern std::uint8_t c_env[4];      // fluid, q, goal, dens of the entry screen now
extern std::uint8_t p_env[4];      // c_env as it was when the screen was last rearranged
extern std::uint8_t app_changed;   // 1 = changes not saved
extern char app_file_name[18];     // empty for a new application
extern std::uint16_t app_version[2];

inline constexpr std::uint16_t kAppVersionWord0 = 0x91F6;
inline constexpr std::uint16_t kAppVersionWord1 = 0x003E;

// New: resets the application to the defaults and draws the main screen.
void app_new();

// Puts the state bytes back to their start-of-run values (tests).
void reset_app_state();
