#!/bin/sh
# Writes COUNT random sessions, alternately combinational and sequential, to DIR/session_K.in,
# with refused replies mixed in: numbers out of range, replies that are no number, empty
# lines, rejected expressions, menu choices that match nothing, CR LF line ends now and then.
#   tests/genere_sessions.sh DIR [COUNT [SEED]]
set -eu
dir=$1
count=${2:-20}
seed=${3:-1}
mkdir -p "$dir"
awk -v dir="$dir" -v count="$count" -v seed="$seed" '
function tire(n) { return int(rand() * n) }
function refus() {  # a reply that is no number, or a number no question of this size accepts
    r = tire(6)
    return r == 0 ? "" : r == 1 ? "abc" : r == 2 ? "-1" : r == 3 ? " 2" : r == 4 ? "99999" : "3x"
}
function produit(nb, noms,    k, l, t) {  # a product of 1 to 3 literals over nb names
    t = ""
    k = 1 + tire(3); for (l = 0; l < k; l++) t = t (l ? "*" : "") (tire(2) ? "/" : "") noms[tire(nb)]
    return t
}
function expression(nb, noms,    p, k, t) {
    if (tire(8) == 0) return "1"
    if (tire(10) == 0) return produit(nb, noms) "+"   # rejected
    t = ""
    k = 1 + tire(3); for (p = 0; p < k; p++) t = t (p ? "+" : "") produit(nb, noms)
    return t
}
function combinatoire(    n, j, t, noms, nb) {
    s = (tire(4) == 0 ? refus() "\n" : "") "1\n"
    n = 1 + tire(6)
    if (tire(2)) {
        s = s "1\n" (tire(3) == 0 ? "15\n" : "") n "\n"
        nb = tire(2 ^ n + 2); for (t = 0; t < nb; t++) s = s (tire(8) == 0 ? 2 ^ n + tire(50) : tire(2 ^ n)) "\n"
        s = s (tire(3) == 0 ? "x" : "") "\n"
        nb = tire(4); for (t = 0; t < nb; t++) s = s tire(2 ^ n) "\n"
        s = s "\n"
        if (tire(2)) { s = s "1\n"; for (j = 0; j < n; j++) s = s "v" j "\n" } else s = s "2\n"
    } else {
        s = s "2\n" n "\n"
        if (tire(2)) { s = s "1\n"; for (j = 0; j < n; j++) { noms[j] = "v" j; s = s noms[j] "\n" } }
        else { s = s "2\n"; for (j = 0; j < n; j++) noms[j] = sprintf("%c", 97 + j) }
        s = s expression(n, noms) "\n"
    }
    nb = 1 + tire(5); for (t = 0; t < nb; t++) s = s (tire(5) == 0 ? refus() : 1 + tire(2)) "\n"
    return s (tire(5) == 0 ? "" : "3\n")
}
function sequentiel(    ni, ex, j, e, k, t, noms, S, nb) {
    s = (tire(4) == 0 ? refus() "\n" : "") "2\n"
    ni = tire(4); ex = tire(3)
    if (tire(3) == 0) s = s refus() "\n"
    s = s ni "\n" (tire(4) == 0 ? "15\n" : "") ex "\n"
    if (tire(2)) {
        s = s "1\n"
        for (j = 0; j < ex; j++) { noms[j] = "x" j; s = s noms[j] "\n" }
        for (j = 0; j < ni; j++) s = s "q" j "\n"
    } else {
        s = s "2\n"
        for (j = 0; j < ex; j++) noms[j] = "e" (j + 1)
    }
    S = 2 ^ ni
    nb = tire(S + 2); for (e = 0; e < nb; e++) {
        s = s (tire(6) == 0 ? S + tire(5) "\n" : "") tire(S) "\n"
        if (ex == 0) { s = s (tire(4) == 0 ? refus() "\n" : "") tire(S) "\n"; continue }
        for (k = 0; k < 4; k++) {
            t = expression(ex, noms)
            s = s t "\n"
            if (t ~ /\+$/) break
            s = s (tire(4) == 0 ? refus() "\n" : "") tire(S) "\n"
            if (t == "1") break
        }
        if (k == 4) s = s "x\n"
    }
    s = s "\n"
    nb = 1 + tire(5); for (t = 0; t < nb; t++) s = s (tire(5) == 0 ? refus() : 1 + tire(3)) "\n"
    return s (tire(5) == 0 ? "" : "4\n")
}
BEGIN {
    srand(seed)
    for (i = 0; i < count; i++) {
        texte = i % 2 ? sequentiel() : combinatoire()
        if (tire(6) == 0) gsub(/\n/, "\r\n", texte)
        f = sprintf("%s/session_%02d.in", dir, i)
        printf "%s", texte > f
        close(f)
    }
}'
