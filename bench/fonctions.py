"""Writes the 14-variable functions of the espresso comparison into a folder: for each case
NAME, NAME_1.in and NAME_2.in (the whole combinational dialogue: terms typed, conventional
names, then the sum of products "1" or the product of sums "2", then "3"), and NAME_1.pla and
NAME_2.pla (the same function for espresso: its ones, or its zeros for the product of sums,
with the same don't-care terms).   python3 fonctions.py FOLDER"""
import random
import sys

N = 14
ESPACE = range(1 << N)


def bits(t):
    return bin(t).count("1")


def aleatoire(p, q, graine):
    r = random.Random(graine)
    uns, phi = [], []
    for t in ESPACE:
        x = r.random()
        if x < p:
            uns.append(t)
        elif x < p + q:
            phi.append(t)
    return uns, phi


def produits(nombre, litteraux, graine):
    r = random.Random(graine)
    liste = []
    for _ in range(nombre):
        variables = r.sample(range(N), litteraux)
        presentes = sum(1 << v for v in variables)
        liste.append((presentes, r.getrandbits(N) & presentes))
    return [t for t in ESPACE if any(t & p == v for p, v in liste)], []


def dense_phi(complement):
    r = random.Random(514)
    uns, autres, phi = [], [], []
    for t in ESPACE:
        if r.random() < 0.75:
            phi.append(t)
        elif r.random() < 0.5:
            uns.append(t)
        else:
            autres.append(t)
    return (sorted(autres + phi) if complement else uns), phi


def tous_sauf(k, graine):
    absents = set(random.Random(graine).sample(list(ESPACE), k))
    return [t for t in ESPACE if t not in absents], []


def peu_de_uns_phi(nb_uns, nb_zeros, graine):
    r = random.Random(graine)
    ordre = list(ESPACE)
    r.shuffle(ordre)
    uns = sorted(ordre[:nb_uns])
    zeros = set(ordre[nb_uns:nb_uns + nb_zeros])
    return uns, [t for t in ESPACE if t not in zeros and t not in set(uns)]


def parite_phi(q, graine):
    r = random.Random(graine)
    uns, phi = [], []
    for t in ESPACE:
        if r.random() < q:
            phi.append(t)
        elif bits(t) % 2 == 1:
            uns.append(t)
    return uns, phi


CAS = {
    # The engine benchmark families.
    "espace_entier": lambda: (list(ESPACE), []),
    "espace_moins_un": lambda: (list(ESPACE)[:-1], []),
    "aleatoire_50": lambda: aleatoire(0.5, 0.0, 1014),
    "aleatoire_30_phi_20": lambda: aleatoire(0.3, 0.2, 2014),
    "parite": lambda: ([t for t in ESPACE if bits(t) % 2 == 1], []),
    "majorite": lambda: ([t for t in ESPACE if 2 * bits(t) > N], []),
    "produits_larges": lambda: produits(4, 3, 91),
    "dense_phi": lambda: dense_phi(False),
    "dense_phi_complement": lambda: dense_phi(True),
    # Adversarial kinds.
    "phi_93_uns": lambda: peu_de_uns_phi(93, 74, 93),
    "phi_5_uns": lambda: peu_de_uns_phi(5, 20, 5),
    "tous_sauf_2": lambda: tous_sauf(2, 2),
    "tous_sauf_16": lambda: tous_sauf(16, 16),
    "peu_de_uns": lambda: aleatoire(0.004, 0.0, 4),
    "parite_phi_90": lambda: parite_phi(0.9, 90),
    "ou_produits_courts": lambda: produits(9, 4, 9),
    "dense_aleatoire_phi": lambda: aleatoire(0.6, 0.3, 63),
    "dense_aleatoire_phi_melange": lambda: aleatoire(0.45, 0.45, 45),
    "dense_aleatoire_70_phi_20": lambda: aleatoire(0.7, 0.2, 11),
}


def ecrire(dossier, nom, uns, phi):
    for choix in (1, 2):
        with open(f"{dossier}/{nom}_{choix}.in", "w") as f:
            f.write("1\n1\n%d\n" % N)
            f.write("".join(f"{t}\n" for t in uns))
            f.write("\n")
            f.write("".join(f"{t}\n" for t in phi))
            f.write("\n2\n%d\n3\n" % choix)
        libres = set(phi)
        if choix == 1:
            on = [t for t in uns if t not in libres]
        else:
            dedans = set(uns)
            on = [t for t in ESPACE if t not in dedans and t not in libres]
        with open(f"{dossier}/{nom}_{choix}.pla", "w") as f:
            f.write(".i %d\n.o 1\n.type fd\n" % N)
            f.write("".join(format(t, "0%db" % N) + " 1\n" for t in on))
            f.write("".join(format(t, "0%db" % N) + " -\n" for t in sorted(libres)))
            f.write(".e\n")


if __name__ == "__main__":
    dossier = sys.argv[1]
    filtre = sys.argv[2] if len(sys.argv) > 2 else ""
    for nom, f in CAS.items():
        if filtre in nom:
            uns, phi = f()
            ecrire(dossier, nom, uns, phi)
            print(nom)
