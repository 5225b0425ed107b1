# Start-up, the menu bar and File > Exit, as a new user meets them.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT

e2e_start "$work"
e2e_keys "'$qtx'; echo \"status=\$?\"" Enter
e2e_wait_for 'VERSION 4\.11\(p\)' 15
e2e_wait_for 'File Name:' 15

e2e_expect_at 1 3 "File"
e2e_expect_at 1 9 "Edit"
e2e_expect_at 1 15 "Flow Calc"
e2e_expect_at 1 26 "Options"
e2e_expect_at 1 53 "File Name:"
e2e_expect_at 25 4 "File commands"
e2e_expect_at 25 75 "│OVR│"

# The Fluid & Flow screen of a new application.
e2e_expect_at 2 1 "╔═════"
e2e_expect_at 3 3 "Model"
e2e_expect_at 3 36 "Pipe Size"
e2e_expect_at 7 44 "DP from Mass flow"
e2e_expect_at 11 56 "lbm/hr"
e2e_expect_at 17 67 "lbm/ft^3"
e2e_expect_at 18 26 "1.000"
e2e_expect_at 20 37 "1.300"
e2e_expect_at 24 1 "╚═════"

e2e_keys Right
e2e_wait_for 'Edit flow and base conditions' 5
e2e_keys Left Enter
e2e_wait_for 'Enter new data' 5
e2e_expect_at 3 4 "New"
e2e_expect_at 8 4 "Exit"
e2e_keys Down Down Down Down Down
e2e_wait_for 'Leave this program' 5
e2e_keys Enter
e2e_wait_for 'status=0' 10
# The screen was cleared and the shell prompt is back.
e2e_wait_for '^e2e\$ ?$' 5
if e2e_screen | grep -q 'File Name:'; then
    echo "the program's screen was left behind" >&2
    exit 1
fi
echo "spine: ok"
