#pragma once
// The calculation block: the numbers the flow calculation, the structural
// analysis and the ratings work on, and the reports print. Zero at start-up,
// never saved and never cleared between commands. "[3]" holds the maximum,
// nominal and minimum flow columns in that order.
// Internal units: ft, lbf/ft^2, lbm/ft^3, degR, ft^3/s, lbm/s.

#include <cstdint>

// One pressure-bearing component (sensor, head, access valve); degF and psig.
struct rating_rec {
    std::uint8_t ansi_class; // ansi_class_list: 0 "150", 1 "300", 2 "600", 3 "---", 4 "N/A"
    std::uint8_t spare;
    float user_temp;     // degF, the user's maximum temperature
    float user_pres;     // psig, the user's maximum pressure
    float max_temp_user; // degF, allowed at user_pres
    float max_pres_user; // psig, allowed at user_temp
    float ult_temp;      // degF
    float ult_pres_temp; // degF, at which ult_pres is rated
    float ult_pres;      // psig
    float ult_temp_pres; // psig, at which ult_temp is rated
};

// The sensor as installed, or during hot-tap insertion.
struct struct_rec {
    float l;         // in, unsupported length
    float x;         // in, OD to support point (ODS)
    float y;         // in, OD to opposite support point (ODT); 0 without a second support
    float Vmax;      // ft/s, maximum allowable velocity
    float Vr;        // ft/s, velocity at resonance
    float Qmax;      // flow unit, maximum allowable flow
    float Qr;        // flow unit, flow at resonance
    float hmax;      // DP unit, maximum allowable DP
    float hwr;       // DP unit, DP at resonance
    float sigma_max; // psi, maximum allowable stress
    float sigma_r;   // psi, stress at resonance
    float Cl;        // lift coefficient, non-resonant
    float Clr;       // lift coefficient at resonance
    float fn;        // Hz, natural frequency
};

struct CalcBlock {
    // Inputs, from the field texts.
    float Q[3];   // flow unit; also a result (flow from DP)
    float hw[3];  // DP unit; also a result (DP from flow)
    float Pfa[3]; // pressure unit, absolute
    float Tfa[3]; // degR or K
    float Zf[3];  // flowing compressibility
    float rho[3]; // density unit, S.G. or molecular weight
    float gamma;  // Cp/Cv
    float D;      // in or mm, inside diameter (a duct: the side the sensor spans)
    float Deq;    // in or mm, diameter of the flow area
    float t;      // in or mm, wall thickness
    float Tba;    // degR or K, base temperature
    float Pba;    // base-pressure unit
    float rhob;   // density unit, base density
    float Zb;     // base compressibility
    float Zbair;  // air compressibility at base conditions
    float Pa;     // atmospheric-pressure unit

    // Unit factors.
    float Nq;   // internal flow per flow unit
    float Nhw;  // lbf/ft^2 per DP unit
    float NP;   // lbf/ft^2 per flowing-pressure unit
    float NPa;  // lbf/ft^2 per atmospheric-pressure unit
    float NPb;  // lbf/ft^2 per base-pressure unit
    float Nrho; // lbm/ft^3 per density unit
    float ND;   // ft per pipe length unit
    float NT;   // degR per flowing temperature unit
    float NTb;  // degR per base temperature unit

    // Flow results.
    float b;     // blockage
    float K;     // flow coefficient
    float N;     // units constant of the flow kind
    float C[3];  // flow unit per sqrt(DP unit), Yv included for gases and steam
    float Yv[3]; // expansion factor

    // Ratings: sensor, head, access valve.
    rating_rec ratings[3];
    std::uint8_t rating_flags; // bit 0 a temperature exceeded, bit 1 a pressure exceeded
    std::uint8_t temp_limiter; // 0..2, the component that limits the temperature
    std::uint8_t pres_limiter; // 0..2, the component that limits the pressure

    // Structural results: [0] installed, [1] during hot-tap insertion or retraction.
    struct_rec struct_recs[2];
};

extern CalcBlock calc_block;

// All zeros again, as at start-up (tests).
void reset_calc_block();
