#!/bin/bash
# The Wine session that the Windows build's tests share, in the folder SESSION of the build:
# a Wine prefix made for it, with the fonts a Wine prefix normally has (Debian's Wine
# without wine32 leaves them out of it), Wine's desktop integration off (no menu entries or
# icons for what the installer installs) and its home folder the prefix's; one private X
# server for it, since all windows of a prefix go to the display its first program opened;
# and one Wine server for the whole run, since one left to exit with its last client
# refuses a program that connects just then.
#   session.sh start SESSION            makes it, once; whoever comes while it is being made
#                                       waits for it (CTest's fixture, or the first program
#                                       that needs it, as the listing of a suite's cases)
#   session.sh run SESSION COMMAND...   runs COMMAND in it, making it first when needed
#   session.sh stop SESSION             ends its servers and removes it
action=$1 session=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Wine starts without a preloader to hold the addresses that Windows keeps for
# itself, and recent kernels put a program's heap anywhere in the gigabyte above it: about
# one Wine start in a few thousand finds its heap there and ends at once, silent under
# WINEDEBUG=-all ("failed to map the shared user data"). With addresses not randomized the
# heap sits right after the loader. Where the system does not let a process ask for that,
# Wine runs as it is.
layout=()
setarch "$(uname -m)" -R true 2>/dev/null && layout=(setarch "$(uname -m)" -R)

start() {
    exec 9>"$session.lock"
    flock 9
    if [ -f "$session/env" ] && kill -0 "$(cat "$session/xvfb.pid" 2>/dev/null)" 2>/dev/null; then
        exec 9>&-
        return 0
    fi
    rm -rf "$session"
    mkdir -p "$session/prefix/home" "$session/runtime"
    chmod 700 "$session/runtime"
    export XAUTHORITY=$session/Xauthority
    source "$here/../xvfb.sh"
    # Nothing that outlives this script keeps the lock, or a descriptor of whoever ran it.
    { start_xvfb "$XAUTHORITY" "$session/Xvfb.log" -noreset -screen 0 1280x1024x24; } 9>&-
    if [ -z "$xvfb_display" ]; then
        echo "session.sh: Xvfb did not start:"
        cat "$session/Xvfb.log"
        return 1
    fi
    echo "$xvfb_pid" >"$session/xvfb.pid"
    # The session's locale: VORLANDS_WINE_LOCALE where a session asks for one (the German
    # session), else C.UTF-8, whatever locale or LANGUAGE the one who runs the tests has:
    # Wine takes the user's language and settings from it, once, into the prefix. One that
    # the system has not made (a bare root has C alone) is made for the session. UTF-8 at
    # least, since Wine turns Unix file names into Windows ones by the locale's character set:
    # under C, a folder with accents cannot be opened.
    local locale=${VORLANDS_WINE_LOCALE:-C.UTF-8}
    unset LOCPATH
    if [ "$(LC_ALL=$locale locale charmap 2>/dev/null)" != UTF-8 ]; then
        mkdir -p "$session/locale"
        localedef -i "${locale%%.*}" -f UTF-8 "$session/locale/$locale" >/dev/null 2>&1
        [ -d "$session/locale/$locale" ] && export LOCPATH=$session/locale
    fi
    {
        printf 'export %s=%q\n' DISPLAY ":$xvfb_display" XAUTHORITY "$XAUTHORITY" \
            XDG_RUNTIME_DIR "$session/runtime" DBUS_SESSION_BUS_ADDRESS "unix:path=$session/runtime/bus" \
            WINEPREFIX "$session/prefix" HOME "$session/prefix/home" WINEDEBUG -all \
            WINEDLLOVERRIDES winemenubuilder.exe=d
        printf 'export LC_ALL=%q\n' "$locale"
        echo 'unset LANGUAGE LOCPATH'
        [ -z "${LOCPATH:-}" ] || printf 'export LOCPATH=%q\n' "$LOCPATH"
        echo 'unset QT_QPA_PLATFORM'
    } >"$session/env.new"
    (
        source "$session/env.new"
        wineserver -p && "${layout[@]}" wineboot -i && cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    ) </dev/null >"$session/wine.log" 2>&1 9>&- || { cat "$session/wine.log"; return 1; }
    mv "$session/env.new" "$session/env"
    exec 9>&-
}

case $action in
    start) start ;;
    run)
        start || exit 1
        source "$session/env"
        exec "${layout[@]}" "$@"
        ;;
    stop)
        # Whatever of it was made: a start cut short leaves its settings unfinished.
        for env in "$session/env" "$session/env.new"; do
            [ -f "$env" ] && (source "$env" && wineserver -k) 2>/dev/null
        done
        [ -f "$session/xvfb.pid" ] && kill "$(cat "$session/xvfb.pid")" 2>/dev/null
        rm -rf "$session" "$session.lock"
        ;;
    *) echo "usage: session.sh start|run|stop SESSION [COMMAND]..."; exit 2 ;;
esac
