# A water application typed in, its transmitter given in Edit > Transmitter &
# Accuracy (the density uncertainty left empty), then Flow Calc > Measurement:
# the report shows the figures, the inputs as typed and the one not given.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT

e2e_start "$work"
e2e_run_qtx "$qtx"
e2e_type_water_application "qa01 10 h t2" "QA01-10-H-T2" 100 70

e2e_keys Enter Down Down Down Down Down Down Enter # Edit > Transmitter & Accuracy
e2e_wait_for 'DP range \(upper value\) : +in H2O' 5
e2e_type_line "10"
e2e_type_line "0.1"
e2e_type_line "1.0"
e2e_keys Enter Enter # the density uncertainty left empty; OK
e2e_wait_for 'Edit flow and base conditions' 5

e2e_keys Right Enter Down Down Down Down Down Down Enter # Flow Calc > Measurement
e2e_wait_for 'Velocity in the pipe' 10
e2e_wait_for 'Transmitter range  : 10 in H2O' 5
e2e_wait_for 'Density uncertainty: not given' 5
# 200000 lbm/hr of 62.3 lbm/ft^3 in 6.065 in: 4.44 ft/s; 6.91704 in H2O is 69.2 % of 10.
e2e_wait_for 'Velocity in the pipe +│ +4\.44 ' 5
e2e_wait_for 'DP, % of transmitter range +│ +69\.2 ' 5
e2e_keys Escape
e2e_wait_for 'Run quick or detailed' 5

e2e_keys Left Left Enter Down Down Down Down Down Enter # File > Exit
e2e_wait_for 'Disgard changes' 5
e2e_keys Left Enter # OK: discard the changes
e2e_wait_for 'status=0' 10
echo "measurement: ok"
