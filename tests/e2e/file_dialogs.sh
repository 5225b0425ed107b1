# The File commands' questions as a user meets them: an overwrite declined in
# Save as leaves the application's own name, so the next Save writes that file
# and never the one declined; Open with unsaved changes asks first, and CANCEL
# there keeps them.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT
mkdir "$work/jobs"
head -c 3792 /dev/zero | tr '\0' 'o' > "$work/jobs/old.app"
old_sum=$(md5sum < "$work/jobs/old.app")

# Waits until the pane no longer shows the pattern.
wait_gone() { # pattern
    local waited=0
    while e2e_screen | grep -qE -- "$1"; do
        sleep 0.1
        waited=$((waited + 1))
        [ "$waited" -lt 50 ] || { echo "still shown: $1" >&2; e2e_screen >&2; return 1; }
    done
}
inode() { stat -c %i "$1"; }
# The name on row 1, and nothing after it.
name_is() {
    e2e_row 1 | grep -qE "File Name:  ${1//./\\.} *\$" || { echo "row 1: $(e2e_row 1)" >&2; return 1; }
}

e2e_start "$work"
e2e_run_qtx "$qtx"
e2e_type_water_application "qa01 10 h t2" "QA01-10-H-T2" 100 70

e2e_keys Left Enter Down Down Down Enter # File > Save as
e2e_wait_for 'File Menu' 5
e2e_type_line "first.app"
e2e_wait_for 'File Name:  first\.app' 5
first=$(inode "$work/first.app")

e2e_keys Enter Down Down Down Enter # File > Save as, onto the file in jobs/
e2e_wait_for 'File Menu' 5
e2e_type_line "jobs/old.app"
e2e_wait_for 'File exists; Overwrite it\?' 5
e2e_keys Enter # CANCEL, the button preselected
wait_gone 'Overwrite it'
name_is first.app

e2e_keys Enter Down Down Enter # File > Save: the application's own file, no question
waited=0
while [ "$(inode "$work/first.app")" = "$first" ]; do
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt 50 ] || { echo "Save did not write first.app" >&2; exit 1; }
done
[ "$(md5sum < "$work/jobs/old.app")" = "$old_sum" ] || { echo "the declined file was written" >&2; exit 1; }
[ "$(stat -c %s "$work/first.app")" = 3351 ] || { echo "first.app of the wrong size" >&2; exit 1; }

# Unsaved changes, then File > Open: the question first, CANCEL selected.
e2e_keys Right Enter Enter # Edit > Fluid & Flow
e2e_wait_for 'Model' 5
e2e_keys Escape
e2e_wait_for 'Edit flow and base conditions' 5
e2e_keys Left Enter Down Enter # File > Open
e2e_wait_for 'Disgard changes to existing file\?' 5
e2e_keys Enter # CANCEL: nothing else happens
wait_gone 'Disgard changes'
if e2e_screen | grep -q 'File Menu'; then echo "Open went on after CANCEL" >&2; exit 1; fi
name_is first.app

e2e_keys Enter Down Enter # File > Open again, and OK this time
e2e_wait_for 'Disgard changes to existing file\?' 5
e2e_keys Left Enter
e2e_wait_for 'File Menu' 5
e2e_keys Escape # no file chosen: the application and its name stay
wait_gone 'File Menu'
name_is first.app

e2e_keys Enter Down Down Down Down Down Enter # File > Exit: the changes are still there
e2e_wait_for 'Disgard changes to existing file\?' 5
e2e_keys Left Enter
e2e_wait_for 'status=0' 10
[ "$(md5sum < "$work/jobs/old.app")" = "$old_sum" ] || { echo "the declined file was written" >&2; exit 1; }
echo "file dialogs: ok"
