#!/bin/bash
# The console twin, vorlands.com, as cmd and PowerShell meet it, under Wine: its lines on
# standard output, with Windows' line ends and otherwise the same as the Linux build's, in
# a pipe and in a redirected file (a large course too); the help and the version; its exit
# codes and one-line refusals, look-alike characters read as typed; a platform that is not
# there; the locale's separator as UTF-8, in a file and on a console; and a pipe that
# closes early.
#   console.sh WINE_RUN PROGRAM LINUX_PROGRAM CHAMPIONSHIP_LINES
wine=$1 program=$2 linux=$3 championship=$4
source "$(dirname "$0")/../lib.sh"
run() { "$wine" "$program" "$@"; }
linux() { LC_ALL=C.UTF-8 "$linux" "$@"; }

# Every line ends in CR LF, and without the CRs the bytes are the Linux build's.
same_as_linux() { # same_as_linux WINDOWS_FILE LINUX_FILE WHAT
    if LC_ALL=C grep -qv $'\r$' "$1"; then
        fail "$3: a line does not end in CR LF"
    elif ! cmp -s <(tr -d '\r' <"$1") "$2"; then
        fail "$3 differs from the Linux build's"
    fi
}

run --holes 18 --par 72 >"$work/out" 2>"$work/err"
[ $? -eq 0 ] && [ ! -s "$work/err" ] || fail "--holes 18 --par 72: exit or stderr: $(cat "$work/err")"
same_as_linux "$work/out" "$championship" "the championship course"

for course in "72 288" "1000 4321" "3000 10000"; do
    read -r holes par <<<"$course"
    run --holes "$holes" --par "$par" >"$work/out"
    linux --holes "$holes" --par "$par" >"$work/linux"
    same_as_linux "$work/out" "$work/linux" "--holes $holes --par $par"
    run --holes "$holes" --par "$par" --format csv | cat >"$work/out"
    linux --holes "$holes" --par "$par" --format csv >"$work/linux"
    same_as_linux "$work/out" "$work/linux" "--holes $holes --par $par --format csv, piped"
done

# Shared among threads (at 28 MB of CSV, from 32 threads on), a course comes out as one thread
# writes it, into a file and into a pipe.
for threads in 1 32; do
    run --holes 12000 --par 48000 --threads "$threads" >"$work/out"
    linux --holes 12000 --par 48000 --threads 1 >"$work/linux"
    same_as_linux "$work/out" "$work/linux" "--holes 12000 --par 48000 --threads $threads"
    run --holes 12000 --par 48000 --format csv --threads "$threads" | cat >"$work/out"
    linux --holes 12000 --par 48000 --format csv --threads 1 >"$work/linux"
    same_as_linux "$work/out" "$work/linux" "--holes 12000 --par 48000 --format csv --threads $threads, piped"
done

# In each arithmetic that the processor runs under Wine, the same lines as the Linux build's,
# whose own arithmetics are checked against each other; Wine keeps the wide registers.
for arithmetic in portable avx2 avx512; do
    run --holes 3000 --par 10000 --arithmetic "$arithmetic" >"$work/out" 2>"$work/err"
    status=$?
    if [ "$status" -eq 2 ] && grep -q "does not run the $arithmetic arithmetic" "$work/err"; then
        linux --holes 1 --par 3 --arithmetic "$arithmetic" >/dev/null 2>&1 \
            && fail "--arithmetic $arithmetic: Linux runs it, and the Windows build under Wine does not"
        continue
    fi
    [ "$status" -eq 0 ] || fail "--arithmetic $arithmetic: exit $status, $(cat "$work/err")"
    linux --holes 3000 --par 10000 >"$work/linux"
    same_as_linux "$work/out" "$work/linux" "--holes 3000 --par 10000 --arithmetic $arithmetic"
    run --holes 12000 --par 48000 --format csv --threads 32 --arithmetic "$arithmetic" | cat >"$work/out"
    linux --holes 12000 --par 48000 --format csv --threads 1 >"$work/linux"
    same_as_linux "$work/out" "$work/linux" "--holes 12000 --par 48000 --format csv --threads 32 --arithmetic $arithmetic"
done

# The windowed twin, vorlands.exe, writes where its streams were sent too, rather than to a
# console it would attach to.
"$wine" "${program%.com}.exe" --holes 18 --par 72 >"$work/out" 2>"$work/err"
[ $? -eq 0 ] && [ ! -s "$work/err" ] || fail "vorlands.exe --holes 18 --par 72: exit or stderr: $(cat "$work/err")"
same_as_linux "$work/out" "$championship" "vorlands.exe, the championship course"

for option in --help --version; do
    run "$option" >"$work/out"
    [ $? -eq 0 ] || fail "$option: exit status"
    linux "$option" >"$work/linux"
    same_as_linux "$work/out" "$work/linux" "$option"
done

# Refusals: status 2 and the Linux build's one line.
while IFS= read -r line; do
    eval "set -- $line"
    run "$@" >"$work/out" 2>"$work/err"
    status=$?
    linux "$@" 2>"$work/linux" >/dev/null
    [ "$status" -eq 2 ] || fail "vorlands $line: exit $status, not 2"
    [ -s "$work/out" ] && fail "vorlands $line: wrote to standard output"
    cmp -s <(tr -d '\r' <"$work/err") "$work/linux" || fail "vorlands $line: says $(cat -v "$work/err")"
done <<'BAD'
--bogus
--holes 18
--holes 0 --par 72
--holes x --par 72
--holes 18 --par 72 extra
--format csv
-style Fusion --holes 18 --par 72
－－holes １８ －－par ７２
--holes ＋18 --par 72
--holes ₁₈ --par 72
--holes ١٨ --par 72
--holes 18 --par 72 --format ｃｓｖ
−−summary
‐‐summary
BAD

# A platform plugin that is not there: one line and status 1, where Qt would wait on a
# message box for a click.
timeout 120 "$wine" "$program" -platform nonsense </dev/null >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] && [ "$(tr -d '\r' <"$work/err")" = "vorlands: cannot open the window: there is no Qt platform plugin 'nonsense' (there are: 'windows')" ] \
    || fail "-platform nonsense: exit $status, says $(cat -v "$work/err")"

# The user's separator, as UTF-8 in the file: Wine's French settings group with a no-break
# space. In a Wine prefix of its own, since Wine writes the settings of a new locale into
# the prefix, where the run's other tests would read a French decimal comma.
french=$work/french-prefix
trap 'WINEPREFIX="$french" wineserver -k 2>/dev/null; pkill -P $$ 2>/dev/null; rm -rf "$work"' EXIT
# Its own Wine server too, kept until the end, as the session's is: one left to exit with
# its last client refuses a program that connects just then.
mkdir "$french" && WINEPREFIX="$french" wineserver -p
env WINEPREFIX="$french" LC_ALL=fr_FR.UTF-8 "$wine" "$program" --holes 18 --par 72 >"$work/out" 2>/dev/null
sed -n 7p "$work/out" | grep -q $'(with 17\xc2\xa0153\xc2\xa0136 arrangements)\r$' \
    || fail "French settings: $(sed -n 7p "$work/out" | cat -v)"
# On a console the text goes in as UTF-16, read as UTF-8: Wine's console, on a terminal of
# script's here, shows the no-break space as a space (through the ANSI code page, "A ").
# Under many tests at once, now and then nothing of the program reaches the terminal and it
# ends with status 1, as when Wine gives it no console (its complaint has nowhere to go
# then). Such a run is tried again, twice at most; the terminal of the last is shown whole.
for attempt in 1 2 3; do
    script -qec "$(printf '%q ' env WINEPREFIX="$french" LC_ALL=fr_FR.UTF-8 "$wine" "$program" --holes 18 --par 72)" \
        /dev/null </dev/null >"$work/console"
    status=$?
    LC_ALL=C grep -aq 'par three' "$work/console" && break
    [ "$attempt" -lt 3 ] && echo "no console for the program (status $status, run $attempt): $(head -c 300 "$work/console" | cat -v)"
done
[ "$status" -eq 0 ] && LC_ALL=C grep -aqE $'\\(with 17(\xc2\xa0| )153(\xc2\xa0| )136 arrangements\\)\r' "$work/console" \
    || fail "French settings on a console: status $status, $(head -c 2000 "$work/console" | cat -v)"

# A pipe that closes after the first line: that line whole, then one line on standard
# error and status 1, at once rather than after the 2.4 GB of the whole course.
first=$(run --holes 100000 --par 400000 2>"$work/err" | head -n 1; echo "status ${PIPESTATUS[0]}")
[ "$first" = "  0 par three, 100000 par four,   0 par five, (with 1 arrangement)"$'\r\n'"status 1" ] \
    || fail "| head -n 1: $(cat -v <<<"$first")"
grep -q "^vorlands: cannot write to standard output" "$work/err" || fail "closed pipe: $(cat "$work/err")"

finish "the console twin answers as the Linux build does"
