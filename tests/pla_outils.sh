#!/bin/sh
# The tools of the field read what quintex-pla writes, and prove it equal to the file read:
# - espresso -Dverify: the PLA written (sum of products, and --ps's off-set) implements the
#   file on its care set, as espresso reads the file;
# - ABC: the PLA against the file's sets, on their care set (ABC reads a "-" output as 0, so
#   both sides get the don't-care set D OR-ed in: F + D == G + D, and Off + D == Z + D for the
#   cover Z of the zeros); the BLIF against the PLA; ABC's equations against the BLIF;
# - yosys: the Verilog against the BLIF (a miter and a SAT proof);
# - the eqntott text equals espresso's own -o eqntott of the PLA written.
# On the files of DIR (their sets found by espresso; "-" for none) and on COUNT random files of
# every type written by tests/pla_aleatoire.py from SEED, with their sets.
#
#   tests/pla_outils.sh path/to/quintex-pla DIR COUNT SEED
# Exit status 77 (skipped) when berkeley-abc, yosys, python3 or espresso (tools/espresso.sh)
# is missing.
set -eu
program=$1
dir=$2
count=$3
seed=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in berkeley-abc yosys python3; do
    if ! command -v $tool >/dev/null 2>&1; then
        echo "SKIPPED: $tool is not installed; the tools' reading of quintex-pla's files was not tested"
        exit 77
    fi
done
if ! espresso=$("$here/../tools/espresso.sh" 2>/dev/null); then
    echo "SKIPPED: espresso could not be built (tools/espresso.sh); the tools' reading was not tested"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checks=0

fail() {
    echo "FAILED: $1"
    shift
    for f in "$@"; do echo "--- $f"; cat "$f"; done
    exit 1
}

# The cube rows of a PLA (no directive, no comment).
rows() { grep -v '^[.#]' "$1" || true; }
# A PLA of the rows of the files, with the header .i/.o of the first, and a row that says
# nothing (ABC stops on a PLA without a row).
union() {
    awk 'FNR == NR && $1 == ".i" { n = $2; print } FNR == NR && $1 == ".o" { m = $2; print }
         /^[^.#]/ { print }
         END { s = ""; for (k = 0; k < n; k++) s = s "-"; if (n) s = s " "
               for (j = 0; j < m; j++) s = s "0"; print s; print ".e" }' "$@"
}
# The rows of an off-set PLA (.type r) as on-set rows: output 0 becomes 1, ~ becomes 0.
zeros_as_ones() {
    grep '^\.[io] ' "$1"
    rows "$1" | awk '{ o = $NF; gsub(/0/, "x", o); gsub(/~/, "0", o); gsub(/x/, "1", o); $NF = o; print }'
    echo ".e"
}

# ABC's proofs of one file, made in one run: abc_pair A B WHAT adds one, abc_prove runs them.
abc_pairs=""
abc_whats=""
abc_pair() {
    abc_pairs="$abc_pairs cec -n $1 $2;"
    abc_whats="$abc_whats$3
"
}
abc_prove() {
    berkeley-abc -c "$abc_pairs" > "$work/abc.log" 2>&1 || true
    # Each proof prints one verdict line "Networks are equivalent" when it holds.
    verdicts=$(grep -c "^Networks are equivalent" "$work/abc.log" || true)
    wanted=$(printf '%s' "$abc_whats" | grep -c .)
    if [ "$verdicts" != "$wanted" ]; then
        fail "ABC: $verdicts of $wanted proofs held, in this order:
$abc_whats" "$work/abc.log"
    fi
    checks=$((checks + wanted))
    abc_pairs=""
    abc_whats=""
}

espresso_verify() {  # input result what
    checks=$((checks + 1))
    "$espresso" -Dverify "$1" "$2" > "$work/esp.log" 2>&1 || true
    grep -q "PLA's compared equal" "$work/esp.log" || fail "espresso -Dverify: $3" "$work/esp.log" "$1" "$2"
}

# yosys's proofs that each Verilog module equals its BLIF model, in one run: a miter of the
# two and a SAT proof that its outputs never differ.
yosys_equal() {  # what verilog blif [verilog blif ...]
    what=$1
    shift
    script=""
    y=0
    while [ $# -gt 0 ]; do
        y=$((y + 1))
        model=$(sed -n 's/^\.model //p' "$2")
        script="$script read_verilog $1; rename $model gold$y; read_blif $2; rename $model gate$y;
                miter -equiv -flatten -make_assert gold$y gate$y miter$y; hierarchy -top miter$y;
                sat -verify -prove-asserts miter$y; design -reset;"
        checks=$((checks + 1))
        shift 2
    done
    yosys -q -p "$script" > "$work/yosys.log" 2>&1 || fail "yosys: $what" "$work/yosys.log"
}

# Every check on one file; $sets holds its .on.pla, .dc.pla and .off.pla.
check_file() {  # file sets what
    f=$1
    s=$2
    b=$work/out
    for ps in "" --ps; do
        for format in pla blif eqn verilog eqntott; do
            "$program" $ps -o $format "$f" > "$b$ps.$format" 2> "$work/err" ||
                fail "quintex-pla $ps -o $format on $3" "$work/err" "$f"
        done
    done
    espresso_verify "$f" "$b.pla" "$3, sum of products"
    espresso_verify "$f" "$b--ps.pla" "$3, product of sums"
    if grep -q '^\.i 0' "$f"; then return; fi  # ABC and yosys want an input
    union "$s.on.pla" "$s.dc.pla" > "$work/fd.pla"
    union "$s.dc.pla" "$b.pla" "$s.dc.pla" > "$work/gd.pla"
    abc_pair "$work/fd.pla" "$work/gd.pla" "$3, sum of products: F + D == G + D"
    union "$s.off.pla" "$s.dc.pla" > "$work/offd.pla"
    zeros_as_ones "$b--ps.pla" > "$work/z.pla"
    union "$work/z.pla" "$s.dc.pla" > "$work/zd.pla"
    abc_pair "$work/offd.pla" "$work/zd.pla" "$3, product of sums: Off + D == Z + D"
    abc_pair "$b.blif" "$b.pla" "$3, the BLIF and the PLA"
    # The product of sums as an on-set, by espresso from the off-set PLA.
    "$espresso" -Decho "$b--ps.pla" > "$work/ps_on_espresso.pla"
    union "$work/ps_on_espresso.pla" > "$work/ps_on.pla"
    abc_pair "$b--ps.blif" "$work/ps_on.pla" "$3, the product of sums' BLIF and its PLA"
    abc_pair "$b.eqn" "$b.blif" "$3, ABC's equations and the BLIF"
    abc_pair "$b--ps.eqn" "$b--ps.blif" "$3, ABC's equations of the product of sums and their BLIF"
    abc_prove
    yosys_equal "$3, the Verilog and the BLIF (sum of products, product of sums)" \
        "$b.verilog" "$b.blif" "$b--ps.verilog" "$b--ps.blif"
    # espresso names what .ilb and .ob leave unnamed v0, v1, ...: it gets quintex-pla's names.
    checks=$((checks + 1))
    awk '$1 == ".i" { n = $2 } $1 == ".o" { m = $2 } $1 == ".ilb" { ilb = 1 } $1 == ".ob" { ob = 1 }
         /^[^.#]/ && !fait {
             if (!ilb) { s = ".ilb"; for (k = 0; k < n; k++) s = s " " substr("abcdefghijklmn", k + 1, 1); print s }
             if (!ob) { s = ".ob"; for (j = 1; j <= m; j++) s = s " F" (m > 1 ? j : ""); print s }
             fait = 1 }
         $1 == ".e" && !fait { fait = 1 }
         { print }' "$b.pla" > "$work/named.pla"
    "$espresso" -Decho -o eqntott "$work/named.pla" > "$work/esp.eqntott"
    cmp -s "$work/esp.eqntott" "$b.eqntott" || fail "$3: eqntott text differs from espresso's" "$work/esp.eqntott" "$b.eqntott"
}

# The files of DIR: their sets from espresso (-Decho -o fdr writes the on-set with 1, the
# don't-care set with 2 and the off-set with 0).
for f in "$dir"/*.pla; do
    [ -f "$f" ] || continue
    name=$(basename "$f" .pla)
    s=$work/$name
    "$espresso" -Decho -o fdr "$f" > "$s.fdr"
    for set in on dc off; do
        case $set in on) keep=1 ;; dc) keep=2 ;; off) keep=0 ;; esac
        awk -v keep="$keep" '
            /^\.[io] / { print; next }
            /^[.#]/ { next }
            { o = $NF; gsub(/./, "&,", o); n = split(o, c, ","); s = ""
              for (k = 1; k < n; k++) s = s (c[k] == keep ? "1" : "0")
              if (s ~ /1/) { $NF = s; print } }
            END { print ".e" }' "$s.fdr" > "$s.$set.pla"
    done
    check_file "$f" "$s" "$name"
done

python3 "$here/pla_aleatoire.py" "$work" "$count" "$seed"
numero=0
while [ $numero -lt "$count" ]; do
    base=$work/k$(printf %03d $numero)
    check_file "$base.pla" "$base" "random file $(head -1 "$base.pla" | tr -d '\r')"
    numero=$((numero + 1))
done
echo "espresso, ABC and yosys: $checks checks passed"
