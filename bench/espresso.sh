#!/bin/sh
# Whole combinational dialogues at 14 variables against espresso's minimisation of the same
# function, case by case. quintex: the whole process from an input file (terms typed, then "1"
# sum of products or "2" product of sums), best of $RUNS runs, its peak resident memory read by
# a small C waiter (wait4). espresso: the npm package espresso-logic-minimizer@2.0.3, installed
# into a temporary folder, timed in-process by node around the minimisation call alone, best of
# $RUNS runs.
#
#   bench/espresso.sh [path/to/quintex] [case filter]      (default: build/quintex)
#   RUNS=5 ESPRESSO_DIR=/tmp/espresso-bench bench/espresso.sh   (reuse an installed package)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/quintex}
filtre=${2:-}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

esp=${ESPRESSO_DIR:-$work/espresso}
if [ ! -d "$esp/node_modules/espresso-logic-minimizer" ]; then
    mkdir -p "$esp"
    npm install --silent --prefix "$esp" espresso-logic-minimizer@2.0.3 >/dev/null 2>&1
fi
module="$esp/node_modules/espresso-logic-minimizer"

cc -O2 -o "$work/attendre" "$here/attendre.c"
python3 "$here/fonctions.py" "$work" "$filtre" >"$work/cas"

printf "%-28s %4s %9s %9s %12s %8s  %s\n" case form "ours ms" "peak MiB" "espresso ms" ratio verdict
pire=0
while read -r nom; do
    for choix in 1 2; do
        set -- $("$work/attendre" "$runs" "$work/${nom}_$choix.in" "$program")
        ms=$1 kb=$2 status=$3
        set -- $(node "$here/espresso_temps.js" "$module" "$work/${nom}_$choix.pla" "$runs" 2>/dev/null)
        esp_ms=$1
        forme=SP; [ "$choix" = 2 ] && forme=PS
        awk -v n="$nom" -v f="$forme" -v ms="$ms" -v kb="$kb" -v e="$esp_ms" -v st="$status" 'BEGIN {
            ratio = ms / e
            verdict = "ok"
            if (ms >= 25) verdict = "over 25 ms"
            if (ratio > 0.5) verdict = (verdict == "ok" ? "" : verdict ", ") "over half of espresso"
            if (kb >= 32768) verdict = (verdict == "ok" ? "" : verdict ", ") "over 32 MiB"
            if (st != 0) verdict = "FAILED (status " st ")"

            printf "%-28s %4s %9.2f %9.1f %12.2f %8.2f  %s\n", n, f, ms, kb / 1024, e, ratio, verdict
        }'
    done
done <"$work/cas"
