#!/bin/bash
# The addresses, when somebody owns them: each one in place in the package's files and
# the man page when it is configured, and the validators pass.
#   bash scripts/package-check/2-addresses.sh WORK    (from scripts/package-check.sh, as root)
source "$(dirname "$0")/step.sh" "$@"

echo "== 2. addresses, when somebody owns them"
configure "$work/owned" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DVORLANDS_HOMEPAGE=https://example.org/vorlands -DVORLANDS_BUG_TRACKER=https://example.org/vorlands/issues \
      -DVORLANDS_CONTACT=vorlands@example.org -DVORLANDS_SCREENSHOT_URL=https://example.org/vorlands/window.png >/dev/null
cmake --build "$work/owned" -j "$(nproc)" >/dev/null
EXPECT_ADDRESSES="https://example.org/vorlands https://example.org/vorlands/issues vorlands@example.org https://example.org/vorlands/window.png" \
    bash tests/install/check-install.sh "$work/owned" "$id" "$version" data/championship.txt
zcat "$work/owned/data/vorlands.1.gz" | grep -q 'https://example.org/vorlands/issues' || { echo "man page lacks the bug tracker"; exit 1; }
