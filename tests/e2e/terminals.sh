# Terminal kinds, character sets and sizes: each starts and ends cleanly
# through File > Exit, or is refused with its message; arrows and function
# keys work in each; without UTF-8 the boxes are drawn with the terminal's
# line-drawing characters (shown by tmux as the letters l q k x). A terminal
# smaller than 80 x 25 has its own test (terminal_size.sh). Each case has a
# tmux server of its own, all at once.
set -eu
qtx=$(readlink -f "$1")
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cases_stop "$work"; rm -rf "$work"' EXIT

expect_row_start() { # row, text, what
    local line
    line=$(e2e_row "$1")
    [ "${line:0:${#2}}" = "$2" ] || { echo "$3: row $1 is |$line|" >&2; return 1; }
}

# Menus, a dialog and its pick list, then File > Exit.
use_and_leave() { # utf8 or c
    local corner='╔══' pick='║Metric║'
    [ "$1" = utf8 ] || corner='lqq' pick='xMetricx'
    expect_row_start 2 "$corner" "boxes"
    e2e_keys Right
    e2e_wait_for 'Edit flow and base conditions' 5
    e2e_keys Left Down
    e2e_wait_for 'Enter new data' 5
    e2e_keys Escape Right Right Right Enter Enter
    e2e_wait_for 'Base Units' 5
    e2e_keys F2
    e2e_wait_for "$pick" 5
    e2e_keys Escape Escape Left Left Left Enter Down Down Down Down Down
    e2e_wait_for 'Leave this program' 5
    e2e_keys Enter
    e2e_wait_for 'status-run=[0-9]' 10
    e2e_wait_for 'status-run=0' 1
    e2e_expect_given_back "File > Exit"
}

start_in() { # columns, rows, then the environment of the program
    local dir=$E2E_DIR
    e2e_start "$dir"
    e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"
    shift 2
    e2e_run_with_pid "$dir/pid" run "env $* $qtx 2> $dir/err"
}

one_kind() { # TERM (or "unset"), LANG
    local term=$1 lang=$2 setting="TERM=$1"
    [ "$term" != unset ] || setting="-u TERM"
    start_in 80 25 "$setting LANG=$lang"
    case $term in
    dumb | unset)
        e2e_wait_for 'status-run=[0-9]' 10
        e2e_wait_for 'status-run=1' 1
        local shown=$term
        [ "$term" != unset ] || shown=
        grep -qx "qtx: cannot use this terminal (TERM=$shown)" "$E2E_DIR/err" ||
            { echo "message: $(cat "$E2E_DIR/err")" >&2; return 1; }
        e2e_expect_given_back "refused"
        ;;
    *)
        e2e_wait_for 'File Name:' 20
        if [ "$lang" = C ]; then use_and_leave c; else use_and_leave utf8; fi
        ;;
    esac
}

# A large terminal: the screen stands at its top left.
large() {
    start_in 132 43 "TERM=xterm-256color LANG=C.UTF-8"
    e2e_wait_for 'File Name:' 20
    use_and_leave utf8
}

# Resized while running: larger, too small (the request to enlarge), and back.
resized() {
    start_in 80 25 "TERM=xterm-256color LANG=C.UTF-8"
    e2e_wait_for 'File Name:' 20
    e2e_tmux resize-window -t "$E2E_SESSION" -x 132 -y 43
    e2e_keys Right
    e2e_wait_for 'Edit flow and base conditions' 5
    e2e_tmux resize-window -t "$E2E_SESSION" -x 70 -y 20
    e2e_wait_for 'enlarge' 10
    e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
    e2e_wait_for 'Compressibility' 10
    e2e_wait_for 'File Name:' 5
    e2e_keys Left
    e2e_wait_for 'File commands' 5
    use_and_leave utf8
}

for lang in C C.UTF-8; do
    for term in xterm-256color xterm linux vt100 xterm-mono screen tmux-256color dumb unset; do
        e2e_case "$work" "$term-$lang" one_kind "$term" "$lang" &
    done
done
e2e_case "$work" large large &
e2e_case "$work" resized resized &
wait

e2e_case_results "$work" || exit 1
echo "terminals: ok"
