#!/bin/sh
# Runs the program under valgrind memcheck over every dialogue case (whose output must also
# match) and over generated sessions of both dialogues with refused replies mixed in (which
# must end with status 0 and nothing on standard error). Fails on any memory error or leak.
#   tests/memcheck.sh [path/to/quintex [sessions [seed]]]   (default: build/quintex 40 1)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/quintex}
sessions=${2:-40}
graine=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$here/genere_sessions.sh" "$work/sessions" "$sessions" "$graine"
echec=0
nombre=0
memcheck() {  # input file -> status of the program, valgrind's report in $work/err
    valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
        --suppressions="$here/fils_a_la_sortie.supp" \
        "$program" <"$1" >"$work/out" 2>"$work/err"
}
for entree in "$here"/dialogues/*.in; do
    cas=${entree%.in}
    nombre=$((nombre + 1))
    statut=0
    memcheck "$entree" || statut=$?
    attendu=0
    [ -f "$cas.status" ] && attendu=$(cat "$cas.status")
    if [ "$statut" -ne "$attendu" ] || [ -s "$work/err" ]; then
        echo "FAIL (memcheck, status $statut) $(basename "$cas")"; cat "$work/err"; echec=$((echec + 1)); continue
    fi
    if ! cmp -s "$work/out" "$cas.out"; then
        echo "FAIL (output) $(basename "$cas")"; echec=$((echec + 1))
    fi
done
for entree in "$work"/sessions/*.in; do
    nombre=$((nombre + 1))
    statut=0
    memcheck "$entree" || statut=$?
    if [ "$statut" -ne 0 ] || [ -s "$work/err" ]; then
        echo "FAIL (memcheck, status $statut) generated $(basename "$entree"), seed $graine:"
        cat "$entree"; cat "$work/err"; echec=$((echec + 1))
    fi
done
echo "memcheck: $((nombre - echec)) passed, $echec failed"
[ "$echec" -eq 0 ]
