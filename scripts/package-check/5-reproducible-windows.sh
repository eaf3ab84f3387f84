#!/bin/bash
# Two builds of the Windows zip and installer from this commit are byte for byte the same
# (with the Qt and GMP that scripts/windows.sh builds once).
#   bash scripts/package-check/5-reproducible-windows.sh WORK    (from scripts/package-check.sh, as root)
source "$(dirname "$0")/step.sh" "$@"

echo "== 5. the Windows files, built twice from this commit"
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
for copy in first second; do
    rm -rf "$work/windows-$copy" && mkdir -p "$work/windows-$copy"
    git archive HEAD | tar -x -C "$work/windows-$copy"
    (cd "$work/windows-$copy" && bash scripts/windows.sh --no-tests >"$work/windows-$copy.log" 2>&1) \
        || { tail -n 30 "$work/windows-$copy.log"; exit 1; }
done
for file in "vorlands-$version-windows-x86_64.zip" "vorlands-$version-windows-x86_64-setup.exe"; do
    cmp "$work/windows-first/build-windows/$file" "$work/windows-second/build-windows/$file" \
        || { echo "the two builds of $file differ"; exit 1; }
    echo "identical: $file, $(stat -c %s "$work/windows-first/build-windows/$file") bytes"
done
