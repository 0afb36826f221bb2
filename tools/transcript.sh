#!/bin/sh
# Prints a session file as a terminal shows it when its lines are typed: the program's output
# with each reply echoed where the program reads it, tabs expanded to the next multiple of 8,
# every backspace moving the cursor back one column so that the next character overwrites,
# trailing blanks removed.
#   tools/transcript.sh [-m] BUILD_DIR SESSION
#   -m  start at the line "Menu principal :", leaving the banner out
# BUILD_DIR is a build with the tests (it holds quintex and tests/quintex_ecran, which runs
# the same session code and echoes each line when the session asks for it). The script first
# checks that, echo left out, that run writes exactly what quintex writes.
set -eu
depuis_menu=0
if [ "${1:-}" = -m ]; then depuis_menu=1; shift; fi
[ $# -eq 2 ] || { echo "usage: $0 [-m] BUILD_DIR SESSION" >&2; exit 2; }
programme=$1/quintex
ecran=$1/tests/quintex_ecran
session=$2
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

statut=0
"$programme" <"$session" >"$travail/programme" || statut=$?
statut_ecran=0
"$ecran" -n <"$session" >"$travail/sans_echo" || statut_ecran=$?
if [ "$statut" -ne "$statut_ecran" ] || ! cmp -s "$travail/programme" "$travail/sans_echo"; then
    echo "$0: $ecran -n does not write what $programme writes for $session" >&2
    exit 1
fi

"$ecran" <"$session" >"$travail/ecran" || true
LC_ALL=C awk -v depuis_menu="$depuis_menu" '
    BEGIN { montre = !depuis_menu }
    {
        ligne = ""; col = 0
        for (i = 1; i <= length($0); i++) {
            c = substr($0, i, 1)
            if (c == "\b") { if (col > 0) col-- }
            else if (c == "\r") col = 0
            else if (c == "\t") col = int(col / 8) * 8 + 8
            else {
                while (length(ligne) < col) ligne = ligne " "
                ligne = substr(ligne, 1, col) c substr(ligne, col + 2)
                col++
            }
        }
        sub(/ +$/, "", ligne)
        if (ligne == "Menu principal :") montre = 1
        if (montre) print ligne
    }' "$travail/ecran"
