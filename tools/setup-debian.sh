#!/usr/bin/env bash
# Installs the Debian packages qtx needs to build, run and test; does nothing
# when they are all there. Runs apt-get as root, or through sudo.
set -eu
packages="g++ clang libclang-rt-dev make cmake pkg-config libncurses-dev libcups2-dev libcairo2-dev fonts-dejavu-core googletest libgtest-dev libgmock-dev libbenchmark-dev tmux cups-daemon cups-client poppler-utils groff-base dpkg-dev file"
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
as_root=""
[ "$(id -u)" -eq 0 ] || as_root="sudo"
echo "installing:$missing"
$as_root apt-get update -qq
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing >/dev/null
