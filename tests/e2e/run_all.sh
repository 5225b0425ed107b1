# Runs every end-to-end script against the binary given.
set -eu
qtx=$(readlink -f "$1")
dir=$(dirname "$0")
command -v tmux >/dev/null || { echo "tmux is not installed" >&2; exit 1; }
failed=0
for script in "$dir"/[a-z]*.sh; do
    case $(basename "$script") in lib.sh|run_all.sh) continue ;; esac
    if ! bash "$script" "$qtx"; then
        echo "FAILED: $(basename "$script")" >&2
        failed=1
    fi
done
exit $failed
