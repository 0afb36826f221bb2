#!/bin/sh
# Inputs that must keep the program fast and bounded. Prints, per case, the wall time
# (milliseconds), the peak resident memory and the exit status of one whole session.
#
#   deux_fois   14 variables, every term number typed twice, then 1, 2, 3
#   produits    an expression of 10 000 products at 14 variables (random products of 1 to 3
#               literals, fixed seed), then 1, 2, 3
#   etats       a state table at 14 variables (4 internal, 10 external), every state given
#               by three expressions, then D, JK, T and the exit
#   noms        14 names of 100 000 characters each, then the expression "1", 1, 3
#   ligne       a line of a million digits, then a million letters, at the main menu; then
#               the end of the input
#   million     an expression of a million products of 10 to 14 literals at 14 variables
#               (28 MB, fixed seed), then 1, 3
#
#   bench/bornes.sh [path/to/quintex]      (default: build/quintex; or $QUINTEX)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-${QUINTEX:-$here/../build/quintex}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

awk 'BEGIN { printf "1\n1\n14\n"; for (r = 0; r < 2; r++) for (t = 0; t < 16384; t++) print t;
             printf "\n\n2\n1\n2\n3\n" }' >"$work/deux_fois"

awk 'BEGIN { srand(7); printf "1\n2\n14\n2\n"; s = ""
             for (p = 0; p < 10000; p++) {
                 if (p) s = s "+"
                 k = 1 + int(rand() * 3)
                 for (l = 0; l < k; l++) {
                     if (l) s = s "*"
                     if (rand() < 0.5) s = s "/"
                     s = s sprintf("%c", 97 + int(rand() * 14))
                 }
             }
             print s; printf "1\n2\n3\n" }' >"$work/produits"

awk 'BEGIN { srand(11); printf "2\n4\n10\n2\n"
             for (s = 0; s < 16; s++) {
                 printf "%d\n", s
                 for (e = 0; e < 3; e++) {
                     x = ""
                     k = 1 + int(rand() * 3)
                     for (l = 0; l < k; l++) {
                         if (l) x = x "*"
                         if (rand() < 0.5) x = x "/"
                         x = x "e" (1 + int(rand() * 10))
                     }
                     printf "%s\n%d\n", x, int(rand() * 16)
                 }
                 printf "1\n%d\n", s
             }
             printf "\n1\n2\n3\n4\n" }' >"$work/etats"

awk 'BEGIN { printf "1\n2\n14\n1\n"
             for (v = 0; v < 14; v++) { s = sprintf("%c", 97 + v); while (length(s) < 100000) s = s s; print substr(s, 1, 100000) }
             printf "1\n1\n3\n" }' >"$work/noms"

awk 'BEGIN { s = "9"; while (length(s) < 1000000) s = s s; print substr(s, 1, 1000000)
             s = "x"; while (length(s) < 1000000) s = s s; print substr(s, 1, 1000000) }' >"$work/ligne"

awk 'BEGIN { srand(13); printf "1\n2\n14\n2\n"
             for (p = 0; p < 1000000; p++) {
                 if (p) printf "+"
                 k = 10 + int(rand() * 5)
                 for (l = 0; l < k; l++) printf "%s%s%c", l ? "*" : "", rand() < 0.5 ? "/" : "", 97 + int(rand() * 14)
             }
             printf "\n1\n3\n" }' >"$work/million"

printf "%-10s %10s %9s %9s %7s\n" case "input kB" "time ms" "peak MB" status
for cas in deux_fois produits etats noms ligne million; do
    debut=$(date +%s%N)
    status=0
    /usr/bin/time -f "%M" -o "$work/t" "$program" <"$work/$cas" >"$work/out" || status=$?
    fin=$(date +%s%N)
    printf "%-10s %10s %9s %9s %7s\n" "$cas" $(( $(wc -c <"$work/$cas") / 1024 )) $(( (fin - debut) / 1000000 )) \
        "$(awk -v k="$(tail -n 1 "$work/t")" 'BEGIN { printf "%.1f", k / 1024 }')" "$status"
done
