#!/bin/sh
# Berkeley ABC proves that quintex-pla's results equal the functions it read, on their care
# sets. ABC reads a "-" output as nothing, so every comparison is made between functions
# with the don't-care set D OR-ed in on both sides:
#   sum of products G of the on-set F:     F + D  ==  G + D
#   product of sums, Z the cover of zeros:  Off + D  ==  Z + D
# The files of DIR (types f and fd) get the first check; random truth tables of every type,
# written with their F + D and Off + D beside them, get both.
#
#   tests/pla_abc.sh path/to/quintex-pla DIR
# Exit status 77 (skipped) when berkeley-abc is not installed.
set -eu
program=$1
dir=$2
if ! command -v berkeley-abc >/dev/null 2>&1; then
    echo "SKIPPED: berkeley-abc is not installed (Debian package berkeley-abc); no equivalence check with ABC ran"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checks=0

# cubes and equivalent.
. "$(dirname "$0")/abc_commun.sh"

# F + D of a file of type f or fd, and the result G + D.
for f in "$dir"/*.pla; do
    name=$(basename "$f" .pla)
    "$program" --check "$f" > "$work/$name.out" 2> "$work/$name.err" ||
        { echo "FAILED: quintex-pla --check $f"; cat "$work/$name.err"; exit 1; }
    { cubes "$f" "1-2" 2; echo ".e"; } > "$work/$name.fd.pla"
    { cubes "$work/$name.out" "1" 2; cubes "$f" "-2" 0; echo ".e"; } > "$work/$name.gd.pla"
    equivalent "$work/$name.fd.pla" "$work/$name.gd.pla" "$name: sum of products"
done

# Random truth tables: each term of each output 1, 0 or don't care, written in the given
# type (fr and fdr leave some don't-care terms out; fd and fdr write some of them "-").
for type in fd fr fdr; do
    for n in 3 7 10; do
        base="$work/random_${type}_$n"
        awk -v type="$type" -v n="$n" -v m=3 -v seed="$n" -v base="$base" 'BEGIN {
            srand(seed)
            head = ".i " n "\n.o " m "\n"
            printf "%s.type %s\n", head, type > (base ".pla")
            printf "%s", head > (base ".fd.pla"); printf "%s", head > (base ".off.pla")
            printf "%s", head > (base ".dc")
            for (t = 0; t < 2 ^ n; t++) {
                x = ""; for (k = n - 1; k >= 0; k--) x = x (int(t / 2 ^ k) % 2)
                v = ""; fd = ""; off = ""; dc = ""
                for (j = 0; j < m; j++) {
                    r = rand(); c = r < 0.4 ? "1" : r < 0.8 ? "0" : "-"
                    v = v c
                    fd = fd (c == "0" ? "0" : "1"); off = off (c == "1" ? "0" : "1")
                    dc = dc (c == "-" ? "1" : "0")
                }
                print x " " fd > (base ".fd.pla"); print x " " off > (base ".off.pla")
                if (dc ~ /1/) print x " " dc > (base ".dc")
                if (type == "fr") gsub(/-/, rand() < 0.5 ? "~" : "-", v)
                if (type != "fd" && v ~ /^[-~]+$/ && rand() < 0.5) continue
                print x " " v > (base ".pla")
            }
            print ".e" > (base ".pla"); print ".e" > (base ".fd.pla"); print ".e" > (base ".off.pla")
        }'
        "$program" --check "$base.pla" > "$base.out" 2> "$base.err" ||
            { echo "FAILED: quintex-pla --check on random .type $type n = $n"; cat "$base.err"; exit 1; }
        "$program" --check --ps "$base.pla" > "$base.ps" 2> "$base.err" ||
            { echo "FAILED: quintex-pla --check --ps on random .type $type n = $n"; cat "$base.err"; exit 1; }
        { cubes "$base.out" "1" 2; grep -v "^\." "$base.dc" || true; echo ".e"; } > "$base.gd.pla"
        { cubes "$base.ps" "0" 2; grep -v "^\." "$base.dc" || true; echo ".e"; } > "$base.zd.pla"
        equivalent "$base.fd.pla" "$base.gd.pla" "random .type $type n = $n: sum of products"
        equivalent "$base.off.pla" "$base.zd.pla" "random .type $type n = $n: product of sums"
    done
done
echo "ABC: $checks equivalences proved"
