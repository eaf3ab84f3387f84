# Sourced by windows-libraries.sh: what apt's sources say, read from both of their forms,
# the one-line sources.list(5) and deb822 .sources files.

# apt_sources [ETC]: a line "TYPE URI SUITE KEYRING" for each source that the apt
# configuration in ETC (default /etc/apt) enables, from sources.list, sources.list.d/*.list
# and sources.list.d/*.sources, in apt's order; KEYRING is the Signed-By file, or - when
# the source names none (or holds its key inline). Prints nothing when nothing is there.
apt_sources() {
    local etc=${1:-/etc/apt} file
    local lists=() sources=()
    if [ -f "$etc/sources.list" ]; then lists+=("$etc/sources.list"); fi
    for file in "$etc"/sources.list.d/*; do
        case $file in
            *.list) if [ -f "$file" ]; then lists+=("$file"); fi ;;
            *.sources) if [ -f "$file" ]; then sources+=("$file"); fi ;;
        esac
    done
    if [ ${#lists[@]} -gt 0 ]; then
        awk '{ sub(/#.*/, "") }
             $1 == "deb" || $1 == "deb-src" {
                 type = $1; i = 2; keyring = "-"
                 if ($2 ~ /^\[/) {
                     options = ""
                     for (; i <= NF; i++) { options = options " " $i; if ($i ~ /\]$/) { i++; break } }
                     gsub(/[][]/, " ", options)
                     n = split(options, option, " ")
                     for (j = 1; j <= n; j++)
                         if (option[j] ~ /^signed-by=/) { keyring = substr(option[j], 11); sub(/,.*/, "", keyring) }
                 }
                 if (i + 1 <= NF) print type, $i, $(i + 1), keyring
             }' "${lists[@]}"
    fi
    if [ ${#sources[@]} -gt 0 ]; then
        awk 'function flush(   t, u, s, nt, nu, ns, a, b, c) {
                 if (enabled != "no") {
                     nt = split(types, t, " "); nu = split(uris, u, " "); ns = split(suites, s, " ")
                     for (a = 1; a <= nt; a++) for (b = 1; b <= nu; b++) for (c = 1; c <= ns; c++)
                         print t[a], u[b], s[c], (keyring ~ /^\// ? keyring : "-")
                 }
                 types = uris = suites = keyring = enabled = ""
             }
             FNR == 1 { flush() }
             /^[ \t]*#/ { next }
             /^[ \t]*$/ { flush(); next }
             /^[ \t]/ { next }
             index($0, ":") {
                 name = tolower(substr($0, 1, index($0, ":") - 1))
                 value = substr($0, index($0, ":") + 1)
                 gsub(/^[ \t]+|[ \t]+$/, "", value)
                 if (name == "types") types = value
                 else if (name == "uris") uris = value
                 else if (name == "suites") suites = value
                 else if (name == "signed-by") { split(value, first, " "); keyring = first[1] }
                 else if (name == "enabled") enabled = tolower(value)
             }
             END { flush() }' "${sources[@]}"
    fi
}

# deb_src_plan ETC SUITE: what apt-get source needs for SUITE, as one line: "present" when
# a deb-src source for it is enabled; "add URI KEYRING" with the mirror (and keyring) of
# its first deb source when none is; "none" when no source serves SUITE at all.
deb_src_plan() {
    local records
    records=$(apt_sources "$1")
    awk -v suite="$2" '$3 == suite && $1 == "deb-src" { present = 1 }
                       $3 == suite && $1 == "deb" && mirror == "" { mirror = $2 " " $4 }
                       END { print present ? "present" : mirror != "" ? "add " mirror : "none" }' <<<"$records"
}
