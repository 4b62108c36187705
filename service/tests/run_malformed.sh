#!/bin/sh
# Starts studyquill-service on a free loopback port with a throwaway data folder, runs a check
# program (the malformed-request check, the limits check) against it, and stops it again;
# fails if the check failed, or the service died or did not stop cleanly.
# Usage: run_malformed.sh SERVICE_BINARY CHECK_BINARY
set -u
service=$1
check=$2
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$service" --port 0 --data-dir "$work/data" --fast-hash >"$work/stdout" 2>"$work/stderr" &
pid=$!

port=""
# A sanitizer build seeding a new database on a busy machine can take tens of seconds.
tries=0
while [ -z "$port" ] && [ "$tries" -lt 1200 ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "service exited during start:" >&2
        cat "$work/stderr" >&2
        exit 1
    fi
    port=$(sed -n '1s|^listening on https://127\.0\.0\.1:\([0-9][0-9]*\)$|\1|p' "$work/stdout")
    [ -n "$port" ] || { sleep 0.05; tries=$((tries + 1)); }
done
if [ -z "$port" ]; then
    echo "service did not report its port" >&2
    exit 1
fi

"$check" "$port"
status=$?

if ! kill -0 "$pid" 2>/dev/null; then
    echo "service died during the check:" >&2
    cat "$work/stderr" >&2
    exit 1
fi
kill -TERM "$pid"
wait "$pid"
stopped=$?
pid=""
if [ "$stopped" -ne 0 ]; then
    echo "service exited with $stopped after SIGTERM" >&2
    cat "$work/stderr" >&2
    exit 1
fi
exit "$status"
