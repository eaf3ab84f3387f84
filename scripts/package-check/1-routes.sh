#!/bin/bash
# The README's install routes: the run command's build folder and a build of one's own,
# each installed with cmake --install and checked by the install test.
#   bash scripts/package-check/1-routes.sh WORK    (from scripts/package-check.sh, as root)
source "$(dirname "$0")/step.sh" "$@"

echo "== 1. the README's routes: the run command's build folder, and a build of one's own"
bash scripts/build.sh "$work/run" >/dev/null
bash tests/install/check-install.sh "$work/run" "$id" "$version" data/championship.txt
cmake -S . -B "$work/own" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$work/own" >/dev/null
bash tests/install/check-install.sh "$work/own" "$id" "$version" data/championship.txt
