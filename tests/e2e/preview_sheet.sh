# A user types a liquid application, previews the flow calculation sheet,
# pages through it and leaves it with Esc: the entry screen and the menu are
# back as they were.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT

e2e_start "$work"
e2e_run_qtx "$qtx"

e2e_type_water_application "qa01 10 h t2" 'QA01-10-H-T2' 100 70
before=$(e2e_screen | sed -n '2,24p')

e2e_keys Right Enter Down Down Down Enter # Flow Calc > Preview
e2e_wait_for 'FLOW CALCULATION' 5
e2e_expect_at 2 1 'KORMO, INC'
e2e_row 25 | grep -q 'Page Up, and Page Down to scroll | \[F3\] to Print | Esc to exit\.' || {
    echo "no viewer help on the message line: |$(e2e_row 25)|" >&2; exit 1; }
e2e_row 6 | grep -q '^Model Number │ QA01-10-H-T2' || { echo "no model on the sheet: |$(e2e_row 6)|" >&2; exit 1; }

e2e_keys PageDown
e2e_wait_for '^Constants:' 5
e2e_expect_at 2 1 'Constants:'
e2e_keys PageDown
e2e_wait_for '^Restrictions:|^WARNING' 5
e2e_expect_at 21 1 'Notes:'
e2e_keys Up
e2e_wait_for '^Restrictions:|^WARNING' 5
e2e_expect_at 22 1 'Notes:'
e2e_keys PageUp PageUp
e2e_wait_for 'FLOW CALCULATION' 5

e2e_keys Escape
e2e_wait_for 'Fluid Properties:' 5
after=$(e2e_screen | sed -n '2,24p')
# Rows 2-24 as before but for the DP row (row 14), which the calculation filled in.
if [ "$(echo "$before" | sed '13d')" != "$(echo "$after" | sed '13d')" ]; then
    echo "screen not restored after Preview" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    exit 1
fi
e2e_row 14 | grep -qE '6\.9[0-9]+ .*3\.8[0-9]+ .*1\.1[0-9]+' || {
    echo "DP row not calculated: |$(e2e_row 14)|" >&2; exit 1; }

e2e_keys Left Left Enter Down Down Down Down Down Enter # File > Exit
e2e_wait_for 'Disgard changes' 5
e2e_keys Left Enter
e2e_wait_for 'status=0' 10
echo "preview sheet: ok"
