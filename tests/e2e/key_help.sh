# F1 in every place a new user meets: the help box comes with its title and
# the keys of the place, any key takes it away, and the screen and the cursor
# are exactly as they were.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_cleanup "$work"' EXIT

# Waits until the pane shows exactly the text again, up to the given seconds.
wait_for_screen() { # text, seconds
    local want=$1 limit=${2:-5} waited=0
    while [ "$(e2e_screen)" != "$want" ]; do
        sleep 0.1
        waited=$((waited + 1))
        if [ "$waited" -ge $((limit * 10)) ]; then
            echo "the screen did not come back:" >&2
            diff <(echo "$want") <(e2e_screen) >&2 || true
            return 1
        fi
    done
}

# Where the cursor is when it is shown; a hidden cursor is wherever the
# terminal's last output left it.
cursor_now() {
    if [ "$(e2e_pane '#{cursor_flag}')" = 1 ]; then e2e_pane '#{cursor_x},#{cursor_y}'; else echo hidden; fi
}

# F1, the box's title and one key line (grep -E patterns), then a key that
# closes it; the screen and the cursor as before.
help_here() { # title, key line
    local before cursor
    before=$(e2e_screen)
    cursor=$(cursor_now)
    e2e_keys F1
    e2e_wait_for "Keys: $1 " 5
    if ! e2e_screen | grep -qE -- "$2"; then
        echo "box '$1' lacks the line '$2'" >&2
        e2e_screen >&2
        return 1
    fi
    e2e_keys x
    wait_for_screen "$before"
    if [ "$(cursor_now)" != "$cursor" ]; then
        echo "box '$1': cursor $(cursor_now), was $cursor" >&2
        return 1
    fi
}

head -c 3351 /dev/zero > "$work/plant.app" # one name in the File Menu's file list

e2e_start "$work"
e2e_run_qtx "$qtx"

help_here 'menu bar' 'Left Right +move between the menu titles'
e2e_keys Enter
e2e_wait_for 'Enter new data' 5
help_here 'pull-down menu' 'F12 +makes the next key a shifted one'
e2e_keys Escape

e2e_type_water_application "qa01 10 h t2" 'QA01-10-H-T2' 100 70

# The Fluid & Flow screen: on the Model field, in its model lists, in the
# schedule's list and on the maximum flow, with the cursor moved and insert on.
e2e_keys Enter Enter
e2e_wait_for 'Enter fluid and flow data' 5
help_here 'Fluid & Flow screen' 'Field +Model'
e2e_keys F2
e2e_wait_for 'Regular Model' 5
help_here 'sensor model list \(Model\)' 'Esc +keep the code chosen before'
e2e_keys Escape Escape Escape Escape
e2e_wait_for 'QA01-10-H-T2' 5
e2e_keys Down Down F2
e2e_wait_for 'SCH 80' 5
help_here 'pick list' 'Enter +choose the highlighted entry'
e2e_keys Escape Down Down Down Down Down Down Right Right Insert
e2e_wait_for '│INS│' 5
help_here 'Fluid & Flow screen' 'F3 +copy this maximum into the nominal and minimum columns'
help_here 'Fluid & Flow screen' 'Unit +lbm/hr'
e2e_keys Insert
e2e_wait_for '│OVR│' 5
e2e_keys Escape
e2e_wait_for 'Edit flow and base conditions' 5

# A form dialog: Edit > Base Conditions, on its first field.
e2e_keys Enter Down Enter
e2e_wait_for 'Change the base conditions' 5
e2e_wait_for 'Base' 5
help_here 'dialog \(Base\)' 'Esc +cancel the dialog'
e2e_keys Escape
e2e_wait_for 'Edit flow and base conditions' 5

# The report viewer: Flow Calc > Detail Flow.
e2e_keys Right Enter Down Enter
e2e_wait_for 'Page Down to scroll' 10
help_here 'report viewer' 'PgUp PgDn +scroll one page'
e2e_keys Escape
e2e_wait_for 'Run quick or detailed' 5

# A message box: Flow Calc > Export, whose qtx.csv cannot be written (a
# directory of that name stands in the way).
mkdir "$work/qtx.csv"
e2e_keys Enter Down Down Down Down Down Enter
e2e_wait_for 'File error, changes not saved' 5
help_here 'message box' 'Enter +close the message'
e2e_keys Enter
e2e_wait_for 'Run quick or detailed' 5

# File > Open asks about the changes first: a question box, then OK, and
# the File Menu, in the name field and in the file list.
e2e_keys Left Left Enter Down Enter
e2e_wait_for 'Disgard changes' 5
help_here 'message box' 'Esc +answer CANCEL'
e2e_keys Left Enter
e2e_wait_for 'File Menu' 5
e2e_wait_for 'plant\.app' 5
help_here 'File Menu, file name' 'Down Shift\+Tab +on to the lists'
e2e_keys Down
help_here 'File Menu, lists' 'Up Down +move in the list'
e2e_keys Escape
e2e_wait_for 'File commands' 5

e2e_keys Enter Down Down Down Down Down Enter # File > Exit, the changes given up
e2e_wait_for 'Disgard changes' 5
e2e_keys Left Enter
e2e_wait_for 'status=0' 10
echo "key_help: ok"
