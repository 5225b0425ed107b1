# An application typed in, saved with File > Save as into a subdirectory, the
# program ended and started again, and the file opened through the file
# dialog's lists: the entry screen comes back as it was left.
set -eu
qtx=$1
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT
mkdir "$work/jobs"

entry_screen() { e2e_screen | sed -n '2,24p'; }

e2e_start "$work"
e2e_run_qtx "$qtx"

e2e_keys Right Enter Enter # Edit > Fluid & Flow
e2e_type_line "qa01 10 h t2"
e2e_wait_for 'QA01-10-H-T2' 5
e2e_type_line "6"
e2e_type_line "sch 40"
e2e_wait_for '6\.0650' 5
e2e_keys Enter Enter       # ID and wall as looked up
e2e_type_line "liquid"
e2e_type_line "Water"
e2e_keys Enter             # DP from Mass flow
e2e_type_line "200000"
e2e_type_line "150000"
e2e_type_line "80000"
e2e_keys Escape
e2e_wait_for 'Edit flow and base conditions' 5
typed=$(entry_screen)

e2e_keys Left Enter Down Down Down Enter # File > Save as
e2e_wait_for 'File Menu' 5
e2e_type_line "jobs/plant 7.app"
e2e_wait_for 'File Name:  plant 7\.app' 5
[ -f "$work/jobs/plant 7.app" ] || { echo "no file written" >&2; exit 1; }
[ "$(stat -c %s "$work/jobs/plant 7.app")" = 3351 ] || { echo "file of the wrong size" >&2; exit 1; }

e2e_keys Enter Down Down Down Down Down Enter # File > Exit, nothing left unsaved
e2e_wait_for 'status=0' 10

e2e_run_qtx "$qtx" again
e2e_keys Enter Down Enter # File > Open
e2e_wait_for 'File Menu' 5
e2e_type_line "jobs"       # into the subdirectory; the field shows *.* again
e2e_wait_for 'Path: .*/jobs' 5
e2e_keys Down              # the file list
e2e_wait_for '│ plant 7\.app' 5
e2e_keys Enter
e2e_wait_for 'File Name:  plant 7\.app' 5
opened=$(entry_screen)
if [ "$opened" != "$typed" ]; then
    echo "entry screen after Open differs:" >&2
    diff <(echo "$typed") <(echo "$opened") >&2 || true
    exit 1
fi

e2e_keys Enter Down Down Down Down Down Enter # File > Exit, no question after Open
e2e_wait_for 'again=0' 10
echo "save and open: ok"
