#!/bin/sh
# Whole combinational dialogues fed from generated input files, at 8, 10, 12, 13 and 14
# variables. Prints, per case, the wall time (best of $RUNS runs, milliseconds) and the peak
# resident memory of the whole run, against the targets 0.3 s and 64 MB.
#
#   tous      every term number typed as a term of value 1, then 1, 2, 1, 3 at the result menu
#   un        the expression "1", then 1, 2, 1, 3
#   aleatoire a random function, each term 1 with probability 1/2, else don't-care with
#             probability 1/5 (fixed seed), then 1, 2, 1, 3
#   parite    the terms with an odd number of 1 bits (no two merge), then 1, 2, 1, 3
#
#   bench/dialogues.sh [path/to/quintex]      (default: build/quintex; or $QUINTEX)
#   SIZES="14" RUNS=3 bench/dialogues.sh      (sizes and runs to measure)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-${QUINTEX:-$here/../build/quintex}}
runs=${RUNS:-5}
sizes=${SIZES:-8 10 12 13 14}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

# Main menu 1, term numbers (1), n, the two lists, conventional names (2), then the replies.
termes() {  # case n -> input file on stdout
    awk -v cas="$1" -v n="$2" 'BEGIN {
        srand(1234 + n)
        printf "1\n1\n%d\n", n
        p = 2 ^ n
        phi = ""
        for (t = 0; t < p; t++) {
            if (cas == "tous") { print t; continue }
            if (cas == "parite") {
                b = 0; for (x = t; x > 0; x = int(x / 2)) b += x % 2
                if (b % 2) print t
                continue
            }
            r = rand()
            if (r < 0.5) print t
            else if (r < 0.6) phi = phi t "\n"
        }
        printf "\n%s\n2\n1\n2\n1\n3\n", phi
    }'
}

# Main menu 1, expression (2), n, conventional names (2), the word "1", then the replies.
expression_un() {  # n -> input file on stdout
    printf "1\n2\n%d\n2\n1\n1\n2\n1\n3\n" "$1"
}

now_ns() { date +%s%N; }

mesure() {  # file -> "milliseconds peak_kB status" (best time of $runs)
    best_ms=""
    best_kb=0
    for _ in $(seq "$runs"); do
        debut=$(now_ns)
        status=0
        /usr/bin/time -f "%M" -o "$work/t" "$program" <"$1" >"$work/out" || status=$?
        fin=$(now_ns)
        ms=$(( (fin - debut) / 1000000 ))
        kb=$(tail -n 1 "$work/t")
        if [ -z "$best_ms" ] || [ "$ms" -lt "$best_ms" ]; then best_ms=$ms; fi
        if [ "$kb" -gt "$best_kb" ]; then best_kb=$kb; fi
    done
    echo "$best_ms $best_kb $status"
}

printf "combinational dialogues, best of %s runs (peak memory: the largest seen)\n" "$runs"
printf "%-10s %3s %8s %9s %10s  %s\n" case n "time ms" "peak MB" "output kB" verdict
for n in $sizes; do
    for cas in tous un aleatoire parite; do
        if [ "$cas" = un ]; then expression_un "$n" >"$work/in"; else termes "$cas" "$n" >"$work/in"; fi
        set -- $(mesure "$work/in")
        ms=$1 kb=$2 status=$3
        taille=$(( $(wc -c <"$work/out") / 1024 ))
        verdict=ok
        if [ "$ms" -ge 300 ] || [ "$kb" -ge 65536 ]; then verdict="OVER TARGET"; fi
        if [ "$status" -ne 0 ] || ! grep -q "Resultats" "$work/out"; then verdict="FAILED (status $status)"; fi
        printf "%-10s %3s %8s %9s %10s  %s\n" "$cas" "$n" "$ms" "$(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')" \
            "$taille" "$verdict"
    done
done
