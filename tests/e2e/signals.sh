# Every signal whose default action ends the process, and the crash signals,
# sent to the running program on the menu bar, on the entry screen and in a
# dialog: the terminal is the shell's again (echo and canonical input, cursor
# shown, primary screen) and the status is that of a death by the signal.
# Then a stop and fg under the job-control shell. Each case has a tmux server
# of its own, all at once.
set -eu
qtx=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cases_stop "$work"; rm -rf "$work"' EXIT

# The terminal modes the shell's next command gets, e.g. "icanon echo".
expect_sane_tty() { # tag
    e2e_keys "echo \"stty-$1: \$(stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' ')\"" Enter
    e2e_wait_for "stty-$1: " 5
    e2e_wait_for "stty-$1: icanon echo" 1 || { echo "$1: terminal modes not given back" >&2; return 1; }
}

# Brings the program to the place: menu (the bar), entry (a field of the
# entry screen), dialog (the US/Metric dialog).
go_to() {
    case $1 in
    menu) ;;
    entry) e2e_keys Right Enter Enter ;;
    dialog) e2e_keys Right Right Right Enter Enter; e2e_wait_for 'Base Units' 5 ;;
    esac
    # On the entry screen and in a dialog the cursor shows in the field.
    if [ "$1" != menu ]; then
        local waited=0
        until [ "$(e2e_pane '#{cursor_flag}')" = 1 ]; do
            sleep 0.1
            waited=$((waited + 1))
            [ "$waited" -lt 50 ] || { echo "$1: no field is being edited" >&2; return 1; }
        done
    fi
}

one_signal() { # signal place
    local sig=$1 place=$2 dir=$E2E_DIR
    e2e_start "$dir"
    e2e_keys "ulimit -c 0" Enter # no core files from the crash signals
    e2e_run_with_pid "$dir/pid" "$sig" "$qtx"
    e2e_wait_for 'File Name:' 20
    go_to "$place"
    kill "-$sig" "$(cat "$dir/pid")"
    e2e_wait_for "status-$sig=[0-9]" 10
    e2e_wait_for "status-$sig=$((128 + $(kill -l "$sig")))" 1
    e2e_expect_given_back "SIG$sig on the $place"
    expect_sane_tty "$sig-$place"
}

# Stopped on the menu bar: a sane terminal while stopped; after fg the whole
# screen again, and Shift+Enter still chooses the shifted command (Edit >
# Override Sensor Dimensions with Shift is the flow constant's).
stop_and_continue() {
    local dir=$E2E_DIR
    e2e_start "$dir"
    e2e_tmux set-option -s extended-keys on
    e2e_run_with_pid "$dir/pid" TSTP "$qtx"
    e2e_wait_for 'File Name:' 20
    kill -TSTP "$(cat "$dir/pid")"
    e2e_wait_for 'Stopped' 10
    e2e_expect_given_back "stopped"
    expect_sane_tty stopped
    e2e_keys clear Enter
    e2e_wait_for '^e2e\$ ?$' 5
    e2e_keys fg Enter
    e2e_wait_for 'File Name:' 10
    e2e_wait_for 'Compressibility' 5
    e2e_keys Right Enter Down Down Down Down Down S-Enter
    e2e_wait_for 'Override Flow Constant \(K\)' 5
    kill "$(cat "$dir/pid")"
    # The shell left its command list at the stop: no status line, the prompt.
    e2e_wait_for '^e2e\$ ?$' 10
    e2e_expect_given_back "continued, then ended"
}

for place in menu entry dialog; do
    for sig in INT TERM HUP QUIT PIPE ALRM USR1 USR2 SEGV BUS FPE ABRT; do
        e2e_case "$work" "$sig-$place" one_signal "$sig" "$place" &
    done
done
e2e_case "$work" TSTP stop_and_continue &
wait

e2e_case_results "$work" || exit 1
echo "signals: ok"
