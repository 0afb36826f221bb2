#!/bin/sh
# Checks that every transcript of the README is what tools/transcript.sh makes of its session:
# a line "<!-- transcript: [-m] SESSION -->" is followed by a fenced block that must equal
# the script's output for SESSION (a path from the README's folder).
#   tests/readme_transcripts.sh BUILD_DIR README [-w]
# With -w the blocks are rewritten from the script instead; read `git diff README.md` after.
set -eu
build=$(cd "$1" && pwd)
readme=$2
ecrire=${3:-}
racine=$(cd "$(dirname "$readme")" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# One file per marked block, and the list "number options... session" of the markers.
awk -v travail="$travail" '
    bloc == 0 && /^<!-- transcript: .* -->$/ {
        ligne = $0; sub(/^<!-- transcript: /, "", ligne); sub(/ -->$/, "", ligne)
        n++; print n, ligne > (travail "/liste"); attend = 1; next
    }
    attend {
        if ($0 != "```") { print "README: no fenced block after marker " n > "/dev/stderr"; exit 1 }
        attend = 0; bloc = 1; printf "" > (travail "/bloc." n); next
    }
    bloc && $0 == "```" { bloc = 0; next }
    bloc { print > (travail "/bloc." n) }
    END { if (attend || bloc) { print "README: block " n " not closed" > "/dev/stderr"; exit 1 } }
' "$readme"
[ -s "$travail/liste" ] || { echo "README: no transcript marker" >&2; exit 1; }

echec=0
while read -r n premier second; do
    options=""
    session=$premier
    if [ "$premier" = -m ]; then options=-m; session=$second; fi
    if ! (cd "$racine" && sh tools/transcript.sh $options "$build" "$session") >"$travail/attendu.$n"; then
        echo "transcript of $session failed"; echec=1; continue
    fi
    if [ -z "$ecrire" ] && ! cmp -s "$travail/bloc.$n" "$travail/attendu.$n"; then
        echo "README block $n ($session) differs from tools/transcript.sh ${options:+$options }BUILD_DIR $session:"
        diff "$travail/bloc.$n" "$travail/attendu.$n" || true
        echec=1
    fi
done <"$travail/liste"
[ "$echec" -eq 0 ] || exit 1

if [ "$ecrire" = -w ]; then
    awk -v travail="$travail" '
        bloc == 0 && /^<!-- transcript: .* -->$/ { print; n++; attend = 1; next }
        attend { print; attend = 0; bloc = 1
                 f = travail "/attendu." n
                 while ((getline l < f) > 0) print l
                 close(f); next }
        bloc && $0 == "```" { print; bloc = 0; next }
        bloc { next }
        { print }
    ' "$readme" >"$travail/readme"
    cp "$travail/readme" "$readme"
fi
