#!/bin/sh
# Failures that must be visible: the whole program with an output it cannot write, an input
# it cannot read, a broken pipe, and (with "memoire") a small address-space limit.
#   tests/echecs.sh PROGRAM [memoire [sanitizer]]
# Exit 0 when every case behaves, 1 otherwise, 77 (skipped) for the memory cases of a
# sanitizer build, which cannot run under a small address-space limit.
set -u
program=$1
mode=${2:-}
[ "$mode" = memoire ] && [ "${3:-}" = sanitizer ] && { echo "skipped: sanitizer build"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echec=0

# attend NAME STATUS STDERR: compares the last run's status and standard error.
attend() {
    if [ "$statut" != "$2" ]; then
        echo "FAIL $1: status $statut, expected $2"; echec=1; return
    fi
    if [ "$(cat "$work/err")" != "$3" ]; then
        echo "FAIL $1: standard error:"; cat "$work/err"; echec=1; return
    fi
    echo "ok $1"
}

ecriture="quintex: ecriture impossible sur la sortie standard"
lecture="quintex: lecture impossible sur l'entree standard"
memoire="quintex: memoire insuffisante"

# A short sequential session and a long one: a fully defined table of 256 states, whose list
# of defined states makes some 700 KB of output, far more than a pipe holds, so that the
# program is still writing when the reader of a pipe goes away.
printf '2\n1\n1\n2\n0\ne1\nx\n1\n' >"$work/court.in"
awk 'BEGIN { printf "2\n8\n1\n2\n"; for (s = 0; s < 256; s++) printf "%d\n1\n%d\n", s, (s * 5 + 1) % 256
             printf "\n1\n2\n3\n4\n" }' >"$work/long.in"

if [ "$mode" != memoire ]; then
    for cas in court long; do
        "$program" <"$work/$cas.in" >/dev/full 2>"$work/err"; statut=$?
        attend "$cas > /dev/full" 1 "$ecriture"
        "$program" <"$work/$cas.in" >&- 2>"$work/err"; statut=$?
        attend "$cas, standard output closed" 1 "$ecriture"
    done
    "$program" <"$work" >"$work/out" 2>"$work/err"; statut=$?
    attend "standard input a directory" 1 "$lecture"
    "$program" <&- >"$work/out" 2>"$work/err"; statut=$?
    attend "standard input closed" 1 "$lecture"
    # A broken pipe still ends the program by SIGPIPE (status 128 + 13), with nothing on
    # standard error.
    { "$program" <"$work/long.in" 2>"$work/err"; echo $? >"$work/statut"; } | head -n 1 >/dev/null
    statut=$(cat "$work/statut")
    attend "broken pipe" 141 ""
    # CR LF line ends give the bytes of LF line ends.
    "$program" <"$work/long.in" >"$work/lf" 2>"$work/err"
    sed 's/$/\r/' "$work/long.in" | "$program" >"$work/crlf" 2>>"$work/err"; statut=$?
    cmp -s "$work/lf" "$work/crlf" || { echo "FAIL CR LF: output differs"; echec=1; }
    attend "CR LF session" 0 ""
else
    # A million products (7 MB of text) fit; 28 MB do not: memory runs out while the word
    # is read.
    awk 'BEGIN { printf "1\n2\n14\n2\n"; for (p = 0; p < 1000000; p++) printf "%sa*/b*c", p ? "+" : ""
                 printf "\n1\n3\n" }' >"$work/produits.in"
    awk 'BEGIN { printf "1\n2\n14\n2\n"; for (p = 0; p < 1000000; p++) printf "%sa*/b*c*d*e*f*/g*h*i*j*k*/l*m", p ? "+" : ""
                 printf "\n1\n3\n" }' >"$work/grands.in"
    (ulimit -v 20000; "$program" <"$work/produits.in" >"$work/out" 2>"$work/err"); statut=$?
    attend "a million short products under ulimit -v 20000" 0 ""
    (ulimit -v 20000; "$program" <"$work/grands.in" >"$work/out" 2>"$work/err"); statut=$?
    attend "28 MB of expression under ulimit -v 20000" 2 "$memoire"
    # One transition repeated at one state five thousand times (8192 records each): the table
    # keeps two copies.
    awk 'BEGIN { printf "2\n0\n14\n2\n0\n"; for (r = 0; r < 5000; r++) printf "e1\n0\n"; printf "x\n\n4\n" }' \
        >"$work/repetition.in"
    (ulimit -v 20000; "$program" <"$work/repetition.in" >"$work/out" 2>"$work/err"); statut=$?
    attend "one transition five thousand times under ulimit -v 20000" 0 ""
    # The flip-flops of a table are computed several at a time, each with its own working
    # memory; under an address-space limit they are computed one at a time, in what one needs:
    # 14 flip-flops and 128 states as JK give the same bytes as without a limit.
    awk 'BEGIN { printf "2\n14\n0\n2\n"; for (i = 0; i < 128; i++) { s = (i * 3391 + 7) % 16384; printf "%d\n%d\n", s, (s * 5 + 1) % 16384 }
                 printf "\n2\n4\n" }' >"$work/bascules.in"
    "$program" <"$work/bascules.in" >"$work/libre" 2>/dev/null
    (ulimit -v 50000; "$program" <"$work/bascules.in" >"$work/out" 2>"$work/err"); statut=$?
    cmp -s "$work/libre" "$work/out" || { echo "FAIL JK under ulimit -v 50000: output differs"; echec=1; }
    attend "JK of 14 flip-flops under ulimit -v 50000" 0 ""
fi
exit $echec
