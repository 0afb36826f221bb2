#!/bin/sh
# Runs the recipes of quintex-pla's manual page that check a result with espresso or with ABC,
# exactly as the page writes them (the lines of the example blocks of its subsection
# "Checking a result" that run quintex-pla or the tool), on the README's files, and checks
# what the tool says. Then it leaves out a cube of each result and checks that the same
# recipe reports it.
#   tests/recettes_man.sh espresso|abc path/to/quintex-pla MANPAGE EXAMPLES_DIR
# Exit status 77 (skipped) when the tool is not there.
set -eu
outil=$1
programme=$2
page=$3
exemples=$4
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# The commands find quintex-pla, espresso and berkeley-abc on the PATH, as the page assumes.
mkdir "$travail/bin"
ln -s "$(cd "$(dirname "$programme")" && pwd)/$(basename "$programme")" "$travail/bin/quintex-pla"
case $outil in
espresso)
    lignes='^(quintex-pla|espresso) '
    if ! espresso=$(sh "$(dirname "$0")/../tools/espresso.sh"); then
        echo "SKIPPED: espresso could not be built (tools/espresso.sh); its recipe did not run"
        exit 77
    fi
    ln -s "$espresso" "$travail/bin/espresso"
    attendu="PLA's compared equal" ;;
abc)
    lignes='^(quintex-pla|berkeley-abc|sed) '
    if ! command -v berkeley-abc >/dev/null 2>&1; then
        echo "SKIPPED: berkeley-abc is not installed; its recipe did not run"
        exit 77
    fi
    attendu="UNSATISFIABLE|Networks are equivalent" ;;
*) echo "usage: $0 espresso|abc PROGRAM MANPAGE EXAMPLES_DIR" >&2; exit 2 ;;
esac
PATH=$travail/bin:$PATH
export PATH

# The lines between .nf and .fi of the subsection, roff escapes undone, those of the tool.
awk '
    $0 == ".SS Checking a result" { dedans = 1; next }
    dedans && /^\.S[SH] / { exit }
    dedans && $0 == ".nf" { bloc = 1; next }
    dedans && $0 == ".fi" { bloc = 0; next }
    bloc && !/^\.R[SE]$/ { gsub(/\\-/, "-"); print }
' "$page" | grep -E "$lignes" >"$travail/recette" || true
grep -qv '^quintex-pla' "$travail/recette" ||
    { echo "FAILED: no $outil recipe under \"Checking a result\" in $page"; exit 1; }
echo "recipe:"; cat "$travail/recette"
cp "$exemples/seg7.pla" "$exemples/adder.pla" "$travail/"

# The verdict of every check line (not the lines that run quintex-pla, write_blif or sed):
# "ok" when the tool says the result is right, else "reported".
verdicts() {
    grep -v '^quintex-pla' "$travail/recette" | while read -r ligne; do
        sortie=$(cd "$travail" && sh -c "$ligne" 2>&1) || true
        case $ligne in *write_blif*|sed*) continue ;; esac
        if printf '%s\n' "$sortie" | grep -Eq "$attendu"; then echo ok; else echo reported; fi
    done
}
(cd "$travail" && sh -e "$travail/recette") >"$travail/sortie" 2>&1 ||
    { echo "FAILED: the recipe did not run"; cat "$travail/sortie"; exit 1; }
v=$(verdicts | tr '\n' ' ')
echo "verdicts on the results: $v"
case $v in *reported*) echo "FAILED: a right result was reported wrong"; exit 1 ;; esac
[ -n "$v" ] || { echo "FAILED: the recipe checks nothing"; exit 1; }

# Each result that the recipe writes and checks, left one cube short (the others as written),
# must be reported by at least one check.
resultats=$(sed -n 's/^quintex-pla .*> *\([^ ]*\)$/\1/p' "$travail/recette" | while read -r r; do
    if grep -v "^quintex-pla" "$travail/recette" | grep -qF "$r"; then echo "$r"; fi; done)
mkdir "$travail/bons"
for r in $resultats; do cp "$travail/$r" "$travail/bons/"; done
for r in $resultats; do
    awk '/^[01-]/ && !fait { fait = 1; next } { print }' "$travail/bons/$r" >"$travail/$r"
    v=$(verdicts | tr '\n' ' ')
    echo "verdicts with $r one cube short: $v"
    case $v in *reported*) ;; *) echo "FAILED: $r one cube short was not reported"; exit 1 ;; esac
    cp "$travail/bons/$r" "$travail/$r"
done
echo "$outil: the manual's recipe passes the results and reports each one left a cube short"
