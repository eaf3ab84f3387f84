#!/bin/bash
# The committed icon files are what scripts/icons.py makes of the drawings beside them,
# byte for byte, and the scalable one draws its digits as paths, with no text for a font
# to render.
#   check-icons.sh SOURCE_DIR
set -uo pipefail
icons=$1/data/icons
made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
/usr/bin/python3 "$1/scripts/icons.py" "$icons" "$made" || { echo "FAIL: icons.py"; exit 1; }
failures=0
for file in $(cd "$made" && find . -type f | sort); do
    cmp -s "$made/$file" "$icons/$file" || { echo "FAIL: $file is not what icons.py makes"; failures=$((failures + 1)); }
done
committed=$(cd "$icons" && find . -type f ! -name 'drawing*.svg' | sort)
[ "$committed" = "$(cd "$made" && find . -type f | sort)" ] \
    || { echo "FAIL: committed icons differ in number: $committed"; failures=$((failures + 1)); }
if grep -q '<text' "$icons/scalable.svg"; then
    echo "FAIL: scalable.svg still has text"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "the icons are what their drawings make: $(wc -l <<<"$committed") files"
