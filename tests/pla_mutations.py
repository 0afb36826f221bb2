#!/usr/bin/env python3
"""Damaged espresso files: what espresso reads, quintex-pla reads the same way.

    tests/pla_mutations.py QUINTEX_PLA ESPRESSO COUNT SEED [FIXTURE.pla ...]

ESPRESSO "-" means the one tools/espresso.sh builds; exit status 77 (skipped) when it cannot.

Takes random files of every type from tests/pla_aleatoire.py and the fixtures given, damages
each with one to three characters inserted, removed or replaced (any character of the
format, and now and then any byte) or a line repeated, and runs both programs on it. espresso
reads a file when it exits 0 without a warning that it ignored something. Every file espresso
reads must be read by quintex-pla too, except those refused for a reason of its own listed
below; and espresso -Dverify must find quintex-pla's result equal to the file as espresso
reads it. Prints the counts; exit status 1 at the first file that breaks the rule.
"""
import os
import re
import random
import subprocess
import sys
import tempfile

import pla_aleatoire

# What quintex-pla refuses on purpose, though espresso reads it: the directives that change
# what the cubes mean, its limits, and files espresso reads by dropping what it cannot read
# silently (a repeated .i or .o, repeated names, a second .ilb or .ob).
EXCEPTIONS = [
    ("a directive it does not support", "is not supported"),
    ("more than 14 inputs", "inputs"),
    ("more than 4096 outputs or none", ".o needs one number"),
    ("a repeated .i or .o", "repeated .i"),
    ("a repeated .i or .o", "repeated .o"),
    ("a name given twice", "repeated name"),
    ("a second .ilb or .ob", "repeated .ilb"),
    ("a second .ilb or .ob", "repeated .ob"),
    ("a name longer than 255 bytes", "bytes in"),
    ("too few names on the line of .ilb or .ob (espresso takes words of the next lines)", " names for "),
    ("too few names on the line of .ilb or .ob (espresso takes words of the next lines)", " name for "),
]
ALPHABET = "01-2?34~| \t\n\r#.ioptyelbrfdmvksanx59"


def abimer(r, texte):
    for _ in range(r.randint(1, 3)):
        pos = r.randint(0, len(texte))
        c = r.choice(ALPHABET) if r.random() < 0.95 else chr(r.randint(1, 255))
        action = r.randrange(4)
        if action == 0:
            texte = texte[:pos] + c + texte[pos:]
        elif action == 1:
            texte = texte[:pos] + texte[pos + 1:]
        elif action == 2:
            texte = texte[:pos] + c + texte[pos + 1:]
        else:
            lignes = texte.split("\n")
            k = r.randrange(len(lignes))
            lignes.insert(k, lignes[k])
            texte = "\n".join(lignes)
    return texte


def lignes_sautees(texte, sortie_espresso):
    """The lines espresso skips and quintex-pla reads: an unknown directive whose word ends its
    line takes espresso's reading of that line end, and the next line is skipped as the
    directive's rest (quintex-pla skips the directive only). espresso echoes each unknown
    directive with the rest it skipped: ".word rest"."""
    res = set()
    # The echoes come while espresso reads, before its result's ".i".
    echos = sortie_espresso.split("\n")
    echos = echos[:next((k for k, l in enumerate(echos) if l.startswith(".i ")), len(echos))]
    for echo in echos:
        m = re.match(r"\.(\S*) (.*)$", echo, re.S)
        if not m:
            continue
        mot, reste = m.groups()
        # The directive's word, then blanks to the line end (the word may be on a later line
        # than its '.'), then the line skipped.
        for t in re.finditer(r"\.\s*" + re.escape(mot) + r"[ \t\r\f\v]*\n" + re.escape(reste) + r"(\n|$)", texte):
            debut = t.end() - len(t.group(1)) - len(reste)
            res.add(texte.count("\n", 0, debut) + 1)
    return res


def lire_comme_espresso(quintex, chemin, texte, sortie_espresso):
    """quintex-pla on the file without the lines espresso skips; its status, output, errors and
    whether lines were taken out."""
    sautees = lignes_sautees(texte, sortie_espresso)
    variante = "\n".join(l for k, l in enumerate(texte.split("\n")) if k + 1 not in sautees)
    with open(chemin, "w", encoding="latin-1", newline="") as f:
        f.write(variante)
    st, out, err = lance([quintex, chemin])
    return st, out, err, bool(sautees)


def echec(message, texte):
    """Stops on a file that breaks the rule; the file is kept as pla_mutation_echec.pla in the
    current folder."""
    with open("pla_mutation_echec.pla", "w", encoding="latin-1", newline="") as f:
        f.write(texte)
    sys.exit("FAILED: %s\n--- file (kept as pla_mutation_echec.pla)\n%s" % (message, texte))


def lance(args):
    p = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    return p.returncode, p.stdout.decode("latin-1"), p.stderr.decode("latin-1")


def main():
    quintex, espresso, nombre, graine = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    if espresso == "-":
        outil = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "espresso.sh")
        p = subprocess.run(["sh", outil], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        if p.returncode != 0:
            print("SKIPPED: espresso could not be built (tools/espresso.sh); no file was compared")
            sys.exit(77)
        espresso = p.stdout.decode().strip()
    fixtures = [open(f, encoding="latin-1").read() for f in sys.argv[5:]]
    r = random.Random(graine)
    travail = tempfile.mkdtemp()
    sources = []
    pla_aleatoire.generer(travail, 70, graine)
    for k in range(70):
        with open("%s/k%03d.pla" % (travail, k), encoding="latin-1") as f:
            sources.append(f.read())
    sources += fixtures
    comptes = {"both read": 0, "espresso refuses, quintex-pla reads": 0, "both refuse": 0}
    exceptions = {}
    chemin = os.path.join(travail, "abime.pla")
    variante = os.path.join(travail, "variante.pla")
    sortie = os.path.join(travail, "sortie.pla")
    for k in range(nombre):
        texte = abimer(r, sources[k % len(sources)])
        with open(chemin, "w", encoding="latin-1", newline="") as f:
            f.write(texte)
        st_e, out_e, err_e = lance([espresso, chemin])
        lit_e = st_e == 0 and "ignored" not in err_e + out_e and "warning):" not in err_e
        # quintex-pla reads the file as espresso does, but for the lines espresso skips after an
        # unknown directive ending its line: those are taken out first (and counted).
        st_q, out_q, err_q, sautees = lire_comme_espresso(quintex, variante, texte, out_e)
        if sautees:
            cle = "lines espresso skips after an unknown directive, taken out"
            comptes[cle] = comptes.get(cle, 0) + 1
        if st_q not in (0, 2):
            echec("quintex-pla exit status %d: %s" % (st_q, err_q), texte)
        if not lit_e:
            comptes["both refuse" if st_q == 2 else "espresso refuses, quintex-pla reads"] += 1
            continue
        if st_q == 2:
            raison = next((nom for nom, mot in EXCEPTIONS if mot in err_q), None)
            if raison is None:
                echec("espresso reads this file, quintex-pla refuses it: %s" % err_q, texte)
            exceptions[raison] = exceptions.get(raison, 0) + 1
            continue
        comptes["both read"] += 1
        # The same function: espresso compares quintex-pla's result with the file it read.
        # A '?' cube breaks espresso's own cover check, and fdr terms given nowhere are off for
        # its -Dverify but don't care when it minimises: those files are not compared.
        if "?" in texte or "fdr" in texte:
            continue
        with open(sortie, "w", encoding="latin-1") as f:
            f.write(out_q)
        st_v, out_v, err_v = lance([espresso, "-Dverify", chemin, sortie])
        if "compared equal" not in out_v:
            echec("espresso -Dverify finds quintex-pla's result different:\n%s%s--- result\n%s" % (out_v, err_v, out_q),
                  texte)
        comptes["both read, espresso -Dverify equal"] = comptes.get("both read, espresso -Dverify equal", 0) + 1
    for nom, n in comptes.items():
        print("%s: %d" % (nom, n))
    for nom, n in sorted(exceptions.items()):
        print("espresso reads, quintex-pla refuses (%s): %d" % (nom, n))


if __name__ == "__main__":
    main()
