#!/bin/sh
# Checks that every shown output of the README is what the programs print:
# - a line "<!-- transcript: [-m] SESSION -->" is followed by a fenced block that must equal
#   tools/transcript.sh's output for SESSION (a path from the README's folder);
# - a line "<!-- commands -->" is followed by a fenced block of commands, each on a line
#   starting with "$ ", and what they print (standard output and standard error). The
#   commands are run in that order by one shell, in an empty folder where `build` is the
#   build folder and `examples` the README's examples/, and what they print must equal the
#   block's other lines.
# - a line "<!-- the command of .ci/run -->" is followed by a fenced block of one line, which
#   must be a line of .ci/run (the README's test command is the one CI runs).
#   tests/readme_transcripts.sh BUILD_DIR README [-w]
# With -w the blocks are rewritten from the programs instead; read `git diff README.md` after.
set -eu
build=$(cd "$1" && pwd)
readme=$2
ecrire=${3:-}
racine=$(cd "$(dirname "$readme")" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

# A merge left unresolved shows as its markers.
if grep -nE '^(<<<<<<<|>>>>>>>)( |$)' "$readme"; then
    echo "README: lines of an unresolved merge"; exit 1
fi

# One file per marked block, and the list "number kind [options...] [session]" of the
# markers, kind being "transcript" or "commands".
awk -v travail="$travail" '
    bloc == 0 && /^<!-- transcript: .* -->$/ {
        ligne = $0; sub(/^<!-- transcript: /, "", ligne); sub(/ -->$/, "", ligne)
        n++; print n, "transcript", ligne > (travail "/liste"); attend = 1; next
    }
    bloc == 0 && /^<!-- commands -->$/ {
        n++; print n, "commands" > (travail "/liste"); attend = 1; next
    }
    bloc == 0 && /^<!-- the command of .ci\/run -->$/ {
        n++; print n, "ci" > (travail "/liste"); attend = 1; next
    }
    attend {
        if ($0 !~ /^```[a-z]*$/) { print "README: no fenced block after marker " n > "/dev/stderr"; exit 1 }
        attend = 0; bloc = 1; printf "" > (travail "/bloc." n); next
    }
    bloc && $0 == "```" { bloc = 0; next }
    bloc { print > (travail "/bloc." n) }
    END { if (attend || bloc) { print "README: block " n " not closed" > "/dev/stderr"; exit 1 } }
' "$readme"
[ -s "$travail/liste" ] || { echo "README: no transcript marker" >&2; exit 1; }

# The output of a block of commands: a script that prints each command line, then runs it.
commandes() {  # number
    dossier=$travail/dossier.$1
    mkdir "$dossier"
    ln -s "$build" "$dossier/build"
    ln -s "$racine/examples" "$dossier/examples"
    awk '
        BEGIN { print "exec 2>&1" }
        /^\$ / {
            ligne = $0; gsub(/\047/, "\047\\\047\047", ligne)
            print "printf \"%s\\n\" \047" ligne "\047"
            print substr($0, 3)
        }' "$travail/bloc.$1" >"$travail/script.$1"
    (cd "$dossier" && sh "$travail/script.$1")
}

echec=0
while read -r n genre premier second; do
    if [ "$genre" = ci ]; then
        if [ "$(wc -l <"$travail/bloc.$n")" -ne 1 ] || ! grep -qxF -f "$travail/bloc.$n" "$racine/.ci/run"; then
            echo "README block $n is not a line of .ci/run:"; cat "$travail/bloc.$n"; echec=1
        fi
        continue
    elif [ "$genre" = commands ]; then
        quoi="commands"
        # A command's exit status shows only where the block prints it (echo $?).
        commandes "$n" >"$travail/attendu.$n" || true
    else
        options=""
        session=$premier
        if [ "$premier" = -m ]; then options=-m; session=$second; fi
        quoi="tools/transcript.sh ${options:+$options }BUILD_DIR $session"
        if ! (cd "$racine" && sh tools/transcript.sh $options "$build" "$session") >"$travail/attendu.$n"; then
            echo "transcript of $session failed"; echec=1; continue
        fi
    fi
    if [ -z "$ecrire" ] && ! cmp -s "$travail/bloc.$n" "$travail/attendu.$n"; then
        echo "README block $n differs from $quoi:"
        diff "$travail/bloc.$n" "$travail/attendu.$n" || true
        echec=1
    fi
done <"$travail/liste"
[ "$echec" -eq 0 ] || exit 1

if [ "$ecrire" = -w ]; then
    awk -v travail="$travail" '
        bloc == 0 && /^<!-- the command of .ci\/run -->$/ { print; n++; next }
        bloc == 0 && (/^<!-- transcript: .* -->$/ || /^<!-- commands -->$/) { print; n++; attend = 1; next }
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
