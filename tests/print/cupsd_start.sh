#!/usr/bin/env bash
# Starts a private print scheduler for the printing tests, in the directory
# given: its own configuration, a Unix socket there (no network port) and a
# "capture" backend that copies every job it receives into DIR/jobs. Adds the
# queue "capture" (the default) and prints the socket path. Stop it with
# cupsd_stop.sh DIR. Exits 77 with the reason when the scheduler cannot run
# here at all (not root, not installed); a scheduler that should start and
# does not is a failure (1), so a machine that can run it never skips.
set -eu
dir=$(readlink -f "$1")
cupsd=/usr/sbin/cupsd
[ -x "$cupsd" ] || { echo "no print scheduler ($cupsd; Debian package cups-daemon)" >&2; exit 77; }
command -v lpadmin >/dev/null || { echo "no lpadmin (Debian package cups-client)" >&2; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "the print scheduler needs to run as root" >&2; exit 77; }

mkdir -p "$dir"/{bin/backend,spool/tmp,cache,state,log,jobs,ppd}
chmod 755 "$dir"
chmod 1777 "$dir/jobs"
# Everything the system's scheduler runs, with the capture backend beside it.
for entry in /usr/lib/cups/*; do
    [ "$(basename "$entry")" = backend ] || ln -sfn "$entry" "$dir/bin/"
done
cat > "$dir/bin/backend/capture" <<'SCRIPT'
#!/bin/sh
# capture:DIR  copies the job to DIR/job-ID, whole files only.
[ $# -eq 0 ] && { echo 'direct capture "Unknown" "Capture backend for tests"'; exit 0; }
out=${DEVICE_URI#capture:}
if [ $# -ge 6 ]; then cat "$6" >"$out/.job-$1"; else cat >"$out/.job-$1"; fi
mv "$out/.job-$1" "$out/job-$1"
SCRIPT
chmod 700 "$dir/bin/backend/capture" # run as root, so it may write anywhere

cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
ServerBin $dir/bin
DataDir /usr/share/cups
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
FileDevice No
CONF
cat > "$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF

export CUPS_SERVER="$dir/cups.sock"
# A scheduler that ends at once (seen now and then when many start together on a
# loaded machine) is started again, up to three times, before it counts as failed.
for _ in 1 2 3; do
    "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >>"$dir/log/stdout" 2>&1 &
    echo $! >"$dir/cupsd.pid"
    for _ in $(seq 100); do
        lpstat -r >/dev/null 2>&1 && break
        kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break
        sleep 0.1
    done
    lpstat -r >/dev/null 2>&1 && break
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
    wait "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
    sleep 0.2
done
if ! lpstat -r >/dev/null 2>&1; then
    echo "the print scheduler did not start:" >&2
    cat "$dir/log/stdout" "$dir/log/error_log" 2>/dev/null >&2 || true
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
    exit 1
fi
# A queue without a driver passes every job to the backend as it came.
if ! lpadmin -p capture -E -v "capture:$dir/jobs" >"$dir/log/lpadmin" 2>&1 ||
    ! lpadmin -d capture >>"$dir/log/lpadmin" 2>&1; then
    echo "the queue could not be added:" >&2
    cat "$dir/log/lpadmin" >&2
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
    exit 1
fi
echo "$dir/cups.sock"
