# Flow Calc > Print of the real binary reaches a print scheduler started for the
# test: the job is the printer file, byte for byte; with F12 (Shift) the sheet
# is saved as qtx.lst beside the program instead. Skipped, and said so, only
# where the scheduler cannot run at all (not root, packages missing).
set -eu
qtx=$1
here=$(dirname "$0")
. "$here/lib.sh"
work=$(mktemp -d)
sched="$work/sched"
trap 'e2e_stop; bash "$here/../print/cupsd_stop.sh" "$sched"; rm -rf "$work"' EXIT
mkdir "$work/run"

set +e
reason=$(bash "$here/../print/cupsd_start.sh" "$sched" 2>&1 >/dev/null)
started=$?
set -e
if [ "$started" -eq 77 ]; then
    echo "print sheet: skipped: $reason"
    exit 0
fi
[ "$started" -eq 0 ] || { echo "print scheduler: $reason" >&2; exit 1; }

# Waits until the file is there, up to the given seconds.
wait_for_file() {
    local file=$1 limit=$2 waited=0
    while [ ! -f "$file" ]; do
        sleep 0.1
        waited=$((waited + 1))
        if [ "$waited" -ge $((limit * 10)) ]; then
            echo "timed out waiting for $file" >&2
            e2e_screen >&2
            return 1
        fi
    done
}

e2e_start "$work/run"
e2e_keys "CUPS_SERVER='$sched/cups.sock' '$qtx'; echo \"status=\$?\"" Enter
e2e_wait_for 'File Name:' 15

# The untitled application has no pipe: the flow calculation says so, and the
# sheet is printed all the same.
e2e_keys Right Right Enter Down Down Down Down Enter # Flow Calc > Print
e2e_wait_for 'ID needs to be non-zero' 5
e2e_keys Enter
wait_for_file "$sched/jobs/job-1" 20
job="$sched/jobs/job-1"
size=$(stat -c %s "$job")
# ESC "E", 60 lines of 80 with CR LF between them, a form feed.
[ "$size" -eq $((2 + 60 * 80 + 59 * 2 + 1)) ] || { echo "job has $size bytes" >&2; exit 1; }
[ "$(head -c 12 "$job" | od -An -c | tr -s ' ')" = " 033 E K O R M O , I N C" ] ||
    { echo "job starts: $(head -c 12 "$job" | od -An -c)" >&2; exit 1; }
[ "$(tail -c 1 "$job" | od -An -tu1 | tr -d ' ')" = 12 ] || { echo "no form feed at the end" >&2; exit 1; }
e2e_wait_for 'Run quick or detailed' 5

e2e_keys Enter Down Down Down Down F12 Enter # Flow Calc > Print with Shift
e2e_wait_for 'ID needs to be non-zero' 5
e2e_keys Enter
wait_for_file "$work/run/qtx.lst" 10
size=$(stat -c %s "$work/run/qtx.lst")
[ "$size" -eq $((60 * 80 + 59 * 2)) ] || { echo "qtx.lst has $size bytes" >&2; exit 1; }
[ "$(ls "$sched/jobs")" = job-1 ] || { echo "Shift+Print printed: $(ls "$sched/jobs")" >&2; exit 1; }
[ "$(ls "$work/run")" = qtx.lst ] || { echo "left in the directory: $(ls "$work/run")" >&2; exit 1; }

e2e_keys Left Left Enter Down Down Down Down Down Enter # File > Exit
e2e_wait_for 'status=0' 10
echo "print sheet: ok"
