# Sourced first by every script here: a command that fails ends the script, inside a
# function or a pipeline too, and says which file, line and command it was, so that a run
# never ends on a bare exit status. A failure inside $(...) or (...) is named once, by the
# command that holds it.
set -Eeuo pipefail
say_failure() {
    local status=$1 file=$2 line=$3 command=$4
    [ "$BASH_SUBSHELL" -eq 0 ] || return 0
    printf '%s: line %s: %s failed (exit status %s)\n' "${file##*/}" "$line" "${command//$'\n'/ }" "$status" >&2
}
trap 'say_failure $? "${BASH_SOURCE[0]}" "$LINENO" "$BASH_COMMAND"' ERR

# no_arguments USAGE [ARG]...: for a script that takes none: --help prints USAGE, and any
# other argument is refused.
no_arguments() {
    local usage=$1
    shift
    [ "${1:-}" != --help ] || { echo "$usage"; exit 0; }
    [ $# -eq 0 ] || refuse "$usage" "$1"
}

# refuse USAGE ARGUMENT: a script's answer to an argument it does not take: one line on
# standard error with the argument (escaped) and the usage, and exit status 2.
refuse() {
    printf '%s: unknown argument %q (%s)\n' "${0##*/}" "$2" "$1" >&2
    exit 2
}
