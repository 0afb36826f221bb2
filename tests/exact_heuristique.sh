#!/bin/sh
# quintex-pla --exact where its proof does not finish within the time limit: on random files of
# 11 to 13 inputs and on the 14-input function of every term but 16 (bench/fonctions.py's
# tous_sauf_16), under --time-limit LIMIT, the best cover found must pass --check and hold no
# more products than espresso's heuristic's; as a product of sums, against espresso on the zeros.
#   tests/exact_heuristique.sh path/to/quintex-pla path/to/tools/espresso.sh path/to/bench [LIMIT]
# (LIMIT: default 2 seconds; a sanitizer build needs more, its primes alone taking seconds.)
# Exit status 77 (skipped) when espresso cannot be built here.
set -eu
program=$1
espresso=$("$2" 2>/dev/null) || {
    echo "SKIPPED: espresso could not be built (tools/espresso.sh needs npm and cc); no comparison ran"
    exit 77
}
bench=$3
limit=${4:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# random_pla and products.
. "$(dirname "$0")/exact_commun.sh"

# One comparison: ours on `f` (with `opt`) against espresso's heuristic on `ref`.
comparer() {  # name f opt ref
    "$program" --exact --time-limit "$limit" --stats --check $3 "$2" > "$work/out" 2> "$work/err" ||
        { echo "FAILED: quintex-pla --exact $3 on $1"; cat "$work/err"; exit 1; }
    ours=$(products "$work/out")
    "$espresso" "$4" > "$work/heur.pla"
    heur=$(products "$work/heur.pla")
    grep -q "minimum proven" "$work/err" && proven=" (proven)" || proven=""
    echo "$1 $3: $ours products$proven, espresso $heur"
    [ "$ours" -le "$heur" ] || { echo "FAILED: $1 $3: $ours products, espresso's heuristic $heur"; exit 1; }
}

# n p q seed: half ones; 30% ones and 20% don't cares; 20% ones and 50% don't cares.
for cas in "11 0.5 0 1" "11 0.3 0.2 2" "12 0.5 0 3" "12 0.3 0.2 4" "12 0.2 0.5 5" "13 0.5 0 6" "13 0.3 0.2 7"; do
    set -- $cas
    f=$work/r$1_$4.pla z=$work/z$1_$4.pla
    random_pla "$1" "$2" "$3" "$4" "$f" "$z"
    comparer "n = $1, p = $2, q = $3" "$f" "" "$f"
    comparer "n = $1, p = $2, q = $3" "$f" --ps "$z"
done

python3 - "$bench" "$work/tous_sauf_16.pla" <<'PY'
import sys
sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
import fonctions
uns, _ = fonctions.CAS["tous_sauf_16"]()
with open(sys.argv[2], "w") as f:
    f.write(".i 14\n.o 1\n.type fd\n")
    f.writelines(format(t, "014b") + " 1\n" for t in uns)
    f.write(".e\n")
PY
comparer tous_sauf_16 "$work/tous_sauf_16.pla" "" "$work/tous_sauf_16.pla"
