#!/bin/bash
# Builds everything and runs every test, four ways:
#   build/          warnings as errors; all tests, the window tests also under valgrind;
#   build-asan/     AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails;
#   build-fuzz/     each libFuzzer target for a short run from its seed corpus;
#   build-windows/  the Windows program, its zip and installer, tested under Wine.
# Each build is configured with its tests on, whatever an earlier configuration left in its
# cache, and a stage that finds no test to run fails.
#   bash scripts/test.sh            everything, as CI runs it
#   bash scripts/test.sh --quick    the plain build's unit and X11 window tests only
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quick=
[ "${1:-}" = --quick ] && quick=yes
if [ -n "$quick" ]; then
    ensure_packages "${TEST_PACKAGES[@]}"
else
    ensure_packages "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
fi

jobs=$(nproc)

configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF -DVORLANDS_MEMCHECK=ON \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j "$jobs"
if [ -n "$quick" ]; then
    ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs" -L '^(unit|window)$'
    exit
fi
ctest --test-dir build --output-on-failure --no-tests=error -j "$jobs"

# GCC's -Wmaybe-uninitialized misfires on instrumented std::function code; the plain
# build above already holds every warning to account.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF \
      -DVORLANDS_MEMCHECK=OFF "-DCMAKE_CXX_FLAGS=$sanitizers -Wno-maybe-uninitialized"
cmake --build build-asan -j "$jobs"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure --no-tests=error -j "$jobs"

bash scripts/fuzz.sh 10

bash scripts/windows.sh
