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


if __name__ == "__main__":
    N, C = liquid_mass("05", 6, (62.3,) * 3)
    print("liquid DP from mass flow: N %.7g  C' %.7g" % (N, C[0]))
    N, C, Y = gas_std_ideal_from_dp("10", 7.981, 0.65, (100, 50, 10), (150, 100, 50),
                                    (100, 80, 60), (0.98, 0.985, 0.99), 1.3, 60, 14.73)
    print("gas S.G. ideal standard volume flow from DP: N %.7g  C' %s  Yv %s" % (
        N, ", ".join("%.7g" % c for c in C), ", ".join("%.7g" % y for y in Y)))
