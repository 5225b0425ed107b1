# A hot-tap sensor with a brass ball valve at 150 degF and 450 psig: Quick Calc
# shows the valve as the limit of both ratings, both exceeded, and the maximum
# insert/retract flow of the sensor held as a cantilever.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT

type_line() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; e2e_keys Enter; }

e2e_start "$work"
e2e_keys "'$qtx'; echo \"status=\$?\"" Enter
e2e_wait_for 'File Name:' 15

e2e_keys Right Enter Enter # Edit > Fluid & Flow
type_line "qh01 10 h t2 b5b"
e2e_wait_for 'QH01-10-H-T2-B5B' 5
type_line "6"
type_line "sch 40"
e2e_wait_for '6\.0650' 5
e2e_keys Enter Enter       # ID and wall as looked up
type_line "liquid"
type_line "Water"
e2e_keys Enter             # DP from Mass flow
type_line "200000"; type_line "150000"; type_line "80000"
e2e_keys Enter             # lbm/hr
type_line "450"; type_line "100"; type_line "100"
type_line "psi"
type_line "gauge"
type_line "150"; type_line "70"; type_line "70"
type_line "°F"
type_line "in h2o"
type_line "62.3"; type_line "62.3"; type_line "62.3"
e2e_keys Enter
e2e_wait_for '62\.3000 .*62\.3000 .*62\.3000' 5
e2e_keys Escape
e2e_wait_for 'Edit flow and base conditions' 5

e2e_keys Right Enter Enter # Flow Calc > Quick Calc
e2e_wait_for 'QUICK CALC RESULTS' 5
# Brass valve: 100 degF at 400 psig or more, 500 - 149.67 = 350 psig at 150 degF;
# the cantilever's limit from tests/data/struct_cases.py ("summary QH01 150 degF").
e2e_expect_at 16 6 '║Max Temp│ 100 °F at  450 PSIG│ 400 °F at  100 PSIG│ Access Valve'
e2e_expect_at 17 6 '║Max Pres│  350 PSIG at 150 °F│  400 PSIG at 100 °F│ Access Valve'
e2e_expect_at 21 6 'Max ins/retrct: 608689.6 lbm/hr (64.0697 in H2O)'
e2e_expect_at 22 6 'Application exceeds allowable values'

e2e_keys Enter # close the summary
e2e_wait_for 'Run quick or detailed' 5
e2e_keys Left Left Enter Down Down Down Down Down Enter # File > Exit
e2e_wait_for 'Disgard changes' 5
e2e_keys Left Enter
e2e_wait_for 'status=0' 10
echo "hot-tap limits: ok"
