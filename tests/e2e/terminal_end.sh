# Ways the program ends other than its own Exit: input at its end, signals that
# end a process, and a terminal it cannot use. Each gives the terminal back.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT
pid="$work/pid"

e2e_start "$work"
e2e_keys "ulimit -c 0" Enter # SIGQUIT dumps no core into the test directory
e2e_record_output "$work/out.log"

# Input at its end (the program would otherwise poll a readable, empty input
# forever): ended as a hang-up, status 129. timeout only guards the test.
e2e_keys "timeout --foreground 20 '$qtx' < /dev/null; echo \"status-eof=\$?\"" Enter
e2e_wait_for 'status-eof=[0-9]' 25
e2e_wait_for 'status-eof=129' 1
e2e_expect_given_back "end of input"

# Signals whose default action ends the process: terminal given back, and the
# status of a death by that signal.
for sig in QUIT USR1 USR2 ALRM PIPE; do
    e2e_run_with_pid "$pid" "$sig" "$qtx"
    e2e_wait_for 'VERSION 4' 15 # the terminal is taken over: the splash screen
    kill "-$sig" "$(cat "$pid")"
    e2e_wait_for "status-$sig=[0-9]" 10
    e2e_wait_for "status-$sig=$((128 + $(kill -l "$sig")))" 1
    e2e_expect_given_back "SIG$sig"
    last=$(grep -ao $'\e\\[>4[;0-9]*m' "$work/out.log" | tail -1)
    if [ "$last" != $'\e[>4m' ]; then
        echo "SIG$sig: modified-key reporting left on" >&2
        exit 1
    fi
done

# A terminal that cannot move the cursor is refused like an unknown one, and
# nothing at all is written to it.
e2e_keys "TERM=dumb timeout --foreground 20 '$qtx' > dumb.out 2> dumb.err; echo \"status-dumb=\$?\"" Enter
e2e_wait_for 'status-dumb=[0-9]' 25
e2e_wait_for 'status-dumb=1' 1
[ ! -s "$work/dumb.out" ] || { echo "TERM=dumb: output sent: $(od -c "$work/dumb.out" | head -3)" >&2; exit 1; }
grep -qx 'qtx: cannot use this terminal (TERM=dumb)' "$work/dumb.err" ||
    { echo "TERM=dumb: message: $(cat "$work/dumb.err")" >&2; exit 1; }
echo "terminal_end: ok"
