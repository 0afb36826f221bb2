#!/bin/sh
# quintex-pla's memory is bounded by its file and one minimisation at a time: the files of
# its targets read, minimised and written under an address-space limit (ulimit -v, KiB), each
# result checked for its size.
#   tests/pla_memoire.sh PROGRAM [memoire] [sanitizer]
# Exit 77 (skipped) in a sanitizer build, which cannot run under such a limit.
set -eu
program=$1
case " $* " in *" sanitizer "*) echo "SKIPPED: sanitizer build"; exit 77 ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 14 inputs, 8 outputs, 50 000 random rows.
awk 'BEGIN { srand(1); print ".i 14\n.o 8"
    for (k = 0; k < 50000; k++) { s = ""
        for (j = 0; j < 14; j++) s = s (rand() < 0.5 ? "0" : "1"); s = s " "
        for (j = 0; j < 8; j++) s = s (rand() < 0.5 ? "0" : "1"); print s }
    print ".e" }' > "$work/rangees.pla"
# A 4 KB file of 14 inputs and 4096 outputs.
awk 'BEGIN { print ".i 14\n.o 4096"; s = "--------1----1 "
    for (j = 0; j < 4096; j++) s = s (j % 3 ? "1" : "-"); print s; print ".e" }' > "$work/large.pla"
# The majority of 14 inputs (8 of them at 1) on 512 outputs: its 3003 prime implicants.
awk 'BEGIN { print ".i 14\n.o 512"; o = ""; for (j = 0; j < 512; j++) o = o "1"
    for (x = 0; x < 16384; x++) { u = 0; s = ""
        for (b = 13; b >= 0; b--) { v = int(x / 2 ^ b) % 2; u += v; s = s (v ? "1" : "-") }
        if (u == 8) print s " " o }
    print ".e" }' > "$work/majorite.pla"

echec=0
essai() {  # limit file rows-expected what
    if ! (ulimit -v "$1"; "$program" "$work/$2" > "$work/out" 2> "$work/err"); then
        echo "FAILED: $4 under ulimit -v $1"; cat "$work/err"; echec=1; return
    fi
    rangees=$(grep -c '^[-01]' "$work/out" || true)
    if [ -n "$3" ] && [ "$rangees" != "$3" ]; then
        echo "FAILED: $4: $rangees rows written, expected $3"; echec=1
    fi
}
essai 65536 rangees.pla "" "14 inputs, 8 outputs, 50 000 rows"
essai 65536 large.pla 1 "a 4 KB file of .i 14 .o 4096"
essai 262144 majorite.pla 3003 "the majority of 14 inputs on 512 outputs"
ls -l "$work"/*.pla | awk '{ print $5, $NF }' | sed "s|$work/||"
[ $echec = 0 ] && echo "the target files ran within their memory limits"
exit $echec
