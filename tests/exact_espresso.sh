#!/bin/sh
# quintex-pla --exact against espresso: on random files of 3 to 10 inputs (some with don't-care
# terms), the cover must pass --check and hold no more products than espresso's heuristic's;
# wherever espresso -Dexact finishes, be proven minimum and hold as many products as its; as a product of sums, the same against
# espresso -Dexact on the zeros. The last file, of 12 inputs under a short time limit, must end
# with its best cover and a bound.
#   tests/exact_espresso.sh path/to/quintex-pla path/to/tools/espresso.sh [FILES]
# Exit status 77 (skipped) when espresso cannot be built here.
set -eu
program=$1
espresso=$("$2" 2>/dev/null) || {
    echo "SKIPPED: espresso could not be built (tools/espresso.sh needs npm and cc); no comparison ran"
    exit 77
}
files=${3:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# random_pla and products.
. "$(dirname "$0")/exact_commun.sh"

compared=0
unfinished=0
unproven=0
k=0
while [ "$k" -lt "$files" ]; do
    n=$((3 + k % 8))
    case $((k % 3)) in 0) p=0.5 q=0 ;; 1) p=0.3 q=0.2 ;; *) p=0.2 q=0.5 ;; esac
    f=$work/f$k.pla
    random_pla "$n" "$p" "$q" "$k" "$f" "$work/z$k.pla"
    for form in sp ps; do
        if [ "$form" = sp ]; then opt=""; ref=$f; else opt=--ps; ref=$work/z$k.pla; fi
        "$program" --exact --time-limit 3 --stats --check $opt "$f" > "$work/out" 2> "$work/err" ||
            { echo "FAILED: quintex-pla --exact $opt on n = $n (seed $k)"; cat "$work/err"; exit 1; }
        ours=$(products "$work/out")
        proven=0
        grep -q "minimum proven" "$work/err" && proven=1
        "$espresso" "$ref" > "$work/heur.pla"
        heur=$(products "$work/heur.pla")
        [ "$ours" -le "$heur" ] ||
            { echo "FAILED: n = $n (seed $k) $opt: $ours products, espresso's heuristic $heur"; exit 1; }
        # espresso -Dexact now and then takes minutes (3 s here): such files are compared with the
        # heuristic alone, and counted, with those of them that ours did not prove either.
        if timeout 3 "$espresso" -Dexact "$ref" > "$work/exact.pla"; then
            exact=$(products "$work/exact.pla")
            # Both ran under 3 s limits: on a loaded machine ours may run out of its own where
            # espresso did not. The proof is then asked for again with time to spare.
            if [ "$proven" -eq 0 ]; then
                "$program" --exact --time-limit 60 --stats --check $opt "$f" > "$work/out" 2> "$work/err" ||
                    { echo "FAILED: quintex-pla --exact $opt on n = $n (seed $k)"; cat "$work/err"; exit 1; }
                ours=$(products "$work/out")
                grep -q "minimum proven" "$work/err" && proven=1
            fi
            if [ "$proven" -eq 0 ] || [ "$ours" -ne "$exact" ]; then
                echo "FAILED: n = $n (seed $k) $opt: $ours products, espresso -Dexact $exact"
                cat "$work/err"
                exit 1
            fi
        else
            unfinished=$((unfinished + 1))
            [ "$proven" -eq 1 ] || unproven=$((unproven + 1))
        fi
        compared=$((compared + 1))
    done
    k=$((k + 1))
done

# A cover not proven within the limit: its products, the bound, and still right.
random_pla 12 0.5 0 12 "$work/big.pla" "$work/bigz.pla"
"$program" --exact --time-limit 0.3 --stats --check "$work/big.pla" > "$work/out" 2> "$work/err" ||
    { echo "FAILED: quintex-pla --exact --time-limit 0.3 on 12 inputs"; cat "$work/err"; exit 1; }
ours=$(products "$work/out")
grep -q "^F: $ours products, [0-9]* literals, $ours products, at least [0-9]*$" "$work/err" ||
    { echo "FAILED: no bound reported on 12 inputs"; cat "$work/err"; exit 1; }
echo "espresso: $compared exact covers no larger than espresso's heuristic's; proven and as large as" \
    "espresso -Dexact's where it finished in 3 s; $unfinished where it did not, $unproven of them" \
    "not proven by ours in 3 s either"
