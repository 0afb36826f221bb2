#!/usr/bin/env python3
"""Random PLA files in espresso's own style, with the function each one describes.

    tests/pla_aleatoire.py DIR COUNT SEED

writes DIR/kNNN.pla (k a running number) for COUNT files, each of a type among f, fd, fr, fdr,
r, d and dr taken in turn, and beside each the sets it gives, as plain PLAs of one row per
term, each output's terms written 1 and every other output 0:
    kNNN.on.pla   the on-set     kNNN.dc.pla  the don't-care set     kNNN.off.pla  the off-set
The files use what espresso reads: cubes with input '-' or '2', outputs in their synonyms
(1 or 4, 0 or 3, - or 2, ~), blanks, tabs and '|' anywhere in a cube, cubes across lines and
two on a line, comments, .p with a wrong count, unknown directives, .ilb and .ob or not,
.e, .end or nothing, CRLF line ends. No '?' cube: espresso's own check fails on one.
"""
import itertools
import random
import sys

TYPES = ["f", "fd", "fr", "fdr", "r", "d", "dr"]
ON, OFF, DC = "1", "0", "-"


def classes_du_type(t):
    """Which classes the cube lines of type t give, and what the terms they leave are."""
    donnees = {"f": "1", "fd": "1-", "fr": "10", "fdr": "10-", "r": "0", "d": "-", "dr": "-0"}[t]
    reste = {"f": OFF, "fd": OFF, "d": OFF, "fr": DC, "fdr": DC, "r": ON, "dr": ON}[t]
    return donnees, reste


def synonyme(r, c):
    return {"1": r.choice("1114"), "0": r.choice("0003"), "-": r.choice("--2")}[c]


def sans_sens(r, t):
    """A character that says nothing of an output under type t."""
    donnees, _ = classes_du_type(t)
    choix = ["~"] + [c for c in "10-" if c not in donnees]
    return r.choice(choix)


def termes(cube):
    n = len(cube)
    libres = [k for k in range(n) if cube[k] == "-"]
    base = [0 if c != "1" else 1 for c in cube]
    for bits in itertools.product((0, 1), repeat=len(libres)):
        v = list(base)
        for k, b in zip(libres, bits):
            v[k] = b
        yield int("".join(map(str, v)) or "0", 2)


def fichier(r, t, n, m):
    donnees, reste = classes_du_type(t)
    taille = 1 << n
    # The truth: each term of each output is one of the classes the type can give or leave.
    possibles = sorted(set(donnees) | {reste})
    if t in ("f", "fd", "d"):
        possibles = [c for c in possibles if c != DC or "-" in donnees]
    verite = [[r.choice(possibles) for _ in range(taille)] for _ in range(m)]
    # Cubes: random ones where an output is constant over the cube, then the terms left.
    lignes = []
    dites = [[False] * taille for _ in range(m)]
    for _ in range(r.randint(0, 2 * n + 2)):
        cube = "".join(r.choice("01--") for _ in range(n))
        ts = list(termes(cube))
        sorties = ""
        for j in range(m):
            classes = {verite[j][x] for x in ts}
            c = classes.pop() if len(classes) == 1 else None
            if c is not None and c in donnees and r.random() < 0.8:
                sorties += synonyme(r, c)
                for x in ts:
                    dites[j][x] = True
            else:
                sorties += sans_sens(r, t)
        lignes.append((cube, sorties))
    for x in range(taille):
        sorties = ""
        for j in range(m):
            c = verite[j][x]
            # fdr's terms all given (espresso's -Dverify takes a term given nowhere as off).
            doit = c != reste or t == "fdr"
            if c in donnees and (doit and not dites[j][x] or r.random() < 0.1):
                sorties += synonyme(r, c)
            else:
                sorties += sans_sens(r, t)
        lignes.append((format(x, "0%db" % n) if n else "", sorties))
    r.shuffle(lignes)
    return verite, lignes


def cube_ecrit(r, entree, sorties):
    """The characters of a cube with blanks, tabs, '|' and line ends between them."""
    caracteres = [r.choice("2-") if c == "-" else c for c in entree]
    s = ""
    for k, c in enumerate(caracteres + ["|" if r.random() < 0.3 else " "] + list(sorties)):
        if k > 0 and r.random() < 0.08:
            s += r.choice([" ", "\t", "|", "  "])
        if k > 0 and r.random() < 0.02:
            s += "\n"
        s += c
    return s


def ecrire(r, chemin, t, n, m, lignes):
    fin = "\r\n" if r.random() < 0.15 else "\n"
    noms_e = ["x%d" % k for k in range(n)] if r.random() < 0.5 else None
    noms_s = ["out_%d" % j for j in range(m)] if r.random() < 0.5 else None
    tete = ["# random type %s, %d inputs, %d outputs" % (t, n, m)]
    tete.append(".i %d" % n)
    tete.append(".o %d" % m)
    if noms_e is not None and n > 0:
        tete.append(".ilb " + " ".join(noms_e))
    if noms_s is not None:
        tete.append(".ob " + " ".join(noms_s))
    if r.random() < 0.3:
        tete.append(".model something_espresso_skips")
    if t != "fd" or r.random() < 0.5:
        tete.append(".type " + t)
    tete.append(".p %d" % r.randint(0, 99))
    corps = []
    k = 0
    while k < len(lignes):
        entree, sorties = lignes[k]
        texte = cube_ecrit(r, entree, sorties)
        # Two cubes on one line now and then.
        if k + 1 < len(lignes) and r.random() < 0.1:
            k += 1
            texte += "  " + cube_ecrit(r, *lignes[k])
        if r.random() < 0.05:
            texte += " # a comment after a cube"
        corps.append(texte)
        if r.random() < 0.03:
            corps.append("# a comment between cubes")
        k += 1
    dernier = r.choice([".e", ".end", ""])
    with open(chemin, "w", newline="") as f:
        f.write(fin.join(tete + corps + ([dernier] if dernier else [])) + fin)


def ecrire_ensemble(chemin, n, m, verite, classe):
    with open(chemin, "w") as f:
        f.write(".i %d\n.o %d\n.type f\n" % (n, m))
        for x in range(1 << n):
            sorties = "".join("1" if verite[j][x] == classe else "0" for j in range(m))
            if "1" in sorties:
                f.write((format(x, "0%db" % n) + " " if n else "") + sorties + "\n")
        f.write(".e\n")


def main():
    generer(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))


def generer(dossier, nombre, graine):
    r = random.Random(graine)
    for k in range(nombre):
        t = TYPES[k % len(TYPES)]
        n = r.choice([0, 1, 2, 3, 4, 5, 6, 7, 8, 9]) if k % 10 else r.randint(10, 12)
        m = r.randint(1, 4)
        verite, lignes = fichier(r, t, n, m)
        base = "%s/k%03d" % (dossier, k)
        ecrire(r, base + ".pla", t, n, m, lignes)
        for suffixe, classe in ((".on.pla", ON), (".dc.pla", DC), (".off.pla", OFF)):
            ecrire_ensemble(base + suffixe, n, m, verite, classe)


if __name__ == "__main__":
    main()
