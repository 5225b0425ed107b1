# The override dialogs from the Edit menu, the flow constant through F12 (a
# sticky Shift) and Enter, and F10 on the entry screen, in the real binary.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT

# After New an override switch is empty, so Esc asks for an entry: "No" from
# its list (where it opens), then Esc leaves the dialog.
cancel_new_override() {
    e2e_keys Escape
    e2e_wait_for '║Yes║' 5
    e2e_keys Down Enter
    e2e_wait_for 'Override Enabled : No' 5
    e2e_keys Escape
    e2e_wait_for 'Edit flow and base conditions' 5
}

e2e_start "$work"
e2e_keys "'$qtx'; echo \"status=\$?\"" Enter
e2e_wait_for 'File Name:' 15

# Edit > Override Max T&P: the unit texts stand after the fields of each row.
e2e_keys Right Enter Down Down Down Down Enter
e2e_wait_for 'Maximum Temp and Press Ratings' 5
e2e_expect_at 9 8 "║Sensor      │  150  │   0 °F at    0 PSIG │    0 PSIG at   0 °F ║"
cancel_new_override

# F12 then Enter on Override Sensor Dimensions: the flow constant dialog.
e2e_keys Enter Down Down Down Down Down F12 Enter
e2e_wait_for 'Override Flow Constant \(K\)' 5
e2e_expect_at 9 48 "0.0000"
cancel_new_override
# Without Shift: the support lengths.
e2e_keys Enter Down Down Down Down Down Enter
e2e_wait_for 'Override Support Lengths' 5
e2e_expect_at 12 52 " 0.000"
cancel_new_override

# F10 on the entry screen: four pages of the dump, then the screen as it was.
e2e_keys Enter Enter
e2e_wait_for 'Enter fluid and flow data' 5
e2e_tmux send-keys -t "$E2E_SESSION" -l "QA01-10-H-T2"
e2e_keys Enter # the model taken as typed; the pipe size is next
e2e_wait_for 'QA01-10-H-T2' 5
e2e_keys Up Down # the empty pipe size left once shows N/A; back on it
e2e_wait_for 'Pipe Size N/A' 5
before=$(e2e_screen)
e2e_keys F10
e2e_wait_for 'GLOBALS>>>' 5
e2e_keys Space
e2e_wait_for 'FC_EDITBASE MENU PTR DS AND SEL' 5
e2e_keys Space Space
e2e_wait_for 'Stack left = [0-9]+' 5
e2e_keys Space
e2e_wait_for 'c_env +0 +0 +0 +0' 5
e2e_keys Space
e2e_wait_for 'Pipe Size N/A' 5
[ "$(e2e_screen)" = "$before" ] || { echo "screen differs after the dump" >&2; e2e_screen >&2; exit 1; }
e2e_keys Escape
e2e_wait_for 'Edit flow and base conditions' 5

echo "overrides_and_dump: ok"
