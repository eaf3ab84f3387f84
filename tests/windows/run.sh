#!/bin/bash
# Runs the Windows build's tests under Wine, in the build's Wine session, which CTest makes
# before the first of them and ends after the last (windows/session.sh); each test can
# also be run alone, with ctest -R.
#   run.sh BUILD_DIR [CTEST_ARGUMENT]...
build=$1
shift
ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 300 -j "$(nproc)" "$@"
