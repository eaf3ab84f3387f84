#!/bin/bash
# A script that sources scripts/strict.sh and fails says where and what, once, and keeps
# the failing command's status: a planted failing step in a function, in a pipeline under
# a command substitution, and in a plain command, each read back from standard error.
#   strict.sh SCRIPTS_DIR
source "$(dirname "$0")/../lib.sh"
strict=$(realpath "$1/strict.sh")

# planted NAME WANT_STATUS WANT_LINE BODY: a script whose first line sources strict.sh and
# whose next lines are BODY fails with WANT_STATUS and says exactly WANT_LINE on stderr.
planted() {
    local name=$1 status=$2 line=$3 body=$4 got
    printf 'source %q\n%s\n' "$strict" "$body" >"$work/$name.sh"
    bash "$work/$name.sh" >"$work/out" 2>"$work/err"
    got=$?
    if [ "$got" -ne "$status" ] || [ "$(cat "$work/err")" != "$line" ] || grep -q never "$work/out"; then
        fail "$name: exit $got (want $status), stderr:"
        cat "$work/err"
    else
        echo "ok: $name: $line"
    fi
}
planted function 3 "function.sh: line 3: return 3 failed (exit status 3)" \
    $'step() { return 3; }\nstep\necho never'
planted substitution 2 "substitution.sh: line 2: found=\$(grep -hs x /nonexistent/*.sources | head -n 1) failed (exit status 2)" \
    $'found=$(grep -hs x /nonexistent/*.sources | head -n 1)\necho never'
planted command 1 "command.sh: line 4: false failed (exit status 1)" \
    $'true\n# a comment\nfalse\necho never'
planted passes 0 "" $'! false\nfalse || true\nif false; then :; fi'

finish "a failing step names itself"
