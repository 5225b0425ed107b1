#!/usr/bin/env python3
"""Reference specific volumes of IAPWS-IF97 for tests/if97_test.cpp.

Computed with Debian's python3-iapws (an implementation independent of the
program) over the program's range: superheated steam on a grid of pressure and
temperature, compressed liquid water, points just either side of the
saturation line, saturated vapour along the line, and a dense grid of region 3
(623.15 K to 863.15 K above the 2/3 boundary). Region 3 is explicit in
density; its densities here come from the library's backward equation, refined
by secant steps on the library's own region 3 pressure to full precision.

Columns: kind (steam, liquid, sat_T, sat_P), P psia, T degF, v ft^3/lb
(17 significant digits). sat_T rows give T only (P is the saturation pressure),
sat_P rows give P only (T the saturation temperature).

Run once, and check the output in:
    /usr/bin/python3 tests/data/if97_reference.py > tests/data/if97_reference.csv
"""
import math

import iapws.iapws97 as m

MPA_PER_PSI = 0.006894757293168361
FT3LB_PER_M3KG = 16.018463373960138
TC = 647.096


def kelvin(t):
    return (t + 459.67) / 1.8


def mpa(p):
    return p * MPA_PER_PSI


def region3_v(p, t, start_v):
    """Specific volume (m^3/kg) where the region 3 pressure equals p."""
    r0 = 1.0 / start_v
    r1 = r0 * (1 + 1e-7)
    f0 = m._Region3(r0, t)["P"] - p
    f1 = m._Region3(r1, t)["P"] - p
    for _ in range(60):
        if f1 == f0:
            break
        r2 = r1 - f1 * (r1 - r0) / (f1 - f0)
        r0, f0 = r1, f1
        r1, f1 = r2, m._Region3(r2, t)["P"] - p
        if abs(r1 - r0) <= 1e-15 * r1:
            break
    # Near the critical point the backward equation is off by up to two
    # per cent; the root found must still be the one it points at.
    assert abs(r1 * start_v - 1) < 3e-2, (p, t, r1 * start_v)
    return 1.0 / r1


def volume(p, t):
    """Specific volume (m^3/kg) at p (MPa), t (K), off the saturation line."""
    if t <= 623.15:
        return (m._Region1 if p >= m._PSat_T(t) else m._Region2)(t, p)["v"]
    if t > 1073.15:
        return m._Region5(t, p)["v"]
    if t <= 863.15 and p > m._P23_T(t):
        return region3_v(p, t, m._Backward3_v_PT(p, t))
    return m._Region2(t, p)["v"]


def sat_vapour(t):
    p = m._PSat_T(t)
    if t <= 623.15:
        return m._Region2(t, p)["v"]
    return region3_v(p, t, m._Backward3_sat_v_P(p, t, 1))


def liquid(p, t):
    return t < TC and p >= m._PSat_T(t)


rows = []


def add(kind, P, T, v):
    rows.append((kind, P, T, v * FT3LB_PER_M3KG))


def state(P, T):
    p, t = mpa(P), kelvin(T)
    if t < 273.15 or p > 100 or (t > 1073.15 and p > 50):
        return
    add("liquid" if liquid(p, t) else "steam", P, T, volume(p, t))


# A grid over the program's range: pressures 1 to 14500 psia, 32 to 1600 degF.
pressures = [round(10 ** (i / 19 * math.log10(14500)), 3) for i in range(20)]
temperatures = [32.5 + i * (1600 - 32.5) / 29 for i in range(30)]
for P in pressures:
    for T in temperatures:
        state(P, round(T, 2))

# Either side of the saturation line, and saturated vapour along it.
for T in [33, 50, 100, 150, 212, 250, 300, 350, 400, 450, 500, 550, 600, 640, 660, 665,
          670, 680, 690, 695, 700, 702, 704, 705]:
    ps = m._PSat_T(kelvin(T)) / MPA_PER_PSI
    for f in (0.999, 0.9999, 1.0001, 1.001):
        state(round(ps * f, 6), T)
    add("sat_T", 0, T, sat_vapour(kelvin(T)))
for P in [0.1, 1, 14.696, 50, 100, 150, 300, 600, 1000, 1500, 2000, 2400, 2500, 2800,
          3000, 3100, 3150, 3190]:
    t = m._TSat_P(mpa(P))
    add("sat_P", P, 0, sat_vapour(t))

# Region 3 densely: 662 to 1093 degF, from the 2/3 boundary to 14500 psia.
for i in range(25):
    T = round(662.5 + i * (1093.5 - 662.5) / 24, 2)
    pb = m._P23_T(kelvin(T)) / MPA_PER_PSI
    for j in range(12):
        state(round(pb * 1.0005 + j * (14500 - pb * 1.0005) / 11, 4), T)

print("kind,P,T,v")
for kind, P, T, v in rows:
    print(f"{kind},{P!r},{T!r},{v:.17g}")
