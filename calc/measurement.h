#pragma once
// Will the sensor measure well? From the flow calculation's results and a few
// inputs about the transmitter: velocity, Reynolds and Mach number of each
// column, the share of the transmitter's span it uses, the turndown, the flow
// uncertainty, and the warnings that follow from them. Nothing here stops a
// calculation; a figure whose inputs are missing is "not given".

#include <optional>

// The transmitter and accuracy inputs; empty when not given.
struct TransmitterInputs {
    std::optional<double> dp_range;            // DP unit, calibrated upper range value
    std::optional<double> dp_accuracy;         // % of calibrated span
    std::optional<double> k_uncertainty;       // % (95 %) of the flow coefficient K
    std::optional<double> density_uncertainty; // % (95 %) of the flowing density
};

// Viscosity of each column; empty when not given.
struct ColumnViscosity {
    std::optional<double> cP[3]; // cP (= mPa s)
};

// The inputs of the Transmitter & Accuracy dialog: a field counts when it reads
// as a number above 0.
TransmitterInputs transmitter_inputs();

// The viscosity of each column as the application gives it.
ColumnViscosity viscosity_inputs();

// ---- The formulas, in the internal units ------------------------------------

inline constexpr double kGc = 32.174;           // lbm ft / (lbf s^2)
inline constexpr double kCpInLbmFtS = 6.719689e-4; // lbm/(ft s) per cP

// ft^2 of a round flow area of diameter D ft.
double flow_area(double D);
// ft/s from a mass flow (lbm/s), a density (lbm/ft^3) and an area (ft^2); 0 when
// one of them is not positive.
double pipe_velocity(double mass, double rho, double area);
// rho V D / mu with mu in lbm/(ft s); 0 without a viscosity.
double reynolds_number(double rho, double V, double D, double mu);
// ft/s, the speed of sound of an ideal gas, sqrt(k gc P / rho), P lbf/ft^2 absolute.
double sound_speed(double k, double P, double rho);
// V / c; 0 when c is 0.
double mach_number(double V, double c);
// 100 hw / range.
double dp_pct_of_range(double hw, double range);
// 100 sqrt(hw / range): the flow as a share of the flow at the range's DP.
double flow_pct_of_full_scale(double hw, double range);
// The flow at the range's DP under the conditions of (q, hw), the expansion
// factors at the two DPs given: q sqrt(range / hw) Y_range / Y_hw.
double full_scale_flow(double q, double hw, double range, double Y_hw, double Y_range);
// hi / lo; 0 when lo is not positive.
double turndown(double hi, double lo);
// The relative uncertainty (%, 95 %) of a flow that goes as K sqrt(DP rho), from
// independent relative uncertainties (ISO 5168, the GUM):
// sqrt(U_K^2 + (U_DP / 2)^2 + (U_rho / 2)^2), U_DP = dp_accuracy * dp_range / hw.
// A term whose inputs are not given is left out; empty when none is given.
std::optional<double> flow_uncertainty(const TransmitterInputs& in, double hw);

// ---- The warnings -----------------------------------------------------------

// The resonant flow qr lies between the lowest and highest operating flows.
bool resonance_in_range(double q_lo, double q_hi, double qr);
// The maximum DP is above the transmitter's range: it saturates.
bool dp_over_range(double hw_max, double range);
// The maximum flow exceeds the maximum allowable flow (0: none found, no limit).
bool flow_over_allowable(double q_max, double q_allowable);

// ---- The figures of an application -----------------------------------------

enum class FigureKind : unsigned char { value, not_given, none };
struct Figure {
    FigureKind kind = FigureKind::none; // none: the column has no result ("N/A")
    double v = 0;
};

struct MeasureColumn {
    Figure velocity;               // ft/s
    Figure reynolds;               // on the pipe ID
    Figure mach;                   // gas and steam
    Figure dp_pct_of_range;        // %
    Figure flow_pct_of_full_scale; // %
    Figure uncertainty;            // %, 95 %
};

struct Measurement {
    MeasureColumn columns[3]; // maximum, nominal, minimum
    Figure full_scale_flow;   // flow unit, at maximum conditions
    Figure turndown_flow, turndown_dp;
    bool resonance_inside = false, dp_over_range = false, flow_over_allowable = false;
};

// From calc_block after the flow calculation and the structural analysis.
Measurement measure(const TransmitterInputs& in, const ColumnViscosity& mu);
