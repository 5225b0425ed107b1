# Drives the real binary in a private tmux server at 80 x 25.
# Waits are for screen content, never for a fixed time.

E2E_SOCKET="qtx-e2e-$$"
E2E_SESSION=e2e

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_start() { # directory to run in [, rows of the pane]
    local dir=$1 rows=${2:-25}
    e2e_tmux -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y "$rows" \
        "cd '$dir' && env -i PATH=/usr/bin:/bin HOME='$dir' HISTFILE=/dev/null TERM=tmux-256color LANG=C.UTF-8 PS1='e2e\$ ' bash --norc --noprofile"
    e2e_tmux set-option -t "$E2E_SESSION" status off >/dev/null
    e2e_wait_for 'e2e\$' 10
}

e2e_stop() { e2e_tmux kill-server 2>/dev/null || true; }

# Ends the tmux server and removes the directory; the program may still be
# writing its files there as it ends on the hang-up, so removing is retried.
e2e_cleanup() {
    local dir=$1 tries=0
    e2e_stop
    until rm -rf "$dir" 2>/dev/null; do
        tries=$((tries + 1))
        [ "$tries" -lt 50 ] || { rm -rf "$dir"; return; }
        sleep 0.1
    done
}

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION"; }

e2e_row() { e2e_screen | sed -n "${1}p"; }

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }

# Waits until the pane shows the pattern (grep -E), up to the given seconds.
e2e_wait_for() {
    local pattern=$1 limit=${2:-15} waited=0
    while ! e2e_screen | grep -qE -- "$pattern"; do
        sleep 0.1
        waited=$((waited + 1))
        if [ "$waited" -ge $((limit * 10)) ]; then
            echo "timed out waiting for: $pattern" >&2
            e2e_screen >&2
            return 1
        fi
    done
}

# Checks that the text stands on the row from the column (1-based).
e2e_expect_at() {
    local row=$1 col=$2 text=$3 line
    line=$(e2e_row "$row")
    if [ "${line:$((col - 1)):${#text}}" != "$text" ]; then
        echo "row $row column $col: want '$text', got '${line:$((col - 1)):${#text}}'" >&2
        echo "row $row: |$line|" >&2
        return 1
    fi
}

# A tmux format of the pane, such as '#{alternate_on}' or '#{cursor_flag}'.
e2e_pane() { e2e_tmux display-message -p -t "$E2E_SESSION" "$1"; }

# Appends everything the pane is sent from now on to the file.
e2e_record_output() { e2e_tmux pipe-pane -t "$E2E_SESSION" -o "cat >> '$1'"; }

# Runs the program in the pane with its pid in the file; the shell then prints
# "status-TAG=N". Arguments: pid file, tag, the command line (already quoted).
e2e_run_with_pid() {
    local pidfile=$1 tag=$2 command=$3
    rm -f "$pidfile"
    e2e_keys "bash -c 'echo \$\$ > \"$pidfile\"; exec $command'; echo \"status-$tag=\$?\"" Enter
    local waited=0
    while [ ! -s "$pidfile" ]; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 100 ] || { echo "no pid file" >&2; return 1; }
    done
}

# The terminal is the shell's again: primary screen, cursor shown.
e2e_expect_given_back() {
    local what=$1
    if [ "$(e2e_pane '#{alternate_on} #{cursor_flag}')" != "0 1" ]; then
        echo "$what: terminal not given back (alternate screen, cursor: $(e2e_pane '#{alternate_on} #{cursor_flag}'))" >&2
        return 1
    fi
}

# Types the text as it stands, then Enter.
e2e_type_line() { e2e_tmux send-keys -t "$E2E_SESSION" -l "$1"; e2e_keys Enter; }

# On the main screen: Edit > Fluid & Flow, a water application (the model
# given, 6 in SCH 40, DP from 200000/150000/80000 lbm/hr, the maximum pressure
# and temperature given, then 100 psig and 70 degF, 62.3 lbm/ft^3), then back
# to the menu bar.
e2e_type_water_application() { # model text, model as shown, max psig, max degF
    e2e_keys Right Enter Enter
    e2e_type_line "$1"
    e2e_wait_for "$2" 5
    e2e_type_line "6"
    e2e_type_line "sch 40"
    e2e_wait_for '6\.0650' 5 # inside diameter looked up
    e2e_keys Enter Enter       # ID and wall as looked up
    e2e_type_line "liquid"
    e2e_type_line "Water"
    e2e_keys Enter             # DP from Mass flow
    e2e_type_line "200000"; e2e_type_line "150000"; e2e_type_line "80000"
    e2e_keys Enter             # lbm/hr
    e2e_type_line "$3"; e2e_type_line "100"; e2e_type_line "100"
    e2e_type_line "psi"
    e2e_type_line "gauge"
    e2e_type_line "$4"; e2e_type_line "70"; e2e_type_line "70"
    e2e_type_line "°F"
    e2e_type_line "in h2o"
    e2e_type_line "62.3"; e2e_type_line "62.3"; e2e_type_line "62.3"
    e2e_keys Enter             # lbm/ft^3, then round to the model again
    e2e_wait_for '62\.3000 .*62\.3000 .*62\.3000' 5
    e2e_keys Escape
    e2e_wait_for 'Edit flow and base conditions' 5
}

# Starts the program from the pane's shell, which shows "WORD=N" when it ends
# (WORD "status" unless given; a second run takes another word, so the first
# run's line cannot answer for it), and waits for the main screen.
e2e_run_qtx() { # binary [word]
    e2e_keys "'$1'; echo \"${2:-status}=\$?\"" Enter
    e2e_wait_for 'File Name:' 15
}

# Cases run at once (each with &, then wait), each with a tmux server of its
# own and a directory E2E_DIR under the work directory.
e2e_case() { # work directory, case name, then the command and its arguments
    local work=$1 name=$2
    shift 2
    E2E_DIR="$work/$name"
    mkdir -p "$E2E_DIR"
    E2E_SOCKET="qtx-e2e-$$-$name"
    echo "$E2E_SOCKET" > "$E2E_DIR/socket"
    # Not in a condition, so that set -e ends the case at its first failure.
    set +e
    (set -e; "$@") 2> "$E2E_DIR/error"
    [ $? -ne 0 ] || echo ok > "$E2E_DIR/result"
    e2e_stop
}

# After the wait: names each case that failed, with its error; false if any did.
e2e_case_results() { # work directory
    local dir failed=0
    for dir in "$1"/*/; do
        [ -f "$dir/socket" ] || continue
        if [ ! -s "$dir/result" ]; then
            echo "$(basename "$dir"): $(cat "$dir/error")" >&2
            failed=1
        fi
    done
    return $failed
}

# Ends the tmux server of every case (for the trap of an interrupted run).
e2e_cases_stop() { # work directory
    local dir
    for dir in "$1"/*/; do
        E2E_SOCKET=$(cat "$dir/socket" 2>/dev/null) && e2e_stop
    done
    return 0
}
