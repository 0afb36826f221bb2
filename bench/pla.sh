#!/bin/sh
# quintex-pla against espresso on a 14-input, 8-output PLA of random functions, both as whole
# processes on the same file. Two files (fixed seeds): every term of every output 1 or 0 with
# probability 1/2, and 45% 1, 10% don't care, 45% 0. Prints the wall time (best of $RUNS
# runs), the peak memory and the products per output, summed, of each program.
#
# espresso is the npm package espresso-logic-minimizer, installed into a temporary folder
# with `npm install --prefix` and called from a small node script (its minimize() takes the
# PLA lines); set ESPRESSO=0 to leave it out (it takes about a minute per run).
#
#   bench/pla.sh [path/to/quintex-pla]      (default: build/quintex-pla; or $QUINTEX_PLA)
#   RUNS=3 ESPRESSO=0 bench/pla.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-${QUINTEX_PLA:-$here/../build/quintex-pla}}
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$program" ] || { echo "no program at $program (build it first)" >&2; exit 1; }

random_pla() {  # seed p1 pdc -> file on stdout
    awk -v seed="$1" -v p1="$2" -v pdc="$3" -v n=14 -v m=8 'BEGIN {
        srand(seed)
        printf ".i %d\n.o %d\n", n, m
        for (t = 0; t < 2 ^ n; t++) {
            s = ""
            for (k = n - 1; k >= 0; k--) s = s (int(t / 2 ^ k) % 2)
            s = s " "
            for (j = 0; j < m; j++) { r = rand(); s = s (r < p1 ? "1" : r < p1 + pdc ? "-" : "0") }
            print s
        }
        print ".e"
    }'
}

# Best wall time of $runs runs of a command, in milliseconds, then its peak resident memory
# (largest of the runs, when GNU time is there); its output in $work/out.
best() {
    b=""
    mem=0
    i=0
    while [ "$i" -lt "$runs" ]; do
        t0=$(date +%s%N)
        if [ -x /usr/bin/time ]; then
            /usr/bin/time -f "%M" -o "$work/mem" "$@" > "$work/out"
            k=$(tail -1 "$work/mem")
            [ "$k" -gt "$mem" ] && mem=$k
        else
            "$@" > "$work/out"
        fi
        t1=$(date +%s%N)
        t=$(( (t1 - t0) / 1000000 ))
        if [ -z "$b" ] || [ "$t" -lt "$b" ]; then b=$t; fi
        i=$((i + 1))
    done
    if [ "$mem" -gt 0 ]; then echo "$b ms, $(awk -v k="$mem" 'BEGIN { printf "%.1f MB", k / 1024 }')"; else echo "$b ms"; fi
}

# Products per output in a PLA's cube lines: the 1s of the output parts.
products() {
    awk '/^[01-]/ { n += gsub(/1/, "", $2) } END { print n + 0 }' "$1"
}

if [ "${ESPRESSO:-1}" != 0 ]; then
    npm install --silent --prefix "$work/npm" espresso-logic-minimizer >/dev/null 2>&1 ||
        { echo "npm install espresso-logic-minimizer failed" >&2; exit 1; }
    cat > "$work/espresso.js" <<'EOF'
const fs = require('fs');
const espresso = require('espresso-logic-minimizer');
const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter(l => l.length > 0);
process.stdout.write(espresso.minimize(lines).join('\n') + '\n');
EOF
fi

for cas in "1 0.5 0" "2 0.45 0.1"; do
    set -- $cas
    random_pla "$1" "$2" "$3" > "$work/in.pla"
    echo "14 inputs, 8 outputs, $(awk -v p="$2" -v d="$3" 'BEGIN { printf "%d%% ones, %d%% don'"'"'t cares", p * 100, d * 100 }'):"
    for jobs in 1 4; do
        r=$(best "$program" --jobs "$jobs" "$work/in.pla")
        echo "  quintex-pla --jobs $jobs: $r, $(products "$work/out") products"
    done
    if [ "${ESPRESSO:-1}" != 0 ]; then
        r=$(NODE_PATH="$work/npm/node_modules" best node "$work/espresso.js" "$work/in.pla")
        echo "  espresso (node): $r, $(products "$work/out") products"
    fi
done
