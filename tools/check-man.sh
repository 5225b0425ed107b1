#!/usr/bin/env bash
# Manual pages without a warning from groff (every warning on) and without a
# placeholder; the pages after --built (the build's, plain or gzip-compressed)
# with the version in their footer: check-man.sh VERSION PAGE... --built PAGE...
set -u
version=$1
shift
status=0
built=0
for page in "$@"; do
    if [ "$page" = --built ]; then
        built=1
        continue
    fi
    text=$(zcat -f "$page")
    out=$(printf '%s\n' "$text" | LC_ALL=C.UTF-8 groff -man -ww -z 2>&1)
    if [ -n "$out" ]; then
        echo "$page:"
        echo "$out"
        status=1
    fi
    th=$(printf '%s\n' "$text" | grep -m1 '^\.TH ')
    case "$th" in
    *@*) echo "$page: a placeholder in $th"; status=1 ;;
    esac
    if [ $built = 1 ] && [[ "$th" != *"\"qtx $version\""* ]]; then
        echo "$page: no version $version in $th"
        status=1
    fi
done
exit $status
