#!/bin/bash
# Builds the program in build-run/ (with all it installs, so that cmake --install works
# from there) and starts it; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh build-run >&2
exec build-run/bin/vorlands "$@"
