#!/bin/sh
# Product counts and times of quintex-pla (default cover, --exact on one thread and on four)
# against espresso (its heuristic and -Dexact): random functions of 8, 10 and 12 variables
# (50% ones; 30% ones and 20% don't cares; three seeds each), and the families of 14
# variables of fonctions.py. One markdown table on standard output; "proven" when --stats
# said "minimum proven", else the bound; espresso -Dexact stopped at LIMIT seconds ("-").
#   bench/exact.sh path/to/quintex-pla [LIMIT]       (LIMIT: default 60)
set -eu
program=$1
limit=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
espresso=$("$here/../tools/espresso.sh")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" "$here" <<'PY'
import random, sys
work, here = sys.argv[1], sys.argv[2]
sys.path.insert(0, here)
import fonctions

def ecrire(nom, n, uns, phi):
    libres = set(phi)
    with open(f"{work}/{nom}.pla", "w") as f:
        f.write(f".i {n}\n.o 1\n.type fd\n")
        for t in sorted(set(uns) - libres):
            f.write(format(t, f"0{n}b") + " 1\n")
        for t in sorted(libres):
            f.write(format(t, f"0{n}b") + " -\n")
        f.write(".e\n")

for n in (8, 10, 12):
    for p, q, nom in ((0.5, 0.0, "50"), (0.3, 0.2, "30_phi_20")):
        for graine in (1, 2, 3):
            r = random.Random(1000 * n + graine)
            uns, phi = [], []
            for t in range(1 << n):
                x = r.random()
                if x < p: uns.append(t)
                elif x < p + q: phi.append(t)
            ecrire(f"n{n:02d}_aleatoire_{nom}_{graine}", n, uns, phi)
for nom in ("produits_larges", "ou_produits_courts", "parite", "majorite", "tous_sauf_16", "phi_5_uns",
            "phi_93_uns", "parite_phi_90", "aleatoire_50", "aleatoire_30_phi_20"):
    uns, phi = fonctions.CAS[nom]()
    ecrire(f"n14_{nom}", 14, uns, phi)
PY

# The wall time of a command, in seconds (its output to $work/out, its errors to $work/err).
chrono() {
    debut=$(date +%s.%N)
    "$@" > "$work/out" 2> "$work/err" || true
    fin=$(date +%s.%N)
    echo "$debut $fin" | awk '{ printf "%.3f", $2 - $1 }'
}
rows() { grep -c '^[01-]' "$work/out" || true; }
etat() {
    if grep -q "minimum proven" "$work/err"; then echo proven
    else sed -n 's/.*, at least \([0-9]*\)$/>= \1/p' "$work/err" | head -1; fi
}

echo "| case | default | --exact -j1 | --exact -j4 | espresso | espresso -Dexact |"
echo "|---|---|---|---|---|---|"
for f in "$work"/*.pla; do
    name=$(basename "$f" .pla)
    t=$(chrono "$program" "$f"); d="$(rows) ($t s)"
    t=$(chrono "$program" --exact --stats -j1 "$f"); e1="$(rows) $(etat) ($t s)"
    t=$(chrono "$program" --exact --stats -j4 "$f"); e4="$(rows) $(etat) ($t s)"
    t=$(chrono "$espresso" "$f"); h="$(rows) ($t s)"
    t=$(chrono timeout "$limit" "$espresso" -Dexact "$f")
    if [ -s "$work/out" ] && grep -q '^\.e' "$work/out"; then x="$(rows) ($t s)"; else x="- (> $limit s)"; fi
    echo "| $name | $d | $e1 | $e4 | $h | $x |"
done
