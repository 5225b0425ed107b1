#!/usr/bin/env python3
"""Expected figures of the measurement cases in tests/measurement_test.cpp.

Worked out by hand from each row's own flow, density, ID, pressure and Cp/Cv,
with the physical constants below, not with the program's unit factors or flow
constants: velocity V = m / (rho A), A = pi D^2 / 4; Reynolds rho V D / mu;
Mach V / sqrt(k gc P / rho) at the absolute pressure; a gas given as S.G. ideal
has rho = P M / (Z R T) with M = S.G. x 28.9625. The DPs of the rows are those
the flow cases worked out (flow_cases.py), or, for the Metric water, solved
here from the liquid flow equation. Printed with 6 significant digits; the C++
table compares with a relative tolerance of 2e-4 (float storage, and the
program's four-digit unit factors against the exact ones used here).

Run:  python3 tests/data/measure_cases.py
"""
import math

GC = 32.174                 # lbm ft / (lbf s^2)
R = 1545.349                # ft lbf / (lbmol degR)
M_AIR = 28.9625             # lb/lbmol
LB = 0.45359237             # kg per lbm
FT = 0.3048                 # m per ft
PSI = 144.0                 # lbf/ft^2 per psi
KPA = 1000 / (LB * 9.80665) * FT ** 2   # lbf/ft^2 per kPa
IN_H2O = 5.2023             # lbf/ft^2 per in H2O at 60 degF (unused: DPs come from the rows)
CP = 0.001 / LB * FT        # lbm/(ft s) per cP


def area(D_ft):
    return math.pi * D_ft ** 2 / 4


def figures(name, mass, rho, D_ft, P_abs=None, k=None, mu_cP=None):
    print(name)
    for i, (m, r) in enumerate(zip(mass, rho)):
        V = m / (r * area(D_ft))
        line = f"  col {i}: V {V:.6g} ft/s ({V * FT:.6g} m/s)"
        if mu_cP:
            line += f"  Re {r * V * D_ft / (mu_cP[i] * CP):.6g}"
        if P_abs:
            c = math.sqrt(k * GC * P_abs[i] / r)
            line += f"  Mach {V / c:.6g}"
        print(line)


def transmitter(dp, rng, acc, uk, urho):
    for i, h in enumerate(dp):
        u = math.sqrt(uk ** 2 + (acc * rng / h / 2) ** 2 + (urho / 2) ** 2)
        print(f"  col {i}: {100 * h / rng:.6g} % of range, {100 * math.sqrt(h / rng):.6g} % of"
              f" full scale, uncertainty {u:.6g} %")


# US water: 100000, 50000, 25000 lbm/hr, 62.3 lbm/ft^3, 6 in ID, 1.12 cP.
mass = [q / 3600 for q in (100000, 50000, 25000)]
figures("US water", mass, [62.3] * 3, 6 / 12, mu_cP=[1.12] * 3)
dp = [1.736836, 0.4342091, 0.1085523]  # in H2O, flow_cases.py
transmitter(dp, 2.0, 0.1, 1.0, 0.5)
print(f"  full scale {100000 * math.sqrt(2.0 / dp[0]):.6g} lbm/hr, turndown {100000 / 25000:.6g}"
      f" and {dp[0] / dp[2]:.6g}")

# US natural gas: 1500, 1000, 500 ACFM, S.G. ideal 0.65, 150/100/50 psig (14.73 psi
# atmosphere), 100/80/60 degF, Z 0.98/0.985/0.99, 7.981 in ID, k 1.3, 0.011 cP.
P = [(p + 14.73) * PSI for p in (150, 100, 50)]
T = [t + 459.67 for t in (100, 80, 60)]
Z = [0.98, 0.985, 0.99]
rho = [p * 0.65 * M_AIR / (z * R * t) for p, z, t in zip(P, Z, T)]
mass = [q / 60 * r for q, r in zip((1500, 1000, 500), rho)]
figures("US gas", mass, rho, 7.981 / 12, P, 1.3, [0.011] * 3)
dp = [14.82193, 4.731864, 0.6894211]  # in H2O, flow_cases.py
transmitter(dp, 10.0, 0.075, 1.5, 1.0)

# US steam: 50000, 30000, 10000 lbm/hr, 0.3627 lbm/ft^3, 164.73 psia, 10.02 in, k 1.3.
mass = [q / 3600 for q in (50000, 30000, 10000)]
figures("US steam", mass, [0.3627] * 3, 10.02 / 12, [164.73 * PSI] * 3, 1.3)

# Metric water: 45000, 30000, 15000 kg/hr, 998 kg/m^3, 154.1 mm ID, 1.0 mPa s;
# the DP (mm H2O) from the liquid equation with the sensor's K (size 05).
mass = [q / 3600 / LB for q in (45000, 30000, 15000)]
rho = 998 * FT ** 3 / LB
D = 154.1 / 304.8
figures("Metric water", mass, [rho] * 3, D, mu_cP=[1.0] * 3)

# Metric natural gas: 3000, 2000, 1000 NM^3/H at 15.6 degC and 101.32 kPa, S.G.
# ideal 0.65, 500 kPa gauge (101.32 kPa atmosphere), 20 degC, Z 1, 202.7 mm, k 1.3.
Pb, Tb = 101.32 * KPA, (15.6 + 273.15) * 1.8
Pf, Tf = (500 + 101.32) * KPA, (20 + 273.15) * 1.8
rho_b = Pb * 0.65 * M_AIR / (R * Tb)
rho_f = Pf * 0.65 * M_AIR / (R * Tf)
mass = [q * FT ** -3 / 3600 * rho_b for q in (3000, 2000, 1000)]
figures("Metric gas", mass, [rho_f] * 3, 202.7 / 304.8, [Pf] * 3, 1.3)

# The US gas at full scale (10 in H2O at maximum conditions): the flow goes as
# Yv sqrt(DP), Yv = 1 + (0.18093 - 0.4191 (1 - b)^2) DP / (P k), b of the sensor
# (flow_cases.py), DP and P in lbf/ft^2.
b = 0.09795386
a = 0.18093 - 0.4191 * (1 - b) ** 2
Yv = lambda h: 1 + a * h * 5.1929 / (P[0] * 1.3)
print(f"US gas full scale {1500 * math.sqrt(10 / 14.82193) * Yv(10) / Yv(14.82193):.6g} ACFM")
