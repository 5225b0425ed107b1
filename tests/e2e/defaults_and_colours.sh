# Metric defaults and a screen colour chosen once, kept for the next run.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT

keys() { # one key at a time, each after the screen has taken the last
    for key in "$@"; do e2e_keys "$key"; sleep 0.05; done
}
# The label after the model field is in the main screen's colour.
yellow_on_screen() {
    e2e_tmux capture-pane -e -p -t "$E2E_SESSION" | sed -n 3p | grep -q $'\e\\[33m *Pipe Size'
}

start_program() {
    e2e_keys "'$qtx'; echo \"status=\$?\"" Enter
    e2e_wait_for 'File Name:' 15
}

e2e_start "$work"
start_program
if yellow_on_screen; then echo "yellow before it was chosen" >&2; exit 1; fi

# Options > Defaults: Metric base units, a base temperature of 20.
keys Right Right Right Enter Down Enter
e2e_wait_for 'Pipe Size   US' 5
keys Down Home m e t r i c Enter Enter
e2e_wait_for 'Input new base conditions' 5
keys Home Delete Delete Delete Delete Delete Delete 2 0 Enter
for i in $(seq 10); do keys Down; done
keys Enter
# The menu defaults: each first entry.
e2e_wait_for 'Input new defaults' 5
for i in $(seq 5); do keys F2 Enter Enter; done
keys Enter
# The default units: each first entry, but Metric mass flow in kg/min and
# Metric liquid density in kg/m^3.
e2e_wait_for 'Input new default units' 5
for i in $(seq 21); do
    case $i in
    10) keys k g / m i n Enter ;;
    17) keys k g / m ^ 3 Enter ;;
    *) keys F2 Enter Enter ;;
    esac
done
keys Enter
e2e_wait_for 'Defaults written to file' 5
keys Enter

# Options > Display: the main screen in yellow.
keys Enter Down Down Enter
e2e_wait_for 'Setup Monitor Parameters' 5
keys Enter Home Delete Delete Delete Delete Delete Delete Delete Y e l l o w Enter
for i in $(seq 13); do keys Down; done
keys Enter
e2e_wait_for 'Changes written to file' 5
keys Enter
e2e_wait_for 'Options' 5
[ "$(stat -c %s "$work/qtx.dfl")" = 1315 ] || { echo "qtx.dfl is not 1315 bytes" >&2; exit 1; }
[ "$(stat -c %s "$work/qtx.ini")" = 792 ] || { echo "qtx.ini is not 792 bytes" >&2; exit 1; }

# File > Exit, and a new run in the same directory.
keys Left Left Left Enter Up Up Up Up Up Up Down Down Down Down Down Enter
e2e_wait_for 'status=0' 10
start_program
yellow_on_screen || { echo "the chosen colour was not applied at start-up" >&2; exit 1; }
e2e_expect_at 11 56 "kg/min"
e2e_expect_at 17 67 "kg/m^3"
keys Right Enter Down Enter
e2e_wait_for 'Input new base conditions' 5
e2e_expect_at 9 44 "20.000  °C"
e2e_expect_at 10 44 "101.32  KPa"
e2e_expect_at 11 44 "101.32  KPa"
keys Escape
echo "defaults_and_colours: ok"
