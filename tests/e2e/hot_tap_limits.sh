# A hot-tap sensor with a brass ball valve at 150 degF and 450 psig: Quick Calc
# shows the valve as the limit of both ratings, both exceeded, and the maximum
# insert/retract flow of the sensor held as a cantilever.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT

e2e_start "$work"
e2e_run_qtx "$qtx"

e2e_type_water_application "qh01 10 h t2 b5b" 'QH01-10-H-T2-B5B' 450 150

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
