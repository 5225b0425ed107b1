#!/usr/bin/env python3
"""Numbers the reports print, worked out independently of the program.

The flow constant C' of a report is the constant of the flow equation in the
units the user entered: for a liquid qm = C' sqrt(hw), for a gas given as S.G.
qm = C' sqrt(hw Pfa / (Tfa Zf)) with the pressure, temperature and DP in their
field units. It follows from the internal constant of flow_cases.py as
C'_user = C_int sqrt(Nhw NP / NT) / Nq (NP = NT = 1 for a liquid), and the units
constant N is C' without K, D^2 and the density terms. Expansion factors Yv as in
flow_cases.py. Printed to 7 digits; the C++ tests compare with the precision of
the printed text.

Run:  python3 tests/data/report_cases.py
"""
import math

from flow_cases import (AREA_ROOT_2GC, DP, FLOW, LENGTH, N0, PRES, absolute_pres,
                        absolute_temp, blockage_and_k, expansion, f32)


def liquid_mass(size, D, rho, flow_unit="lbm/hr", dp_unit="in H2O", unit="in"):
    """N and C' of a liquid with a density in lbm/ft^3 and a mass flow."""
    ND = LENGTH[unit]
    _, K = blockage_and_k(size, D, D, unit)
    N = AREA_ROOT_2GC * ND ** 2 * math.sqrt(DP[dp_unit]) / FLOW[flow_unit]
    return N, [N * K * D ** 2 * math.sqrt(r) for r in rho]


def gas_std_ideal_from_dp(size, D, sg, hw, P, T, Zf, gamma, Tb, Pb,
                          flow_unit="SCFH", dp_unit="in H2O", unit="in"):
    """N, C' and Yv of a gas given as ideal S.G., standard volume from DP (US, psig, degF)."""
    ND = LENGTH[unit]
    b, K = blockage_and_k(size, D, D, unit)
    Tb_R = absolute_temp(Tb, "°F")
    # Units constant: flow unit per sqrt(DP unit psia / degR), before K D^2 and the base terms.
    N = N0["ideal"][1] * ND ** 2 * math.sqrt(DP[dp_unit] * PRES["PSI"]) / (
        FLOW[flow_unit] * PRES["PSI"])
    Cs, Yvs = [], []
    for i in range(3):
        Pfa = absolute_pres(P[i], "PSI", "Gauge", 14.73, "PSI")
        Y = expansion(b, hw[i] * DP[dp_unit], Pfa, gamma)
        C = N * K * Y * D ** 2 * Tb_R * 1.0 / Pb / math.sqrt(sg)
        Cs.append(C)
        Yvs.append(Y)
    return N, Cs, Yvs


def gas_sg_from_dp(dens, q, *, size, D, unit, hw, sg, P, P_unit, T, T_unit, Zf, gamma,
                   Zb, Tb, Pb, Pb_unit, Pa, Pa_unit, flow_unit, dp_unit, P_kind="Gauge"):
    """N, C', Yv and the flows of a gas given as S.G. or molecular weight, flow from DP.

    dens: "ideal", "real" or "mw"; q: "mass", "act" or "std". Temperatures in degF or
    degC (relative), the base temperature in the same system as T."""
    ND = LENGTH[unit]
    b, K = blockage_and_k(size, D, D, unit)
    A = (ND * D) ** 2
    n0 = N0[dens][0 if q == "mass" else 1]
    metric = T_unit == "°C"
    NT = 1.8 if metric else 1.0                      # degR per temperature unit
    NP, Nhw, Nq = PRES[P_unit], DP[dp_unit], FLOW[flow_unit]
    Tb_R = absolute_temp(Tb, T_unit)
    Tb_user = Tb + (273.15 if metric else 459.67)   # base temperature, absolute user unit
    Pb_int = Pb * PRES[Pb_unit]
    zb_root = math.sqrt(Zb) if dens == "real" else 1.0
    Cs, Ys, flows = [], [], []
    for i in range(3):
        Pfa = absolute_pres(P[i], P_unit, P_kind, Pa, Pa_unit)
        Tfa = absolute_temp(T[i], T_unit)
        hw_int = hw[i] * Nhw
        if q == "mass":
            C = n0 * K * A * math.sqrt(sg) * zb_root
            state = Pfa / (Zf[i] * Tfa)
        elif q == "act":
            C = n0 * K * A / math.sqrt(sg) / zb_root
            state = Zf[i] * Tfa / Pfa
        else:
            C = n0 * K * A * Tb_R * Zb / (Pb_int * math.sqrt(sg)) / zb_root
            state = Pfa / (Zf[i] * Tfa)
        Y = expansion(b, hw_int, Pfa, gamma)
        # The user's constant takes hw, P and T in their field units.
        user = math.sqrt(Nhw * (NT / NP if q == "act" else NP / NT)) / Nq
        Cs.append(C * Y * user)
        Ys.append(Y)
        flows.append(C * Y * math.sqrt(hw_int * state) / Nq)
    # N: C' of the maximum column without Yv, K, D^2 and the density and base terms.
    terms = {"mass": math.sqrt(sg) * zb_root, "act": 1 / math.sqrt(sg) / zb_root,
             "std": Tb_user * Zb / (Pb * math.sqrt(sg)) / zb_root}[q]
    N = Cs[0] / (Ys[0] * K * D ** 2 * terms)
    return N, K, Cs, Ys, flows


METRIC_MW_STD = dict(size="10", D=202.7, unit="mm", hw=(250, 120, 30), sg=18.8,
                     P=(700, 500, 300), P_unit="KPa", T=(40, 30, 15), T_unit="°C",
                     Zf=(0.98, 0.985, 0.99), gamma=1.3, Zb=1.0, Tb=15.6, Pb=101.32,
                     Pb_unit="KPa", Pa=101.32, Pa_unit="KPa", flow_unit="NM^3/H",
                     dp_unit="mm H2O")


if __name__ == "__main__":
    N, C = liquid_mass("05", 6, (62.3,) * 3)
    print("liquid DP from mass flow: N %.7g  C' %.7g" % (N, C[0]))
    N, C, Y = gas_std_ideal_from_dp("10", 7.981, 0.65, (100, 50, 10), (150, 100, 50),
                                    (100, 80, 60), (0.98, 0.985, 0.99), 1.3, 60, 14.73)
    print("gas S.G. ideal standard volume flow from DP: N %.7g  C' %s  Yv %s" % (
        N, ", ".join("%.7g" % c for c in C), ", ".join("%.7g" % y for y in Y)))
    # Cross-check with flow_cases.py: 1134.099, 925.9887, 1035.286 NM^3/H.
    check = gas_sg_from_dp("ideal", "std", **{**METRIC_MW_STD, "sg": 0.65, "hw": (1.2, 0.8, 1),
                                              "P": (500,) * 3, "T": (20,) * 3, "Zf": (1,) * 3})
    print("metric gas S.G. ideal standard volume flow from DP: flows %s" %
          ", ".join("%.7g" % v for v in check[4]))
    N, K, C, Y, Q = gas_sg_from_dp("mw", "std", **METRIC_MW_STD)
    print("metric gas molecular weight standard volume flow from DP: N %.7g  K %.7g  C' %s  "
          "Yv %s  flows %s" % (N, K, ", ".join("%.7g" % c for c in C),
                               ", ".join("%.7g" % y for y in Y), ", ".join("%.7g" % v for v in Q)))
