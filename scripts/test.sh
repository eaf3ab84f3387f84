#!/bin/bash
# Builds everything and runs every test, four ways:
#   build/          warnings as errors; all tests, the window tests also under valgrind;
#   build-asan/     AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails;
#   build-fuzz/     each libFuzzer target for a short run from its seed corpus;
#   build-windows/  the Windows program, its zip and installer, tested under Wine (with
#                   build-run/, whose Linux program the console twin is checked against).
# Each build is configured with its tests on, whatever an earlier configuration left in its
# cache, and a stage that finds no test to run fails; so does code that is not laid out as
# .clang-format says, and a test that outlives its timeout.
#   bash scripts/test.sh            everything, as CI runs it
#   bash scripts/test.sh --quick    the layout, and the plain build's unit, X11 window and
#                                   script tests only
source "$(dirname "$0")/strict.sh"
# The tests run in an environment of their own, whatever the caller's: a desktop's Qt style,
# scale or platform theme, a German LANG, a WINEPREFIX or an LD_PRELOAD would change what
# they see. Kept: where programs are, the Windows libraries' cache, the folder for temporary
# files, the user's name and terminal, and the proxies that reach Debian's mirror.
if [ "${VORLANDS_TEST_ENVIRONMENT:-}" != own ]; then
    kept=(PATH="$PATH" HOME="$HOME" VORLANDS_CACHE="${VORLANDS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorlands}")
    for name in USER LOGNAME TERM TMPDIR http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY; do
        [ -z "${!name+set}" ] || kept+=("$name=${!name}")
    done
    exec env -i VORLANDS_TEST_ENVIRONMENT=own LANG=C.UTF-8 "${kept[@]}" bash "$0" "$@"
fi
cd "$(dirname "$0")/.."
source scripts/deps.sh
source tests/home-written.sh
usage="usage: bash scripts/test.sh [--quick]"
quick=
for argument in "$@"; do
    case $argument in
        --quick) quick=yes ;;
        --help) echo "$usage"; exit 0 ;;
        *) refuse "$usage" "$argument" ;;
    esac
done
if [ -n "$quick" ]; then
    ensure_packages "${TEST_PACKAGES[@]}"
else
    ensure_packages "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
fi

# The code's layout is .clang-format's; clang-format names each file and line that differs.
mapfile -t sources < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find app cli common solver window tests bench -name '*.cpp' -o -name '*.h')
clang-format --dry-run -Werror "${sources[@]}" \
    || { echo "these files differ from .clang-format's layout: clang-format -i them"; exit 1; }

jobs=$(nproc)

# The tests get a home folder of their own, with the XDG folders in it, which must stay
# empty but for fontconfig's caches (the Windows libraries' cache stays where it was); the
# source tree, but for the build folders, stays as it was; and no process they start may
# outlive them.
test_home=$(mktemp -d)
trap 'rm -rf "$test_home"' EXIT
export HOME=$test_home
# Mesa keeps its shader cache in the home that the user database names, whatever $HOME says:
# the window tests' drawing on Xvfb and under Wine wrote into the real ~/.cache.
export MESA_SHADER_CACHE_DISABLE=true
# Every process the tests start carries this run's mark in its environment, so that one
# still running afterwards is found whoever its parent has become, and other programs on
# the machine (another run's X servers, say) are not taken for it.
export VORLANDS_TEST_RUN=$$-$(date +%s%N)
# What git says of the source tree, files it ignores aside; nothing where it is no clone.
tree_status() { git status --porcelain --untracked-files=all 2>/dev/null || true; }
tree_before=$(tree_status)
lingering() {
    local descendants environ pid
    descendants=$(ps -eo pid=,ppid= | awk -v root=$$ '{ parent[$1] = $2 }
        END { for (p in parent) { q = p; while (q in parent && q != root && q > 1) q = parent[q]; if (q == root) print p } }')
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        if [ "$pid" != $$ ] && ! grep -qxF "$pid" <<<"$descendants" \
           && { tr '\0' '\n' <"$environ"; } 2>/dev/null | grep -qxF "VORLANDS_TEST_RUN=$VORLANDS_TEST_RUN"; then
            ps -o pid=,args= -p "$pid" || true
        fi
    done
}
nothing_left() {
    local written left
    written=$(written_to_home "$test_home" | head -n 20)
    [ -z "$written" ] || { printf 'The tests wrote to the home folder:\n%s\n' "$written"; exit 1; }
    written=$(diff <(echo "$tree_before") <(tree_status) | grep '^>' | head -n 20 || true)
    [ -z "$written" ] || { printf 'The tests changed the source tree:\n%s\n' "$written"; exit 1; }
    for _ in $(seq 100); do
        left=$(lingering)
        [ -z "$left" ] && return
        sleep 0.1
    done
    printf 'Processes the tests started are still running:\n%s\n' "$left"
    exit 1
}

configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF -DVORLANDS_MEMCHECK=ON \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build -j "$jobs"
if [ -n "$quick" ]; then
    ctest --test-dir build --output-on-failure --no-tests=error --timeout 300 -j "$jobs" -L '^(unit|window|scripts)$'
    nothing_left
    exit
fi
cmake --build build -j "$jobs" --target benchmarks
ctest --test-dir build --output-on-failure --no-tests=error --timeout 300 -j "$jobs"

# GCC's -Wmaybe-uninitialized misfires on instrumented std::function code; the plain
# build above already holds every warning to account.
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
# With the program's own checks (assert) on, besides the sanitizers'.
configure build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF \
      -DVORLANDS_MEMCHECK=OFF "-DCMAKE_CXX_FLAGS=$sanitizers -Wno-maybe-uninitialized" \
      "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g"
cmake --build build-asan -j "$jobs"
# The sanitizers cut their options at spaces: the suppressions' path, which may hold one, is quoted.
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
LSAN_OPTIONS="suppressions='$PWD/tests/lsan.supp'" \
    ctest --test-dir build-asan --output-on-failure --no-tests=error --timeout 300 -j "$jobs"

bash scripts/fuzz.sh 10

bash scripts/windows.sh

nothing_left
