#!/usr/bin/env bash
# Manual pages without a warning from groff (every warning on).
set -u
status=0
for page in "$@"; do
    out=$(LC_ALL=C.UTF-8 groff -man -ww -z "$page" 2>&1)
    if [ -n "$out" ]; then
        echo "$page:"
        echo "$out"
        status=1
    fi
done
exit $status
