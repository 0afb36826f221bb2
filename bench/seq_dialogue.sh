#!/bin/sh
# Whole sequential dialogues at 14 variables (4 internal, 10 external), fed from a file:
# every state given by a few expressions, two states never defined. Two tables: expressions
# that overlap (terms repeated in the lists handed to the engine) and expressions that split
# the inputs without overlap. Prints, per table and flip-flop type, the wall time and peak
# memory of the whole run, and its difference with the run that exits at the menu at once
# (the time of the equations themselves). Then two large tables, the whole run each: 14
# flip-flops and no input with 128 of the 16 384 states defined, JK asked once; and a fully
# defined table of 12 internal and 2 external variables, D asked once, output to /dev/null.
#
#   bench/seq_dialogue.sh [path/to/quintex]      (default: build/quintex; or $QUINTEX)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-${QUINTEX:-$here/../build/quintex}}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first table: main menu 2, counts 4 and 10, conventional names, then states 0..15 but 5 and 11.
# Each state: four products of two to four literals over e1..e10 (a fixed pseudo-random
# sequence), each to its own next state; even states end on a rejected text (the rest of the
# combinations stay), odd ones on "1" (the rest go to one more next state).
awk 'BEGIN {
    x = 4321
    printf "2\n4\n10\n2\n"
    for (s = 0; s < 16; s++) {
        if (s == 5 || s == 11) continue
        printf "%d\n", s
        for (p = 0; p < 4; p++) {
            x = (x * 75 + 74) % 65537
            nl = 2 + int(x / 7) % 3
            texte = ""
            for (l = 0; l < nl; l++) {
                x = (x * 75 + 74) % 65537
                v = 1 + int(x / 11) % 10
                signe = (int(x / 3) % 2) ? "/" : ""
                texte = texte (l ? "*" : "") signe "e" v
            }
            x = (x * 75 + 74) % 65537
            if (p == 3) texte = texte "+e" (1 + int(x / 11) % 10)
            printf "%s\n%d\n", texte, int(x / 13) % 16
        }
        if (s % 2) printf "1\n%d\n", (s * 7 + 3) % 16
        else printf "0\n"
    }
    printf "\n"
}' >"$work/recouvrement.in"

# The second table: per state, four products over four distinct inputs that do not overlap,
# each to its own next state, then a rejected text (the inputs left stay in the state).
awk 'BEGIN {
    x = 977
    printf "2\n4\n10\n2\n"
    for (s = 0; s < 16; s++) {
        if (s == 6 || s == 13) continue
        a = "e" (1 + s % 10); b = "e" (1 + (s + 3) % 10); c = "e" (1 + (s + 5) % 10); d = "e" (1 + (s + 7) % 10)
        printf "%d\n", s
        split(a "*" b " " a "*/" b " /" a "*" c "*" d " /" a "*" c "*/" d, p, " ")
        for (i = 1; i <= 4; i++) {
            x = (x * 75 + 74) % 65537
            printf "%s\n%d\n", p[i], int(x / 13) % 16
        }
        printf "0\n"
    }
    printf "\n"
}' >"$work/partition.in"

mesure() {  # file -> "seconds peak_kB" (best of $runs)
    best=""
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%e %M" -o "$work/t" "$program" <"$1" >/dev/null
        r=$(cat "$work/t")
        if [ -z "$best" ] || awk -v a="$r" -v b="$best" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then
            best=$r
        fi
    done
    echo "$best"
}

echo "seq 14 variables (4 internal, 10 external), best of $runs runs"
for table in recouvrement partition; do
    { cat "$work/$table.in"; printf "4\n"; } >"$work/base.in"
    base=$(mesure "$work/base.in")
    echo "  $table: table entry only: ${base% *} s, ${base#* } kB peak"
    for choix in 1 2 3; do
        case $choix in 1) nom=D ;; 2) nom=JK ;; 3) nom=T ;; esac
        { cat "$work/$table.in"; printf "%s\n4\n" "$choix"; } >"$work/c$choix.in"
        r=$(mesure "$work/c$choix.in")
        net=$(awk -v a="${r% *}" -v b="${base% *}" 'BEGIN { printf "%.2f", a - b }')
        echo "    flip-flop $nom: ${r% *} s whole dialogue (${net} s equations), ${r#* } kB peak"
    done
done

# 14 internal variables, no input, 128 states each to a pseudo-random next state: every flip-flop
# input has some 16 000 don't-care terms (three minimisations per flip-flop for JK).
awk 'BEGIN { x = 4242; printf "2\n14\n0\n2\n"
             for (i = 0; i < 128; i++) { s = (i * 3391 + 7) % 16384; x = (x * 75 + 74) % 65537; printf "%d\n%d\n", s, x % 16384 }
             printf "\n2\n4\n" }' >"$work/quatorze.in"
# 12 internal and 2 external variables, every state defined: its four input combinations in
# three products, each to a pseudo-random next state.
awk 'BEGIN { x = 12345; printf "2\n12\n2\n2\n"; split("e1*e2 /e1 e1*/e2", p, " ")
             for (s = 0; s < 4096; s++) {
                 printf "%d\n", s
                 for (i = 1; i <= 3; i++) { x = (x * 75 + 74) % 65537; printf "%s\n%d\n", p[i], x % 4096 }
             }
             printf "\n1\n4\n" }' >"$work/douze.in"
r=$(mesure "$work/quatorze.in")
echo "14 flip-flops, 128 states defined, JK: ${r% *} s, ${r#* } kB peak"
r=$(mesure "$work/douze.in")
echo "12 + 2 variables, every state defined, D: ${r% *} s, ${r#* } kB peak"
