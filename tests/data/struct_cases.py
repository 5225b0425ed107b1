#!/usr/bin/env python3
"""Expected results of the structural analysis cases in tests/structural_test.cpp.

Worked out here independently of the program, straight from the beam formulas:
the sensor is a beam of the sensor size's section (I, Z, w, d) across the pipe;
its natural frequency is lambda/(2 pi) sqrt(E g I / (w l^4)), vortex shedding
excites it at V = fn d / St; the lift force F = C rho V^2/(2 gc) D d gives the
bending stress F M / Z with the moment factor M of the support kind, and the
allowable stress of the material at the flowing temperature gives the largest
force, velocity, DP and flow.

Every input is the single-precision value the calculation block holds. Printed
with 7 significant digits; the C++ table compares with a relative tolerance of
2e-5 (intermediate results are stored in single precision there).

Run:  python3 tests/data/struct_cases.py
"""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


E = 28.0e6          # psi
G = 386.0886        # in/s^2
STROUHAL = 0.4
GC2_12 = 772.1772   # 2 gc 12
AIR_MW = 28.9625
R = 1545.337
PI = 3.14159

# Section by sensor size: I in^4, Z in^3, w lb/in, d in.
SECTION = {"05": (0.000542, 0.00323, 0.0241, 0.336),
           "10": (0.00585, 0.01905, 0.0578, 0.614),
           "15": (0.0404, 0.0774, 0.125, 1.043)}
# Frequency factor and resonance lift factor by support kind.
SUPPORT = {0: (3.52, 0.125), 1: (9.87, 0.013), 2: (15.4, 0.013)}
# Allowable stress (psi) by temperature (degF), the first row at or above.
STRESS = [(100, 18800), (200, 16200), (300, 14600), (400, 13400), (500, 12500),
          (600, 11800), (650, 11600), (700, 11300), (750, 11200), (800, 11000)]


def allowable_stress(degF):
    for T, s in STRESS:
        if T >= degF:
            return s
    return STRESS[-1][1]


def beam(case, kind, halve):
    """One record: the installed sensor (kind by model) or the cantilever (kind 0)."""
    c = {k: (f32(v) if isinstance(v, float) else v) for k, v in case.items()}
    I, Z, w, d = SECTION[c["size"]]
    lam, cres = SUPPORT[kind]
    to_in = c["ND"] * 12
    t, D = c["t"] * to_in, c["D"] * to_in
    x, y = c["x"], c["y"]
    x1, x2 = x + t, x + t + D
    a = x + (c["D"] / 2 + c["t"]) * to_in
    l = x + t + D + (t + y if y else 0)
    fn = lam * math.sqrt(E * G * I / (w * l ** 4)) / (2 * PI)
    Vr = fn * d / 12 / STROUHAL
    Clr = cres * 771.7 * l ** 3 / (I * E) + 5.5

    P = c["Pfa"] * c["NP"]                      # lbf/ft^2
    gas = c["Tfa"] * R * c["NT"] * c["Zf"]
    dens = c["dens"]
    if dens in (0, 1):
        rho = c["rho"] * c["Nrho"]
    elif dens == 2:
        rho = c["rho"] * AIR_MW * P / gas
    elif dens == 3:
        rho = c["rho"] * AIR_MW * P * c["Zb"] / (gas * c["Zbair"])
    else:
        rho = c["rho"] * P / gas

    span = c["D"] * c["ND"]                     # ft
    # Moment factor M (in): stress = F M / Z.
    if kind == 0:
        M = (x1 + x2) / 2
    elif kind == 1:
        M = D * a * a / (2 * l * l)
    else:
        Pl = 4 * l * (x1**2 + x1*x2 + x2**2) - x1**3 - x1*x2**2 - x1**2*x2 - x2**3
        M = (x1 + x2) / 2 - Pl / (8 * l * l)
    Fr = Clr * rho * Vr ** 2 * span * d / GC2_12
    sigma_r = Fr * M / Z
    sigma_max = allowable_stress(c["Tfa"] * c["NT"] - 460)
    Fa = sigma_max * Z / M / (2 if halve else 1)
    Vmax = math.sqrt(Fa * GC2_12 / (5.5 * rho * span * d))
    resonance = Vmax > Vr and sigma_r > sigma_max
    if resonance:
        Vmax = math.sqrt(Fa * GC2_12 / (Clr * rho * span * d))
    Cx = Clr if resonance else 5.5
    A = span * d / 12
    hmax = Fa / (Cx * A * c["K"] ** 2 * c["Nhw"])
    hwr = Fr / (Clr * A * c["K"] ** 2 * c["Nhw"])
    if c["fluid"] != 0 and c["Yv"]:
        hmax /= c["Yv"]
    T = c["ND"] ** 2 * c["Deq"] ** 2 * PI / 4    # ft^2
    q = c["q"]
    if q == 0:
        Qmax, Qr = Vmax * rho * T / c["Nq"], Vr * rho * T / c["Nq"]
    elif q == 1:
        Qmax, Qr = Vmax * T / c["Nq"], Vr * T / c["Nq"]
    else:
        Pb = c["Pba"] * c["NPb"]
        gasb = c["Tba"] * R * c["NTb"]
        if dens in (0, 1):
            rhob = c["rhob"] * c["Nrho"]
        elif dens == 2:
            rhob = c["rho"] * AIR_MW * Pb / (gasb * c["Zb"])
        elif dens == 3:
            rhob = c["rho"] * AIR_MW * Pb / (gasb * c["Zbair"])
        else:
            rhob = c["rho"] * Pb / (gasb * c["Zb"])
        Qmax, Qr = Vmax * rho * T / (rhob * c["Nq"]), Vr * rho * T / (rhob * c["Nq"])
    return dict(l=l, x=x, y=y, Vmax=Vmax, Vr=Vr, Qmax=Qmax, Qr=Qr, hmax=hmax, hwr=hwr,
                sigma_max=sigma_max, sigma_r=sigma_r, Cl=5.5, Clr=Clr, fn=fn,
                resonance=resonance)


US = dict(ND=0.08333333, NT=1.0, NTb=1.0, NP=144.0, NPb=144.0, Nrho=1.0, Nhw=5.1929,
          Zf=1.0, Zb=1.0, Zbair=0.9996, Tba=519.67, Pba=14.73, rhob=0.0, Yv=0.0, y=0.0,
          fluid=0, Pfa=0.0)

CASES = [
    # QA01, size 10, 6 in pipe, wall 0.28 in, water 62.4 lbm/ft^3 at 100 degF, lbm/hr.
    ("QA01-10 liquid", dict(US, size="10", x=2.663, kind=1, halve=True, D=6.0, Deq=6.0,
                            t=0.28, Tfa=559.67, rho=62.4, dens=0, K=0.7, q=0,
                            Nq=0.00027778), False),
    # QH01 size 10 with a brass ball valve in an 8 in pipe: natural gas by S.G. ideal
    # at 150 psig and 100 degF, SCFM; installed and as a cantilever.
    ("QH01-10 gas", dict(US, size="10", x=6.618, kind=1, halve=False, D=7.981, Deq=7.981,
                         t=0.322, Tfa=559.67, Pfa=164.73, Zf=0.98, rho=0.65, dens=2,
                         K=0.68, Yv=0.995, fluid=1, q=2, Nq=0.01666667), True),
    # QF02 size 15, 600# flange, 24 in pipe: liquid at 805 degF, GPM; opposite support.
    ("QF02-15 hot liquid", dict(US, size="15", x=4.875, y=0.563, kind=2, halve=False,
                                D=23.25, Deq=23.25, t=0.375, Tfa=1265.0, rho=50.0,
                                dens=0, K=0.75, q=1, Nq=0.002228), False),
    # QF01 size 05, 300# flange (cantilever installed): S.G. @flow 1.2 of 62.37 at
    # 300 degF, lbm/hr in a 4 in pipe; resonance governs.
    ("QF01-05 S.G. liquid", dict(US, size="05", x=3.75, kind=0, halve=False, D=4.026,
                                 Deq=4.026, t=0.237, Tfa=759.67, rho=1.2, Nrho=62.37,
                                 dens=1, K=0.62, q=0, Nq=0.00027778), False),
    # QA02 size 10 with the dimension override x 3.0, y 0.25: gas by molecular
    # weight 16.04 at 400 degF, 300 psia, lbm/sec.
    ("QA02-10 override", dict(US, size="10", x=3.0, y=0.25, kind=1, halve=False,
                              D=10.02, Deq=10.02, t=0.365, Tfa=859.67, Pfa=300.0,
                              Zf=0.95, rho=16.04, dens=4, K=0.71, Yv=0.99, fluid=1,
                              q=0, Nq=1.0), False),
    # QH04 size 10, 600# gate valve, Metric: 202.7 mm pipe, wall 8.18 mm, S.G. real
    # 0.6 at 40 degC (313.15 K) and 1101.325 kPa abs, NM^3/H; base 273.15 K, 101.325 kPa.
    ("QH04-10 metric gas", dict(US, size="10", x=14.685, kind=1, halve=False, ND=0.00328084,
                                D=202.7, Deq=202.7, t=8.18, NT=1.8, NTb=1.8, Tfa=313.15,
                                Pfa=1101.325, NP=20.8854, Zf=0.97, rho=0.6, dens=3,
                                Zb=0.998, Zbair=0.9994, Tba=273.15, Pba=101.325,
                                NPb=20.8854, K=0.69, Yv=0.98, fluid=1, q=2,
                                Nhw=0.20445, Nq=0.00980957), True),
]


def k_of_size10(D):
    """Flow coefficient of a size 10 sensor (width 0.614 in) in a round pipe."""
    b = f32(4 * D * 0.614 / (3.14159 * D * D))
    open_ = 1 - 0.782527 * b
    return f32(open_ / math.sqrt(1 + 0.64094 * open_ ** 2))


# The Quick Calc summaries of tests/quick_calc_limits_test.cpp: water 62.3
# lbm/ft^3 in a 6 in schedule 40 pipe (6.065 in ID, 0.28 in wall), lbm/hr, in H2O.
WATER = dict(US, size="10", D=6.065, Deq=6.065, t=0.28, rho=62.3, dens=0,
             K=k_of_size10(6.065), q=0, Nq=0.00027778)
CASES += [
    ("summary QA01 70 degF", dict(WATER, x=2.663, kind=1, halve=True, Tfa=529.67), False),
    ("summary QH01 70 degF", dict(WATER, x=6.618, kind=1, halve=False, Tfa=529.67), True),
    ("summary QH01 150 degF", dict(WATER, x=6.618, kind=1, halve=False, Tfa=609.67), True),
    # tests/override_dialogs_test.cpp: the QA01 summary with ODS entered as 4.0 in.
    ("summary QA01 ODS 4.0", dict(WATER, x=4.0, kind=1, halve=True, Tfa=529.67), False),
]

FIELDS = ["l", "x", "y", "Vmax", "Vr", "Qmax", "Qr", "hmax", "hwr", "sigma_max",
          "sigma_r", "Cl", "Clr", "fn"]

if __name__ == "__main__":
    for name, case, hot_tap in CASES:
        kinds = [case["kind"]] + ([0] if hot_tap else [])
        for j, kind in enumerate(kinds):
            r = beam(case, kind, case["halve"])
            vals = ", ".join("%.7g" % r[f] for f in FIELDS)
            print("%-22s [%d] %s  {%s}" % (name, j, "resonance" if r["resonance"] else "",
                                          vals))
