#!/bin/sh
# quintex-pla --verify against espresso's -Dverify on the same pairs of files: random truth
# tables written in every type (f fd fr fdr r d dr), each checked against quintex-pla's
# result for it (sum of products and product of sums), against that result with one row
# added, and against a copy with one output character changed; with names, also against the
# result with its columns in the reverse order (espresso's -DPLAverify, which matches names).
# Both programs must give the same exit status (0 equal, 1 not) on every pair, and each
# outcome must occur. (espresso reads no file without a cube: such pairs are counted and left
# out.)
#   tests/pla_verif.sh path/to/quintex-pla path/to/tools/espresso.sh
# Exit status 77 (skipped) when espresso cannot be built here (tools/espresso.sh needs npm).
set -u
program=$1
espresso=$("$2" 2>/dev/null) || {
    echo "SKIPPED: espresso could not be built by tools/espresso.sh (npm and cc needed); no comparison with -Dverify ran"
    exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pairs=0
equal=0
failed=0
unread=0

# random TYPE N M SEED: a truth table, each term of each output 1, 0 or don't care, written as
# one row per term in the given type, each set in either of its characters (1 4, 0 3, - 2),
# the rows of the sets the type does not give left out or written "~", the input part and
# the output part parted by a blank or by "|"; names on one file in two.
random() {
    awk -v type="$1" -v n="$2" -v m="$3" -v seed="$4" '
        function either(a, b) { return rand() < 0.5 ? a : b }
        BEGIN {
        srand(seed)
        on = type ~ /f/ || type == "r" || type == "dr"; dc = type ~ /d/; off = type ~ /r/
        printf ".i %d\n.o %d\n", n, m
        if (seed % 2) {
            printf ".ilb"; for (k = 0; k < n; k++) printf " x%d", k; printf "\n"
            printf ".ob"; for (j = 0; j < m; j++) printf " f%d", j; printf "\n"
        }
        printf ".type %s\n", type
        for (t = 0; t < 2 ^ n; t++) {
            x = ""; for (k = n - 1; k >= 0; k--) x = x (int(t / 2 ^ k) % 2)
            out = ""; given = 0
            for (j = 0; j < m; j++) {
                r = rand(); v = r < 0.4 ? 1 : r < 0.75 ? 0 : 2
                # What the type leaves is off (f fd d), free (fr fdr) or on (r dr): a
                # value of that kind may go unwritten.
                if (v == 1 && type ~ /f/) c = either("1", "4")
                else if (v == 0 && off) c = either("0", "3")
                else if (v == 2 && dc) c = either("-", "2")
                else c = "~"
                if (c != "~") given = 1
                out = out c
            }
            if (given) print x either(" ", "|") out
        }
        print ".e"
    }'
}

# changed FILE SEED: the file with one output character of one row changed.
changed() {
    awk -v seed="$2" 'BEGIN { srand(seed) }
        { line[NR] = $0; if ($0 !~ /^\./) rows[++r] = NR }
        END {
            if (r > 0) {
                k = rows[1 + int(rand() * r)]; split(line[k], p, /[ |]/)
                o = p[2]; j = 1 + int(rand() * length(o)); c = substr(o, j, 1)
                c = c ~ /[14]/ ? "0" : c ~ /[03]/ ? "1" : c ~ /[-2]/ ? "1" : "0"
                line[k] = p[1] " " substr(o, 1, j - 1) c substr(o, j + 1)
            }
            for (i = 1; i <= NR; i++) print line[i]
        }' "$1"
}

# extended FILE N M SEED: a result file with one product added, for one output.
extended() {
    awk -v n="$2" -v m="$3" -v seed="$4" 'BEGIN { srand(seed) }
        /^\.type r/ { r = 1 }
        /^\.e/ {
            x = ""; for (k = 0; k < n; k++) x = x substr("01-", 1 + int(rand() * 3), 1)
            j = int(rand() * m); o = ""
            for (k = 0; k < m; k++) o = o (k == j ? (r ? "0" : "1") : (r ? "~" : "0"))
            print x " " o
        }
        { print }' "$1"
}

# reversed FILE N: the file with its inputs and its outputs in the reverse order, names and
# cube columns alike.
reversed() {
    awk -v n="$2" '
        function rev(s,   r, k) { r = ""; for (k = length(s); k >= 1; k--) r = r substr(s, k, 1); return r }
        $1 == ".ilb" || $1 == ".ob" { l = $1; for (k = NF; k >= 2; k--) l = l " " $k; print l; next }
        /^[#.]/ || NF == 0 { print; next }
        { s = $0; gsub(/[ \t|]/, "", s); print rev(substr(s, 1, n)) " " rev(substr(s, n + 1)) }' "$1"
}

compare() {  # A B what [espresso subcommand]
    pairs=$((pairs + 1))
    "$espresso" "-D${4:-verify}" "$1" "$2" >"$work/e.out" 2>&1
    e=$?
    # Half the pairs through espresso's own spelling of the option.
    if [ $((pairs % 2)) -eq 0 ]; then
        "$program" -Dverify "$1" "$2" >"$work/q.out" 2>"$work/q.err"
    else
        "$program" --verify "$1" "$2" >"$work/q.out" 2>"$work/q.err"
    fi
    q=$?
    # espresso reads no file without a cube (a constant output written so): no verdict.
    if grep -q "Unable to find PLA" "$work/e.out"; then
        unread=$((unread + 1))
        return
    fi
    if [ "$e" -gt 1 ] || [ "$q" != "$e" ]; then
        echo "FAILED $3: quintex-pla status $q, espresso status $e"
        cat "$work/q.out" "$work/q.err" "$work/e.out"
        echo "--- A"; cat "$1"; echo "--- B"; cat "$2"
        failed=$((failed + 1))
        return
    fi
    [ "$q" -eq 0 ] && equal=$((equal + 1))
    return 0
}

seed=0
for type in f fd fr fdr r d dr; do
    for n in 1 3 5 8; do
        for m in 1 3; do
            for round in 1 2 3; do
                seed=$((seed + 1))
                a="$work/a.pla"
                random "$type" "$n" "$m" "$seed" >"$a"
                for ps in "" --ps; do
                    "$program" $ps "$a" >"$work/b.pla" 2>"$work/b.err" ||
                        { echo "FAILED: quintex-pla $ps on a random file"; cat "$work/b.err" "$a"; exit 1; }
                    compare "$a" "$work/b.pla" "$type n=$n m=$m seed=$seed: the result ${ps:-(sum of products)}"
                    extended "$work/b.pla" "$n" "$m" "$seed" >"$work/b2.pla"
                    compare "$a" "$work/b2.pla" "$type n=$n m=$m seed=$seed: a product added to ${ps:-the result}"
                done
                # With names, the result with its columns in another order: espresso's
                # -DPLAverify matches them by name, as quintex-pla does.
                if [ $((seed % 2)) -eq 1 ]; then
                    reversed "$work/b.pla" "$n" >"$work/r.pla"
                    compare "$a" "$work/r.pla" "$type n=$n m=$m seed=$seed: the result reversed" PLAverify
                    reversed "$work/b2.pla" "$n" >"$work/r2.pla"
                    compare "$a" "$work/r2.pla" "$type n=$n m=$m seed=$seed: a product added, reversed" PLAverify
                fi
                changed "$a" "$seed" >"$work/c.pla"
                compare "$a" "$work/c.pla" "$type n=$n m=$m seed=$seed: an output character changed"
                compare "$work/c.pla" "$a" "$type n=$n m=$m seed=$seed: the changed file first"
            done
        done
    done
done
echo "$pairs pairs: $equal equal, $((pairs - equal - failed - unread)) not equal, $failed disagreements with" \
    "espresso -Dverify or -DPLAverify, $unread with a file without cubes that espresso does not read"
[ "$failed" -eq 0 ] && [ "$equal" -gt 0 ] && [ "$equal" -lt "$pairs" ]
