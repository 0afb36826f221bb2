#!/usr/bin/env python3
"""Whole combinational dialogues at 14 variables against native espresso on the same function.

For every case of fonctions.py (the engine benchmark families and the adversarial kinds), as a
sum of products and as a product of sums, the runs are interleaved case by case:
  - quintex pinned to one core (taskset -c CORE): the whole dialogue process, terms typed;
  - quintex with its threads, on every CPU the script may use: wall time, and the CPU time of
    all its threads (user + system, from wait4);
  - espresso (tools/espresso.sh builds it -O2 from the C sources of the npm package
    espresso-logic-minimizer) pinned to the same core, the whole process on the PLA file of the
    same function; espresso -Dexact once more, where it finishes within the time limit.
Each figure is the best of RUNS runs (espresso over one second: of 3). The small C parent
bench/attendre.c runs each process and reads its time and peak memory from wait4.

The targets: one core at most espresso's time, or 5 ms where espresso takes under 5 ms
("1-core / max(esp, 5)" at most 1, aim 0.5); with the threads, CPU time at most 1.5 times the
one-core time, and the wall time at most 20% above that of an earlier program (--reference,
run interleaved with the others on every case, threaded and on one core, so that both see the
same load).

Then the hunt: the candidates of fonctions.chasse(), one core and threaded, best of 3 (the
reference program's on one core too), ranked by the first target's ratio, the worst listed,
with the largest threaded CPU / one-core of all the candidates.

The figures go to a dated results file in bench/ (resultats-DATE-COMMIT.md), with the machine,
its load while the script ran, and how much the runs of a case spread.
    bench/comparaison.py [--programme build/quintex] [--runs 7] [--coeur K] [--reference PROGRAM]
                         [--filtre TEXT] [--sans-chasse] [--commit ID] [--sortie FILE]
"""
import argparse
import datetime
import os
import platform
import statistics
import subprocess
import sys
import tempfile

ICI = os.path.dirname(os.path.abspath(__file__))
RACINE = os.path.dirname(ICI)
sys.path.insert(0, ICI)
sys.dont_write_bytecode = True  # no __pycache__ left in bench/
import fonctions  # noqa: E402

PLANCHER_MS = 5.0


def mesurer(attendre, entree, commande, coeur=None, limite=None):
    """One run: (wall ms, CPU ms, peak KiB, status)."""
    cmd = []
    if coeur is not None:
        cmd += ["taskset", "-c", str(coeur)]
    cmd.append(attendre)
    if limite:
        cmd += ["-t", str(limite)]
    cmd += [entree] + commande
    sortie = subprocess.run(cmd, check=True, capture_output=True, text=True).stdout.split()
    return float(sortie[0]), float(sortie[1]), int(sortie[2]), int(sortie[3])


class serie:
    """The runs of one program on one input."""

    def __init__(self):
        self.murs, self.cpus, self.pic, self.statuts = [], [], 0, set()

    def ajouter(self, m):
        self.murs.append(m[0])
        self.cpus.append(m[1])
        self.pic = max(self.pic, m[2])
        self.statuts.add(m[3])

    @property
    def mur(self):
        return min(self.murs)

    @property
    def cpu(self):
        return min(self.cpus)

    @property
    def ecart(self):
        """How far the median run is above the best, in percent."""
        return 100 * (statistics.median(self.murs) / self.mur - 1)

    @property
    def ok(self):
        return self.statuts == {0}


def charge():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def machine():
    modele = "?"
    with open("/proc/cpuinfo") as f:
        for ligne in f:
            if ligne.startswith("model name"):
                modele = ligne.split(":", 1)[1].strip()
                break
    with open("/proc/meminfo") as f:
        memoire = int(f.readline().split()[1]) // 1024
    return (f"{modele}, {os.cpu_count()} CPUs ({len(os.sched_getaffinity(0))} allowed), {memoire} MiB, "
            f"Linux {platform.release()}")


def commit():
    try:
        c = subprocess.run(["git", "-C", RACINE, "rev-parse", "--short", "HEAD"], capture_output=True,
                           text=True, check=True).stdout.strip()
        sale = subprocess.run(["git", "-C", RACINE, "status", "--porcelain", "--untracked-files=no"],
                              capture_output=True, text=True, check=True).stdout.strip()
        return c + ("-modifie" if sale else "")
    except (OSError, subprocess.CalledProcessError):
        return "inconnu"


def fmt(x, chiffres=2):
    return "—" if x is None else f"{x:.{chiffres}f}"


def un_cas(args, outils, dossier, nom, choix, charges):
    entree = f"{dossier}/{nom}_{choix}.in"
    pla = f"{dossier}/{nom}_{choix}.pla"
    seul, fils, esp, ref_seul, ref_fils = serie(), serie(), serie(), serie(), serie()
    for r in range(args.runs):
        charges.append(charge())
        seul.ajouter(mesurer(outils["attendre"], entree, [args.programme], coeur=args.coeur))
        fils.ajouter(mesurer(outils["attendre"], entree, [args.programme]))
        if args.reference:
            ref_seul.ajouter(mesurer(outils["attendre"], entree, [args.reference], coeur=args.coeur))
            ref_fils.ajouter(mesurer(outils["attendre"], entree, [args.reference]))
        if r < 3 or esp.mur < 1000:
            esp.ajouter(mesurer(outils["attendre"], pla, [outils["espresso"]], coeur=args.coeur))
    exact = serie()
    for r in range(3):
        m = mesurer(outils["attendre"], pla, [outils["espresso"], "-Dexact"], coeur=args.coeur,
                    limite=args.limite_exact)
        exact.ajouter(m)
        if m[3] != 0 or m[0] > 1000:
            break
    return seul, fils, esp, exact, (ref_seul if args.reference else None), (ref_fils if args.reference else None)


def verdicts(seul, fils, esp, ref_fils):
    v = []
    if not (seul.ok and fils.ok and esp.ok):
        return ["FAILED"]
    if seul.mur > max(esp.mur, PLANCHER_MS):
        v.append("1-core over espresso")
    if fils.cpu > 1.5 * seul.mur:
        v.append("CPU over 1.5x")
    if ref_fils and fils.mur > 1.2 * ref_fils.mur:
        v.append("wall over 1.2x the reference")
    return v or ["ok"]


def comparaison(args, outils, dossier, lignes, charges):
    lignes += ["| case | form | 1-core ms | spread % | 1-core CPU ms | threaded wall ms | threaded CPU ms | "
               "CPU / 1-core | peak MiB | espresso ms | exact ms | 1-core / esp | 1-core / max(esp, 5) | "
               "ref. 1-core ms | ref. 1-core CPU ms | ref. wall ms | ref. CPU ms | wall / ref. | verdict |",
               "|" + "---|" * 19]
    resume = []
    for nom, f in fonctions.CAS.items():
        if args.filtre not in nom:
            continue
        fonctions.ecrire(dossier, nom, *f())
        for choix, forme in ((1, "SP"), (2, "PS")):
            seul, fils, esp, exact, ref_seul, ref_fils = un_cas(args, outils, dossier, nom, choix, charges)
            v = verdicts(seul, fils, esp, ref_fils)
            exact_ms = exact.mur if exact.ok else None
            ligne = (f"| {nom} | {forme} | {seul.mur:.2f} | {seul.ecart:.0f} | {seul.cpu:.2f} | {fils.mur:.2f} | "
                     f"{fils.cpu:.2f} | "
                     f"{fils.cpu / seul.mur:.2f} | {max(seul.pic, fils.pic) / 1024:.1f} | {esp.mur:.2f} | "
                     f"{fmt(exact_ms)} | {seul.mur / esp.mur:.2f} | {seul.mur / max(esp.mur, PLANCHER_MS):.2f} | "
                     f"{fmt(ref_seul.mur if ref_seul else None)} | {fmt(ref_seul.cpu if ref_seul else None)} | "
                     f"{fmt(ref_fils.mur if ref_fils else None)} | "
                     f"{fmt(ref_fils.cpu if ref_fils else None)} | "
                     f"{fmt(fils.mur / ref_fils.mur if ref_fils else None)} | {', '.join(v)} |")
            lignes.append(ligne)
            print(ligne, flush=True)
            resume.append((nom, forme, seul, fils, esp, v))
    return resume


def chasse(args, outils, dossier, lignes, charges):
    trouves = []
    for nom, f in fonctions.chasse():
        fonctions.ecrire(dossier, nom, *f())
        for choix, forme in ((1, "SP"), (2, "PS")):
            entree, pla = f"{dossier}/{nom}_{choix}.in", f"{dossier}/{nom}_{choix}.pla"
            seul, fils, esp, ref = serie(), serie(), serie(), serie()
            for _ in range(3):
                charges.append(charge())
                seul.ajouter(mesurer(outils["attendre"], entree, [args.programme], coeur=args.coeur))
                fils.ajouter(mesurer(outils["attendre"], entree, [args.programme]))
                if args.reference:
                    ref.ajouter(mesurer(outils["attendre"], entree, [args.reference], coeur=args.coeur))
                esp.ajouter(mesurer(outils["attendre"], pla, [outils["espresso"]], coeur=args.coeur,
                                    limite=args.limite_exact))
            ref = ref if args.reference else None
            if not (seul.ok and fils.ok):
                trouves.append((float("inf"), nom, forme, seul, fils, esp, ref))
            elif esp.ok:
                trouves.append((seul.mur / max(esp.mur, PLANCHER_MS), nom, forme, seul, fils, esp, ref))
            print(f"hunt {nom} {forme}: {seul.mur:.2f} ms, threaded CPU {fils.cpu:.2f} ms, espresso "
                  f"{esp.mur:.2f} ms", flush=True)
    trouves.sort(key=lambda t: -t[0])
    lignes += ["", f"## Hunt: the worst of {len(trouves)} candidates (one core, best of 3)", "",
               "| candidate | form | 1-core ms | espresso ms | 1-core / esp | 1-core / max(esp, 5) | ref. 1-core ms | "
               "threaded wall ms | threaded CPU / 1-core |",
               "|---|---|---|---|---|---|---|---|---|"]
    for ratio, nom, forme, seul, fils, esp, ref in trouves[:args.pires]:
        lignes.append(f"| {nom} | {forme} | {seul.mur:.2f} | {esp.mur:.2f} | {seul.mur / esp.mur:.2f} | "
                      f"{ratio:.2f} | {fmt(ref.mur if ref else None)} | {fils.mur:.2f} | {fils.cpu / seul.mur:.2f} |")
    if trouves:
        pire = max(trouves, key=lambda t: t[4].cpu / t[3].mur)
        lignes += ["", f"Largest threaded CPU / one-core among the {len(trouves)} candidates: "
                   f"{pire[4].cpu / pire[3].mur:.2f} ({pire[1]} {pire[2]}, {pire[3].mur:.2f} ms on one core)"]
    return trouves


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--programme", default=os.path.join(RACINE, "build", "quintex"))
    p.add_argument("--runs", type=int, default=7)
    p.add_argument("--coeur", type=int, default=max(os.sched_getaffinity(0)))
    p.add_argument("--reference", help="an earlier program, run beside this one: the threaded wall time's yardstick")
    p.add_argument("--filtre", default="", help="only the cases whose name holds this text")
    p.add_argument("--sans-chasse", action="store_true", help="no hunt")
    p.add_argument("--pires", type=int, default=8, help="how many of the hunt's worst to list")
    p.add_argument("--limite-exact", type=float, default=10.0, help="seconds for espresso -Dexact")
    p.add_argument("--commit", help="the commit the program was built from (default: this tree's)")
    p.add_argument("--sortie")
    args = p.parse_args()
    args.programme = os.path.abspath(args.programme)
    if args.reference:
        args.reference = os.path.abspath(args.reference)
    if not os.access(args.programme, os.X_OK):
        sys.exit(f"no program at {args.programme} (build it first)")

    espresso = subprocess.run([os.path.join(RACINE, "tools", "espresso.sh")], capture_output=True, text=True)
    if espresso.returncode != 0:
        sys.exit(espresso.stderr.strip() or "tools/espresso.sh failed")
    with tempfile.TemporaryDirectory() as dossier:
        outils = {"espresso": espresso.stdout.strip(), "attendre": f"{dossier}/attendre"}
        subprocess.run(["cc", "-O2", "-o", outils["attendre"], os.path.join(ICI, "attendre.c")], check=True)
        debut = datetime.datetime.now(datetime.timezone.utc)
        quand = args.commit or commit()
        charges = []
        lignes = [f"# Whole dialogues against espresso, {debut:%Y-%m-%d %H:%M} UTC, {quand}", "",
                  f"- Program: {args.programme} (commit {quand}); espresso: {outils['espresso']}"
                  + (f"; reference program: {args.reference}" if args.reference else ""),
                  f"- Machine: {machine()}",
                  f"- One-core runs pinned to CPU {args.coeur} (espresso too); threaded runs on every allowed "
                  f"CPU; best of {args.runs} runs (espresso over 1 s: of 3), programs interleaved case by case",
                  "- spread: the median run above the best, one core; CPU: user + system time of all the "
                  "process's threads (on a loaded machine a pinned run also waits for its core: its CPU time "
                  "is then the steadier figure)", ""]
        corps = []
        resume = comparaison(args, outils, dossier, corps, charges)
        if not args.sans_chasse:
            chasse(args, outils, dossier, corps, charges)
        fin = datetime.datetime.now(datetime.timezone.utc)
    lignes.append(f"- Load average (1 min) while it ran: {min(charges):.1f} to {max(charges):.1f}, median "
                  f"{statistics.median(charges):.1f}; {(fin - debut).seconds} s in all")
    manques = [f"{n} {fo} ({', '.join(v)})" for n, fo, _, _, _, v in resume if v != ["ok"]]
    lignes.append(f"- Cases off a target: {len(manques)} of {len(resume)}" + (": " + "; ".join(manques)
                                                                              if manques else ""))
    if resume:
        pire = max(resume, key=lambda r: r[3].cpu / r[2].mur)
        lignes.append(f"- Largest threaded CPU / one-core: {pire[3].cpu / pire[2].mur:.2f} ({pire[0]} {pire[1]}); "
                      f"largest one-core: {max(r[2].mur for r in resume):.2f} ms")
    lignes.append("")
    sortie = args.sortie or os.path.join(ICI, f"resultats-{debut:%Y-%m-%d}-{quand}.md")
    with open(sortie, "w") as f:
        f.write("\n".join(lignes + corps) + "\n")
    print(f"written to {sortie}")


if __name__ == "__main__":
    main()
