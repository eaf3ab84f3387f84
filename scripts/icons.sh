#!/bin/bash
# Remakes the icon files in data/icons/ from the two drawings there (scripts/icons.py says
# how); run by hand after changing a drawing, and commit the result.
#   bash scripts/icons.sh
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
no_arguments "usage: bash scripts/icons.sh" "$@"
source scripts/deps.sh
ensure_packages "${ICON_PACKAGES[@]}"
/usr/bin/python3 scripts/icons.py data/icons data/icons
echo "wrote data/icons/"
