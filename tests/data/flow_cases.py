#!/usr/bin/env python3
"""Expected results of the flow calculation cases in tests/flow_calc_test.cpp.

Worked out here independently of the program: every entered value is first
converted into the internal units (ft, lbf/ft^2, lbm/ft^3, degR, ft^3/s, lbm/s)
with the unit factors of the unit tables, the flow equations are solved in those
units, and the result is converted back into the unit of its field. The program
instead folds the factors into one units constant N per flow kind, so the two
routes agree only when the factors are applied right.

Values kept in single precision by the program (b, K, C, hw, Yv) are rounded the
same way here before a later step uses them. Printed with 7 significant digits;
the C++ table compares with a relative tolerance of 2e-5 (single precision
storage, float factors).

Run:  python3 tests/data/flow_cases.py
"""
import math
import struct


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


# Unit factors: size of one unit in the internal unit of its quantity.
PRES = {"PSI": 144.0, "in H2O": 5.1929, "in Hg": 70.7262, "ATM": 2116.22,
        "KPa": 20.8854, "BAR": 2088.54}
DP = {"in H2O": 5.1929, "in Hg": 70.7262, "mm H2O": 0.20445, "mm Hg": 2.7845, "KPa": 20.8854}
FLOW = {"GPM": 0.002228, "CFS": 1.0, "ACFM": 0.01666667, "ACFH": 0.00027778,
        "SCFM": 0.01666667, "SCFH": 0.00027778,
        "lbm/hr": 0.00027778, "lbm/sec": 1.0, "kg/hr": 0.0006125, "M^3/H": 0.00980957,
        "NM^3/H": 0.00980957}
LENGTH = {"in": 0.08333333, "mm": 0.00328084}  # ft per pipe length unit

# Sensor table: probe width d (in), c1, c2, by sensor size.
SENSOR = {"05": (0.336, 0.575015, -0.71922),
          "10": (0.614, 0.782527, -0.64094),
          "15": (1.043, 1.073798, -0.54698)}

AREA_ROOT_2GC = 6.30025  # (pi/4) * sqrt(2 * 32.174)
# Gas constants by density kind: (mass flow, volume flow).
N0 = {"ideal": (0.86251, 46.0205), "real": (0.86273, 46.0088), "mw": (0.16027, 247.668)}


def blockage_and_k(size, D, Deq, pipe_len_unit):
    d, c1, c2 = SENSOR[size]
    u = 1.0 if pipe_len_unit == "in" else 25.4
    b = f32(4 * D * d * u / (3.14159 * Deq ** 2))
    K = f32((1 - c1 * b) / math.sqrt(1 - c2 * (1 - c1 * b) ** 2))
    return b, K


def duct_factor(D, W, unit):
    """Friction-factor ratio of a rectangular duct D x W (pipe length units)."""
    ND = LENGTH[unit]
    Deq = math.sqrt(4 * W * D / 3.14159)
    a, s = (ND * D, ND * W) if W < D else (ND * W, ND * D)
    eps, V, nu = 0.001 * ND, 100.0, 0.00016
    r = s / a
    phi = 0.66667 + 0.45833 * r * (2 - r)
    fRe = 64 / phi
    Dh = 4 * a * s / (2 * (a + s))
    Dl = 64 * Dh / fRe
    Re_p = V * ND * Deq / nu
    Re_d = V * Dl / nu

    def f(e_over_d, Re):
        return (1.14 - 2 * math.log10(e_over_d + 21.25 / Re ** 0.9)) ** -2

    fp = f(eps / (ND * Deq), Re_p)
    fd = f(eps / Dl, Re_d)
    return (fp * Dl / (fd * ND * Deq)) ** 0.25, Deq, a / s


def expansion(b, hw_int, Pfa_int, gamma):
    return f32(1 + (-0.4191 * (1 - b) ** 2 + 0.18093) * hw_int / (Pfa_int * gamma))


def absolute_temp(t, unit):
    # degF or degC to degR; K to degR; degR as is.
    return {"°F": (t + 459.67), "°R": t, "°C": (t + 273.15) * 1.8, "K": t * 1.8}[unit]


def absolute_pres(p, unit, kind, Pa, Pa_unit):
    """Flowing pressure in lbf/ft^2 absolute."""
    p_int = p * PRES[unit]
    return p_int + (Pa * PRES[Pa_unit] if kind == "Gauge" else 0.0)


def case(name, *, size, D, W=None, unit="in", fluid, q, goal, dens, flow_unit, dp_unit,
         values, rho, rho_factor=1.0, P=(0, 0, 0), P_unit="PSI", P_kind="Gauge",
         T=(60, 60, 60), T_unit="°F", Zf=(1, 1, 1), gamma=1.3, Zb=1.0,
         Tb=60.0, Tb_unit="°F", Pb=14.73, Pb_unit="PSI", Pa=14.73, Pa_unit="PSI",
         rhob=0.0, K_override=None):
    """values: the three flows (goal 0) or DPs (goal 1) as entered; returns the results."""
    ND = LENGTH[unit]
    if W is None:
        Deq = D
        b, K = blockage_and_k(size, D, Deq, unit)
    else:
        factor, Deq, _ = duct_factor(D, W, unit)
        b, K = blockage_and_k(size, D, Deq, unit)
        K = f32(K * factor)
    if K_override is not None:
        K = K_override
    A = (ND * Deq) ** 2  # ft^2 times 4/pi, folded into the area constant
    Nq, Nhw = FLOW[flow_unit], DP[dp_unit]
    Tb_R = absolute_temp(Tb, Tb_unit)
    Pb_int = Pb * PRES[Pb_unit]
    out = []
    for i in range(3):
        Pfa = absolute_pres(P[i], P_unit, P_kind, Pa, Pa_unit)   # lbf/ft^2
        Tfa = absolute_temp(T[i], T_unit)                        # degR
        if dens in ("ideal", "real", "mw"):
            sg = rho[i]
            n0 = N0[dens][0 if q == "mass" else 1]
            zb_root = math.sqrt(Zb) if dens == "real" else 1.0
            # C_int: flow in internal units per sqrt(lbf/ft^2 * lbf/ft^2 / (degR))
            if q == "mass":
                C = n0 * K * A * math.sqrt(sg) * zb_root
                flow_of = lambda C, hw: C * math.sqrt(hw * Pfa / (Zf[i] * Tfa))
            elif q == "act":
                C = n0 * K * A / math.sqrt(sg) / zb_root
                flow_of = lambda C, hw: C * math.sqrt(hw * Zf[i] * Tfa / Pfa)
            else:
                C = n0 * K * A * Tb_R * Zb / (Pb_int * math.sqrt(sg)) / zb_root
                flow_of = lambda C, hw: C * math.sqrt(hw * Pfa / (Zf[i] * Tfa))
            yv_applies = True
        else:
            r = rho[i] * rho_factor  # lbm/ft^3
            if q == "mass":
                C = AREA_ROOT_2GC * K * A * math.sqrt(r)
            elif q == "act":
                C = AREA_ROOT_2GC * K * A / math.sqrt(r)
            else:
                C = AREA_ROOT_2GC * K * A * math.sqrt(r) / (rhob * rho_factor)
            flow_of = lambda C, hw: C * math.sqrt(hw)
            yv_applies = fluid != "liquid"
        if goal == 0:
            Q = values[i] * Nq
            # flow_of is linear in C and in sqrt(hw): solve for hw.
            hw = f32((Q / flow_of(C, 1.0)) ** 2)
            if yv_applies:
                Y = expansion(b, hw, Pfa, gamma)
                hw = f32((Q / flow_of(C * Y, 1.0)) ** 2)
            out.append(hw / Nhw)
        else:
            hw = values[i] * Nhw
            if yv_applies:
                C *= expansion(b, hw, Pfa, gamma)
            out.append(flow_of(C, hw) / Nq)
    return name, b, K, out


US_GAS = dict(size="10", D=7.981, fluid="gas", dp_unit="in H2O",
              P=(150, 100, 50), T=(100, 80, 60), Zf=(0.98, 0.985, 0.99), gamma=1.3)
CASES = [
    case("liquid DP from mass flow", size="05", D=6, fluid="liquid", q="mass", goal=0,
         dens="lbm", flow_unit="lbm/hr", dp_unit="in H2O", values=(100000, 50000, 25000),
         rho=(62.3, 62.3, 62.3), P=(100, 50, 0)),
    case("liquid DP from actual volume flow", size="10", D=7.981, fluid="liquid", q="act",
         goal=0, dens="sg", flow_unit="GPM", dp_unit="in H2O", values=(500, 250, 120),
         rho=(1.0, 1.0, 0.98), rho_factor=62.3663),
    case("liquid actual volume flow from DP", size="15", D=10.02, fluid="liquid", q="act",
         goal=1, dens="lbm", flow_unit="GPM", dp_unit="in H2O", values=(100, 25, 4),
         rho=(62.0, 62.0, 62.0)),
    case("gas S.G. ideal DP from mass flow", q="mass", goal=0, dens="ideal",
         flow_unit="lbm/hr", values=(20000, 10000, 5000), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. ideal DP from actual volume flow", q="act", goal=0, dens="ideal",
         flow_unit="ACFM", values=(1500, 1000, 500), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. ideal DP from standard volume flow", q="std", goal=0, dens="ideal",
         flow_unit="SCFM", values=(20000, 10000, 5000), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. ideal mass flow from DP", q="mass", goal=1, dens="ideal",
         flow_unit="lbm/hr", values=(100, 50, 10), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. ideal actual volume flow from DP", q="act", goal=1, dens="ideal",
         flow_unit="ACFM", values=(100, 50, 10), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. ideal standard volume flow from DP", q="std", goal=1, dens="ideal",
         flow_unit="SCFH", values=(100, 50, 10), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. real DP from mass flow", q="mass", goal=0, dens="real", Zb=0.998,
         flow_unit="lbm/hr", values=(20000, 10000, 5000), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. real DP from actual volume flow", q="act", goal=0, dens="real", Zb=0.998,
         flow_unit="ACFM", values=(1500, 1000, 500), rho=(0.65,) * 3, **US_GAS),
    case("gas S.G. real standard volume flow from DP", q="std", goal=1, dens="real",
         Zb=0.998, flow_unit="SCFM", values=(100, 50, 10), rho=(0.65,) * 3, **US_GAS),
    case("gas molecular weight standard volume flow from DP", q="std", goal=1, dens="mw",
         Zb=0.998, flow_unit="SCFM", values=(100, 50, 10), rho=(18.8,) * 3, **US_GAS),
    case("gas molecular weight mass flow from DP", q="mass", goal=1, dens="mw",
         flow_unit="lbm/hr", values=(100, 50, 10), rho=(18.8,) * 3, **US_GAS),
    # Base density 0.0497 lbm/ft^3 divides the mass flow into a standard volume.
    case("gas density standard volume flow from DP", q="std", goal=1, dens="lbm",
         flow_unit="SCFM", values=(100, 50, 10), rho=(0.55, 0.40, 0.25), rhob=0.0497,
         **US_GAS),
    case("gas density DP from mass flow", q="mass", goal=0, dens="lbm", flow_unit="lbm/hr",
         values=(20000, 10000, 5000), rho=(0.55, 0.40, 0.25), **US_GAS),
    case("steam density DP from mass flow", size="15", D=10.02, fluid="steam", q="mass",
         goal=0, dens="lbm", flow_unit="lbm/hr", dp_unit="in H2O",
         values=(50000, 30000, 10000), rho=(0.3627,) * 3, P=(150, 150, 150),
         T=(400, 400, 400), gamma=1.3),
    case("steam density mass flow from DP", size="15", D=10.02, fluid="steam", q="mass",
         goal=1, dens="lbm", flow_unit="lbm/hr", dp_unit="in H2O", values=(100, 40, 5),
         rho=(0.3627,) * 3, P=(150, 150, 150), T=(400, 400, 400), gamma=1.3),
    case("metric gas S.G. ideal DP from mass flow", size="10", D=202.7, unit="mm",
         fluid="gas", q="mass", goal=0, dens="ideal", flow_unit="kg/hr", dp_unit="mm H2O",
         values=(9000, 4500, 2250), rho=(0.65,) * 3, P=(1000, 700, 300), P_unit="KPa",
         T=(40, 30, 15), T_unit="°C", Zf=(0.98, 0.985, 0.99), gamma=1.3,
         Tb=15.6, Tb_unit="°C", Pb=101.32, Pb_unit="KPa", Pa=101.32, Pa_unit="KPa"),
    case("metric gas S.G. ideal standard volume flow from DP", size="10", D=202.7,
         unit="mm", fluid="gas", q="std", goal=1, dens="ideal", flow_unit="NM^3/H",
         dp_unit="mm H2O", values=(1.2, 0.8, 1), rho=(0.65,) * 3, P=(500, 500, 500),
         P_unit="KPa", T=(20, 20, 20), T_unit="°C", Tb=15.6, Tb_unit="°C", Pb=101.32,
         Pb_unit="KPa", Pa=101.32, Pa_unit="KPa"),
    # Water density at base 1.0 gm/cm^3 makes the S.G. @flow factor 62.43 lbm/ft^3.
    case("metric liquid DP from actual volume flow", size="05", D=152.4, unit="mm",
         fluid="liquid", q="act", goal=0, dens="sg", flow_unit="M^3/H", dp_unit="mm H2O",
         values=(100, 50, 25), rho=(0.85,) * 3, rho_factor=1.0 * 62.43),
    case("square duct liquid DP from mass flow", size="10", D=12, W=12, fluid="liquid",
         q="mass", goal=0, dens="lbm", flow_unit="lbm/hr", dp_unit="in H2O",
         values=(200000, 100000, 50000), rho=(62.3,) * 3),
    case("duct 10 by 40 liquid DP from mass flow", size="10", D=10, W=40, fluid="liquid",
         q="mass", goal=0, dens="lbm", flow_unit="lbm/hr", dp_unit="in H2O",
         values=(200000, 100000, 50000), rho=(62.3,) * 3),
    case("K override liquid DP from mass flow", size="05", D=6, fluid="liquid", q="mass",
         goal=0, dens="lbm", flow_unit="lbm/hr", dp_unit="in H2O",
         values=(100000, 50000, 25000), rho=(62.3,) * 3, K_override=0.65),
    # Flow grows with sqrt(Pfa): absolute 100, 400 and 25 psia at a small DP.
    case("gas S.G. ideal mass flow from DP, three pressures", q="mass", goal=1,
         dens="ideal", flow_unit="lbm/hr", values=(1, 1, 1), rho=(0.65,) * 3,
         **{**US_GAS, "P": (100, 400, 25), "T": (60, 60, 60), "Zf": (1, 1, 1)},
         P_kind="Absolute"),
]

if __name__ == "__main__":
    print("size 05 in 6 in: b = %.5f" % blockage_and_k("05", 6, 6, "in")[0])
    sq, deq, _ = duct_factor(12, 12, "in")
    print("square duct 12 x 12 in: Deq = %.5f in, K factor = %.7g" % (deq, sq))
    wide, _, ratio = duct_factor(10, 40, "in")
    print("duct 10 x 40 in: ratio %.3g, K factor = %.7g" % (ratio, wide))
    for name, b, K, out in CASES:
        print("%-52s b %.7g  K %.7g  results %s" % (name, b, K, ", ".join("%.7g" % v for v in out)))
