#!/bin/bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for SECONDS
# (default 10), starting from the seed corpus in tests/fuzz/corpus/. New inputs go to a
# scratch folder, so the checked-in seeds stay as they are; a crash leaves its input in
# build-fuzz/findings/ and fails the run.
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
source scripts/deps.sh
usage="usage: bash scripts/fuzz.sh [SECONDS]"
seconds=10
for argument in "$@"; do
    case $argument in
        --help) echo "$usage"; exit 0 ;;
        *[!0-9]* | "" | 0) refuse "$usage" "$argument" ;;
        *) [ "$seconds" = 10 ] && [ "$argument" -gt 0 ] || refuse "$usage" "$argument"; seconds=$argument ;;
    esac
done
ensure_packages "${FUZZ_PACKAGES[@]}"

configure build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVORLANDS_FUZZ=ON -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-fuzz -j "$(nproc)" --target solver_fuzz spinedit_fuzz commandline_fuzz

rm -rf build-fuzz/findings && mkdir -p build-fuzz/findings
for target in solver spinedit commandline; do
    scratch=build-fuzz/corpus-$target
    mkdir -p "$scratch"
    echo "== ${target}_fuzz for ${seconds} s"
    # Qt's leak-free shutdown is not ours to prove here; the fuzzer keeps one application.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
        "build-fuzz/tests/fuzz/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/${target}-" "$scratch" "tests/fuzz/corpus/$target"
done
