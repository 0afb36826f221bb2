#!/bin/sh
# quintex-pla's failures that must be visible: an output that cannot be written (a full disk,
# a closed standard output) or is cut by a file size limit gives one line and status 1, for a
# result and for the verdict of --verify; an input that cannot be read gives one line and 2;
# memory running out (under ulimit -v, which a sanitizer build cannot run: skipped there)
# gives one line and 2.
#   tests/pla_echecs.sh PROGRAM [sanitizer]
set -u
program=$1
sanitizer=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echec=0

# attend NAME STATUS STDERR: compares the last run's status and standard error.
attend() {
    if [ "$statut" != "$2" ]; then
        echo "FAIL $1: status $statut, expected $2"; cat "$work/err"; echec=1; return
    fi
    if [ "$(cat "$work/err")" != "$3" ]; then
        echo "FAIL $1: standard error:"; cat "$work/err"; echec=1; return
    fi
    echo "ok $1"
}

# A small file and one whose result makes some 20 KB, past any buffer and past the limit below.
printf '.i 2\n.o 1\n11 1\n10 1\n.e\n' >"$work/petit.pla"
printf '.i 2\n.o 1\n11 1\n.e\n' >"$work/autre.pla"
awk 'BEGIN { print ".i 10\n.o 8"; srand(5)
             for (t = 0; t < 1024; t++) { x = ""; for (k = 9; k >= 0; k--) x = x (int(t / 2 ^ k) % 2)
                                          o = ""; for (j = 0; j < 8; j++) o = o (rand() < 0.5 ? "1" : "0")
                                          print x " " o } }' >"$work/grand.pla"
"$program" "$work/grand.pla" >"$work/grand.out" 2>"$work/err"; statut=$?
attend "the large file" 0 ""
[ "$(wc -c <"$work/grand.out")" -gt 16384 ] || { echo "FAIL: the large result is short"; echec=1; }

plein="quintex-pla: cannot write to standard output: No space left on device"
ferme="quintex-pla: cannot write to standard output: Bad file descriptor"
trop="quintex-pla: cannot write to standard output: File too large"
for cas in petit grand; do
    "$program" "$work/$cas.pla" >/dev/full 2>"$work/err"; statut=$?
    attend "$cas > /dev/full" 1 "$plein"
    "$program" "$work/$cas.pla" >&- 2>"$work/err"; statut=$?
    attend "$cas, standard output closed" 1 "$ferme"
done
"$program" --verify "$work/petit.pla" "$work/autre.pla" >/dev/full 2>"$work/err"; statut=$?
attend "a difference > /dev/full" 1 "$plein"
"$program" --verify "$work/petit.pla" "$work/petit.pla" >&- 2>"$work/err"; statut=$?
attend "equal, standard output closed" 1 "$ferme"

# A file the program writes never gets what is meant for a closed standard output.
"$program" --terms 1,2,3 --vars 2 --kmap --svg "$work/ouvert.svg" >"$work/out" 2>"$work/err"; statut=$?
attend "a map and its picture" 0 ""
"$program" --terms 1,2,3 --vars 2 --kmap --svg "$work/ferme.svg" >&- 2>"$work/err"; statut=$?
attend "a map and its picture, standard output closed" 1 "$ferme"
cmp -s "$work/ouvert.svg" "$work/ferme.svg" || { echo "FAIL: the picture differs with standard output closed"; echec=1; }

# A file size limit of 8 blocks (4 or 8 KB as the shell counts): the result is cut there.
(ulimit -f 8; "$program" "$work/grand.pla" >"$work/coupe.out" 2>"$work/err"); statut=$?
attend "the large result under ulimit -f 8" 1 "$trop"
taille=$(wc -c <"$work/coupe.out")
[ "$taille" -gt 0 ] && [ "$taille" -lt "$(wc -c <"$work/grand.out")" ] ||
    { echo "FAIL: under ulimit -f the output has $taille bytes"; echec=1; }
(ulimit -f 8; "$program" "$work/petit.pla" >"$work/out" 2>"$work/err"); statut=$?
attend "a small result under ulimit -f 8" 0 ""

# Inputs that cannot be read: a directory and a closed standard input.
"$program" <"$work" >"$work/out" 2>"$work/err"; statut=$?
attend "standard input a directory" 2 "<stdin>: cannot read: Is a directory"
"$program" <&- >"$work/out" 2>"$work/err"; statut=$?
attend "standard input closed" 2 "<stdin>: cannot read: Bad file descriptor"
"$program" --verify - "$work/petit.pla" <"$work" >"$work/out" 2>"$work/err"; statut=$?
attend "--verify, standard input a directory" 2 "<stdin>: cannot read: Is a directory"
"$program" --verify "$work/petit.pla" "$work" >"$work/out" 2>"$work/err"; statut=$?
attend "--verify, a directory" 2 "$work: cannot read: is a directory"
[ -s "$work/out" ] && { echo "FAIL: something written to standard output for an unreadable input"; echec=1; }

# 14 inputs and 64 outputs, every term given: some 20 MB to minimise, where the program
# starts in 5. Under a limit of 10 MB memory runs out while the file is read or minimised.
if [ "$sanitizer" = sanitizer ]; then
    echo "skipped: memory under ulimit -v in a sanitizer build"
else
    awk 'BEGIN { print ".i 14\n.o 64"; srand(9)
                 for (t = 0; t < 16384; t++) { x = ""; for (k = 13; k >= 0; k--) x = x (int(t / 2 ^ k) % 2)
                                               o = ""; for (j = 0; j < 64; j++) o = o (rand() < 0.5 ? "1" : "0")
                                               print x " " o } }' >"$work/lourd.pla"
    (ulimit -v 10000; "$program" "$work/lourd.pla" >"$work/out" 2>"$work/err"); statut=$?
    attend "14 inputs and 64 outputs under ulimit -v 10000" 2 "quintex-pla: out of memory"
    [ -s "$work/out" ] && { echo "FAIL: something written to standard output when memory ran out"; echec=1; }
fi
exit $echec
