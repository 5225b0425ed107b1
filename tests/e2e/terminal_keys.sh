# F2 in a dialog opens its pick list under TERMs whose terminfo expects other
# function key forms than the ESC O Q that tmux (like xterm) sends.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT
pid="$work/pid"

e2e_start "$work"
for term in linux xterm-mono ansi; do
    e2e_run_with_pid "$pid" "$term" "env TERM=$term $qtx"
    e2e_wait_for 'File Name:' 15
    e2e_keys Right Right Right Enter # Options
    e2e_wait_for 'US/Metric' 5
    e2e_keys Enter                   # US/Metric: the dialog
    e2e_wait_for 'Base Units' 5
    e2e_keys F2                      # the pick list of the pipe units
    e2e_wait_for '║Metric║' 5
    e2e_keys Down Enter
    e2e_wait_for 'Pipe Size   Metric' 5
    kill "$(cat "$pid")"
    e2e_wait_for "status-$term=[0-9]" 10
done
echo "terminal_keys: ok"
