#!/bin/sh
# Runs every dialogue case under valgrind memcheck; fails on any memory error or leak, or on
# an output that differs from the case's expected output.
#   tests/memcheck.sh [path/to/quintex]      (default: build/quintex)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/quintex}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echec=0
nombre=0
for entree in "$here"/dialogues/*.in; do
    cas=${entree%.in}
    nombre=$((nombre + 1))
    if ! valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect,possible \
            "$program" <"$entree" >"$work/out" 2>"$work/err"; then
        echo "FAIL (memcheck) $(basename "$cas")"; cat "$work/err"; echec=$((echec + 1)); continue
    fi
    if ! cmp -s "$work/out" "$cas.out"; then
        echo "FAIL (output) $(basename "$cas")"; echec=$((echec + 1))
    fi
done
echo "memcheck: $((nombre - echec)) passed, $echec failed"
[ "$echec" -eq 0 ]
