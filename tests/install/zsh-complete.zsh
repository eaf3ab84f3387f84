# zsh -f zsh-complete.zsh FOLDER LINE: the words that zsh's completion offers after LINE, one
# a line and sorted, in an interactive zsh (on a pseudo-terminal) whose fpath starts with
# FOLDER. Each offer is caught in compadd on its way to the line.
zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "PS1= PS2=; fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z 'compadd() {
    (( ${@[(I)-[OAD]*]} )) && { builtin compadd "$@"; return }
    local -a offered
    builtin compadd -A offered "$@"
    builtin compadd "$@"
    (( $#offered )) && print -rl -- "<offer>"${^offered}
}'
zpty -w z "print -r -- '<ready>'"
zpty -r z _ '*<ready>*'
zpty -w -n z "$2"$'\t'
zpty -w -n z $'\C-u'"print -r -- '<'done'>'"$'\n'
local -a offers
local line
while zpty -r z line; do
    [[ $line == *'<done>'* ]] && break
    [[ $line == *'<offer>'* ]] && offers+=("${${line##*<offer>}%%[$'\r\n\e']*}")
done
zpty -d z
print -rl -- ${(ou)offers}
