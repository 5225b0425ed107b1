# A terminal smaller than 80 x 25 (80 x 24 is the default of most emulators):
# the program asks once for the size it needs, says what it has and needs and
# how to leave, ends cleanly on q, Esc, F9 and Ctrl+C, and carries on when the
# terminal is made large enough.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT
pid="$work/pid"

e2e_start "$work" 24
e2e_record_output "$work/out.log"

for key in q Escape F9 C-c; do
    e2e_run_with_pid "$pid" "$key" "$qtx"
    e2e_wait_for 'Please enlarge' 15
    e2e_screen | tr '\n' ' ' | grep -q 'at least 80 x 25; this one is 80 x 24' ||
        { echo "size message: $(e2e_screen | head -3)" >&2; exit 1; }
    e2e_screen | tr '\n' ' ' | grep -q 'press q, Esc, F9 or Ctrl+C to quit' ||
        { echo "size message: $(e2e_screen | head -3)" >&2; exit 1; }
    e2e_keys "$key"
    e2e_wait_for "status-$key=[0-9]" 10
    e2e_wait_for "status-$key=0" 1
    e2e_expect_given_back "$key"
done
# The window-size request, once per start.
[ "$(grep -ao $'\e\\[8;25;80t' "$work/out.log" | wc -l)" = 4 ] ||
    { echo "resize requests: $(grep -ao $'\e\\[8;25;80t' "$work/out.log" | wc -l), want 4" >&2; exit 1; }

# Enlarged, the program goes on to its main screen.
e2e_run_with_pid "$pid" big "$qtx"
e2e_wait_for 'Please enlarge' 15
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for 'File Name:' 15
kill "$(cat "$pid")"
e2e_wait_for 'status-big=[0-9]' 10
echo "terminal_size: ok"
