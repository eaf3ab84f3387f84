#!/bin/bash
# Builds the program in build-run/ (with all it installs, so that cmake --install works
# from there) and starts it; arguments go to the program:
#   bash scripts/run.sh                           the window
#   bash scripts/run.sh --holes 18 --par 72       the command line
# The build says nothing when it succeeds, and shows the end of its log when it fails.
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
[ -x build-run/bin/vorlands ] \
    || echo "Building the program in build-run/ (the first time installs the Debian packages it needs: a few minutes)" >&2
log=$(mktemp)
if ! bash scripts/build.sh build-run >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    rm -f "$log"
    echo "run.sh: the build failed" >&2
    exit 1
fi
rm -f "$log"
exec build-run/bin/vorlands "$@"
