#!/bin/bash
# The program started with no display at all: one line on stderr, a plain failure exit,
# no abort.
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" 2>"$err" >/dev/null
status=$?
lines=$(wc -l <"$err")
echo "exit status $status, stderr:"
cat "$err"
[ "$status" -eq 1 ] || { echo "expected exit status 1"; exit 1; }
[ "$lines" -eq 1 ] || { echo "expected exactly one line on stderr, got $lines"; exit 1; }
grep -q 'display' "$err" || { echo "the line should name the missing display"; exit 1; }
