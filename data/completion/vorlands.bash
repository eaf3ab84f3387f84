# bash completion for vorlands: its options, each offered once, and the values of --format.
# --help and --version go alone, so they are offered only as the first word.

_vorlands()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --format)
            COMPREPLY=($(compgen -W 'lines csv' -- "$cur"))
            return
            ;;
        --holes | --par | --threads | -h | --help | -v | --version)
            return
            ;;
    esac
    $split && return

    [[ $cur == -* ]] || return
    local options=(--holes --par --summary --format --threads) offered=() option word
    ((cword == 1)) && options+=(--help --version)
    for option in "${options[@]}"; do
        for word in "${words[@]:1:cword-1}"; do
            [[ $word == "$option" || $word == "$option="* ]] && continue 2
        done
        offered+=("$option")
    done
    COMPREPLY=($(compgen -W '${offered[*]}' -- "$cur"))
}
complete -F _vorlands vorlands
