#!/bin/sh
# quintex-pla --shared: on the fixtures and on random files of several outputs (don't cares
# among them), every result, with and without --exact, as a sum of products and as a product
# of sums, must pass --check, be proven equal to its file by ABC's cec (the don't-care set
# OR-ed in on both sides, as in pla_abc.sh) and by espresso -Dverify, and hold no more rows
# than the outputs' own covers together; with --exact no more rows than espresso's, as a sum of
# products, and as a product of sums than espresso -epos's (its cover of the zeros).
#   tests/partage.sh path/to/quintex-pla path/to/tools/espresso.sh DIR...
# Exit status 77 (skipped) when espresso or berkeley-abc is missing.
set -eu
program=$1
espresso=$("$2" 2>/dev/null) || {
    echo "SKIPPED: espresso could not be built (tools/espresso.sh needs npm and cc); no check ran"
    exit 77
}
shift 2
if ! command -v berkeley-abc >/dev/null 2>&1; then
    echo "SKIPPED: berkeley-abc is not installed (Debian package berkeley-abc); no check ran"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checks=0

fail() { echo "FAILED: $*"; exit 1; }

# cubes and equivalent (header 1: the files keep no names).
. "$(dirname "$0")/abc_commun.sh"

# The cube rows, but for the row that says nothing (all outputs '~') of a PLA without a product.
rows() { awk '/^[01-]/ && $NF !~ /^~+$/ { c++ } END { print c + 0 }' "$1"; }

# Random files of type fd: m outputs, each term of each output 1, 0 or don't care, every term
# written (so that the zeros are the terms of output character 0).
k=0
for n in 3 4 5 6 7 8; do
    for m in 2 4 6; do
        # (8 inputs and 6 outputs: over a minute for the product of sums alone.)
        [ "$n$m" = 86 ] && continue
        awk -v n="$n" -v m="$m" -v seed="$k" 'BEGIN {
            srand(seed); print ".i " n "\n.o " m "\n.type fd"
            for (t = 0; t < 2 ^ n; t++) {
                x = ""; for (b = n - 1; b >= 0; b--) x = x (int(t / 2 ^ b) % 2)
                o = ""; for (j = 0; j < m; j++) { r = rand(); o = o (r < 0.4 ? "1" : r < 0.85 ? "0" : "-") }
                print x " " o
            }
            print ".e" }' > "$work/random_${n}_$m.pla"
        k=$((k + 1))
    done
done

for f in $(for d in "$@"; do ls "$d"/*.pla; done) "$work"/random_*.pla; do
    case $f in *.pla) ;; *) continue ;; esac
    name=$(basename "$f" .pla)
    fd=$work/$name.fd.pla off=$work/$name.off.pla
    { cubes "$f" "1-2" 1; echo ".e"; } > "$fd"
    own=$work/$name.own
    "$program" "$f" > "$own.sp"
    "$program" --ps "$f" > "$own.ps"
    for exact in "" --exact; do
        for form in sp ps; do
            opt=""; [ "$form" = ps ] && opt=--ps
            out=$work/$name$exact.$form
            "$program" --shared $exact --time-limit 60 $opt --check --stats "$f" > "$out" 2> "$out.err" ||
                { cat "$out.err"; fail "quintex-pla --shared $exact $opt --check $f"; }
            "$espresso" -Dverify "$f" "$out" > "$out.v" 2>&1 || { cat "$out.v"; fail "espresso -Dverify: --shared $exact $opt $f"; }
            checks=$((checks + 1))
            # ABC's check reads the don't cares written; files of types fr and fdr leave some
            # out (espresso's check covers them).
            if [ "$form" = sp ] && ! grep -Eq '^[.]type +(fr|fdr|r)' "$f"; then
                { cubes "$out" "1" 1; cubes "$f" "-2" 0; echo ".e"; } > "$out.gd.pla"
                equivalent "$fd" "$out.gd.pla" "$name: --shared $exact"
            fi
            [ "$(rows "$out")" -le "$(rows "$own.$form")" ] ||
                fail "$name --shared $exact $opt: $(rows "$out") rows, $(rows "$own.$form") without --shared"
        done
    done
    ours=$(rows "$work/$name--exact.sp")
    theirs=$("$espresso" "$f" | grep -c '^[01-]' || true)
    [ "$ours" -le "$theirs" ] || fail "$name: --shared --exact $ours rows, espresso $theirs"
    ours=$(rows "$work/$name--exact.ps")
    theirs=$("$espresso" -epos "$f" | grep -c '^[01-]' || true)
    [ "$ours" -le "$theirs" ] || fail "$name: --shared --exact --ps $ours rows, espresso -epos $theirs"
    grep -q "^shared: .*minimum proven$" "$work/$name--exact.sp.err" || fail "$name: --shared --exact not proven"
done
echo "shared: $checks checks by espresso -Dverify and ABC cec"
