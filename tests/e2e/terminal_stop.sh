# Stopped by job control and brought back with fg: modified-key reporting
# (Shift+Enter) is given back while stopped and asked for again, with the
# whole screen, on continuing.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT
pid="$work/pid"
log="$work/out.log"

last_request() { grep -ao $'\e\\[>4[;0-9]*m' "$log" | tail -1 | cat -v; }

e2e_start "$work"
e2e_record_output "$log"
e2e_run_with_pid "$pid" stop "$qtx"
e2e_wait_for 'File Name:' 15
[ "$(last_request)" = '^[[>4;1m' ] || { echo "reporting not asked for: $(last_request)" >&2; exit 1; }

kill -TSTP "$(cat "$pid")"
e2e_wait_for 'Stopped' 10
e2e_expect_given_back "stopped"
[ "$(last_request)" = '^[[>4m' ] || { echo "reporting left on while stopped: $(last_request)" >&2; exit 1; }

e2e_keys fg Enter
e2e_wait_for 'File Name:' 10
e2e_wait_for 'Fluid Type' 5
[ "$(last_request)" = '^[[>4;1m' ] || { echo "reporting not asked for again: $(last_request)" >&2; exit 1; }
kill "$(cat "$pid")"
e2e_wait_for 'status-stop=[0-9]' 10
echo "terminal_stop: ok"
