# A water application typed in and saved, then Flow Calc > Export: the message
# line names the file, and the CSV beside the application is the one qtx-batch
# --bom writes for the saved file.
set -eu
qtx=$1
batch=$(dirname "$qtx")/qtx-batch
. "$(dirname "$0")/lib.sh"
work=$(mktemp -d)
trap 'e2e_stop; rm -rf "$work"' EXIT

e2e_start "$work"
e2e_run_qtx "$qtx"
e2e_type_water_application "qa01 05 h t1" "QA01-05-H-T1" 120 80

e2e_keys Left Enter Down Down Down Enter # File > Save as
e2e_wait_for 'File Menu' 5
e2e_type_line "plant.app"
e2e_wait_for 'File Name:  plant\.app' 5

e2e_keys Right Right Enter Down Down Down Down Down Enter # Flow Calc > Export
e2e_wait_for 'Written to plant\.csv' 10
e2e_expect_at 25 4 "Written to plant.csv"

e2e_keys Left Left Enter Down Down Down Down Down Enter # File > Exit
e2e_wait_for 'status=0' 10

[ -f "$work/plant.csv" ] || { echo "no plant.csv written" >&2; exit 1; }
(cd "$work" && "$batch" --bom --no-pdf plant.app > batch.csv) || true
if ! cmp -s "$work/plant.csv" "$work/batch.csv"; then
    echo "the exported row differs from qtx-batch's:" >&2
    diff "$work/batch.csv" "$work/plant.csv" >&2 || true
    exit 1
fi
echo "export row: ok"
