#!/usr/bin/env python3
"""--exact on a corpus of random single-output functions, by slice of ones and don't cares.

For n variables (default 10), each slice (ones 30% to 70%, don't cares 0% to 30%, at most 100%
together) holds SEEDS functions (random.Random(100000 * ones/10 + 1000 * dc/10 + seed), each term
a one with probability ones, else a don't care with probability dc). Every file is minimised by
`quintex-pla --exact --stats -j1`, pinned to one core (taskset -c CORE), the whole process timed,
best of RUNS; the table gives per slice the median and largest time, how many took over
TARGET ms, and how many ended unproven at the time limit (--time-limit LIMIT). Then the slowest
files, with what --stats said.
    bench/exact_aleatoire.py PROGRAM [--n 10] [--seeds 15] [--runs 1] [--core 11] [--limit 10]
                             [--target 50] [--slices 50:0,60:0] [--dir DIR] [--cores 1-12]
The generated files stay in DIR when it is given (to time them again, e.g. another program).
With --cores (a taskset list), the files are timed several at a time, each pinned to one core
of the list, so that a machine of many cores runs the corpus in minutes; each run still has a
core of its own.
"""
import argparse
import os
import queue
import random
import re
import statistics
import subprocess
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor


def liste_de_coeurs(texte):
    """The cores of a taskset list such as 1-4,7."""
    coeurs = []
    for morceau in texte.split(","):
        debut, _, fin = morceau.partition("-")
        coeurs.extend(range(int(debut), int(fin or debut) + 1))
    return coeurs


def ecrire(chemin, n, uns, phi, graine):
    r = random.Random(100000 * round(uns * 10) + 1000 * round(phi * 10) + graine)
    lignes = []
    for t in range(1 << n):
        x = r.random()
        if x < uns:
            lignes.append(format(t, f"0{n}b") + " 1")
        elif x < uns + phi:
            lignes.append(format(t, f"0{n}b") + " -")
    with open(chemin, "w") as f:
        f.write(f".i {n}\n.o 1\n.type fd\n" + "\n".join(lignes) + "\n.e\n")


def mesurer(args, chemin, coeur):
    """Best wall time in ms of RUNS runs on core `coeur`, and the --stats line of the output."""
    meilleur, stats = float("inf"), ""
    for _ in range(args.runs):
        debut = time.perf_counter()
        r = subprocess.run(["taskset", "-c", str(coeur), args.program, "--exact", "--stats", "-j1",
                            "--time-limit", str(args.limit), chemin], capture_output=True, text=True)
        meilleur = min(meilleur, (time.perf_counter() - debut) * 1000)
        m = re.search(r"^F: (.*)$", r.stderr, re.M)
        stats = m.group(1) if m else r.stderr.strip()
    return meilleur, stats


def main():
    a = argparse.ArgumentParser()
    a.add_argument("program")
    a.add_argument("--n", type=int, default=10)
    a.add_argument("--seeds", type=int, default=15)
    a.add_argument("--runs", type=int, default=1)
    a.add_argument("--core", type=int, default=11)
    a.add_argument("--limit", type=float, default=10)
    a.add_argument("--target", type=float, default=50)
    a.add_argument("--slices", help="ones:dc percentages, comma separated (default all)")
    a.add_argument("--dir")
    a.add_argument("--cores", help="time several files at once, one on each of these cores (e.g. 1-12)")
    args = a.parse_args()
    coeurs = queue.Queue()
    for c in liste_de_coeurs(args.cores) if args.cores else [args.core]:
        coeurs.put(c)

    def chronometrer(chemin):
        coeur = coeurs.get()
        try:
            return mesurer(args, chemin, coeur)
        finally:
            coeurs.put(coeur)

    if args.slices:
        tranches = [tuple(int(x) for x in s.split(":")) for s in args.slices.split(",")]
    else:
        tranches = [(u, p) for u in (30, 40, 50, 60, 70) for p in (0, 10, 20, 30) if u + p < 100]
    dossier = args.dir or tempfile.mkdtemp()
    os.makedirs(dossier, exist_ok=True)
    tous = []
    print(f"| ones % | don't cares % | files | median ms | max ms | over {args.target:g} ms | unproven |")
    print("|---|---|---|---|---|---|---|")
    equipe = ThreadPoolExecutor(coeurs.qsize())
    for u, p in tranches:
        temps, non_prouves = [], 0
        chemins = []
        for g in range(args.seeds):
            chemin = os.path.join(dossier, f"n{args.n:02d}_u{u}_p{p}_{g:02d}.pla")
            if not os.path.exists(chemin):
                ecrire(chemin, args.n, u / 100, p / 100, g)
            chemins.append(chemin)
        for chemin, (t, stats) in zip(chemins, equipe.map(chronometrer, chemins)):
            temps.append(t)
            non_prouves += "minimum proven" not in stats
            tous.append((t, os.path.basename(chemin), stats))
        plus = sum(t > args.target for t in temps)
        print(f"| {u} | {p} | {len(temps)} | {statistics.median(temps):.1f} | {max(temps):.1f} | {plus} | "
              f"{non_prouves} |", flush=True)
    print("\nThe slowest:\n")
    for t, nom, stats in sorted(tous, reverse=True)[:10]:
        print(f"- {nom}: {t:.0f} ms, {stats}")


if __name__ == "__main__":
    main()
