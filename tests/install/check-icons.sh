#!/bin/bash
# The committed icon files are what scripts/icons.py makes of the drawings beside them,
# byte for byte, and the scalable one draws its digits as paths, with no text for a font
# to render.
#   check-icons.sh SOURCE_DIR
set -uo pipefail
icons=$1/data/icons
source "$(dirname "$0")/../lib.sh"
made=$work/made
mkdir "$made"
/usr/bin/python3 "$1/scripts/icons.py" "$icons" "$made" || { echo "FAIL: icons.py"; exit 1; }
for file in $(cd "$made" && find . -type f | sort); do
    cmp -s "$made/$file" "$icons/$file" || fail "$file is not what icons.py makes"
done
committed=$(cd "$icons" && find . -type f ! -name 'drawing*.svg' | sort)
[ "$committed" = "$(cd "$made" && find . -type f | sort)" ] || fail "committed icons differ in number: $committed"
grep -q '<text' "$icons/scalable.svg" && fail "scalable.svg still has text"
finish "the icons are what their drawings make: $(wc -l <<<"$committed") files"
