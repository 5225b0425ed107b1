# A new user types a whole liquid application, leaves the entry screen and
# runs Flow Calc > Quick Calc: the differential pressures appear on the summary
# and on the entry screen.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT

e2e_start "$work"
e2e_run_qtx "$qtx"

e2e_type_water_application "qa01 10 h t2" 'QA01-10-H-T2' 100 70

e2e_keys Right Enter Enter # Flow Calc > Quick Calc
e2e_wait_for 'QUICK CALC RESULTS' 5

# Worked out by hand from the flow equations: size 10 sensor in 6.065 in ID,
# b = 0.12890, K = 0.72973, water at 62.3 lbm/ft^3: 6.917, 3.891 and 1.107 in H2O.
check_dps() { # a line holding the three values
    echo "${1#*Diff Pressure}" | grep -oE '[0-9]+\.[0-9]+' | head -3 | awk '
        BEGIN { want[1] = 6.917; want[2] = 3.891; want[3] = 1.1067 }
        { n++; if ($1 < want[n] * 0.998 || $1 > want[n] * 1.002) bad = 1 }
        END { exit (n == 3 && !bad) ? 0 : 1 }'
}
summary_row=$(e2e_screen | grep 'Diff Pressure' | head -1)
if ! check_dps "$summary_row"; then
    echo "summary DP row wrong: |$summary_row|" >&2
    e2e_screen >&2
    exit 1
fi

e2e_keys Enter # close the summary
e2e_wait_for 'Run quick or detailed' 5
entry_row=$(e2e_row 14)
if ! check_dps "${entry_row:20:40}"; then
    echo "entry screen DP row wrong: |$entry_row|" >&2
    exit 1
fi

e2e_keys Left Left Enter Down Down Down Down Down Enter # File > Exit
e2e_wait_for 'Disgard changes' 5
e2e_keys Left Enter # OK: discard the changes
e2e_wait_for 'status=0' 10
echo "liquid application: ok"
