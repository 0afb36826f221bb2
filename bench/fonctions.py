"""The 14-variable functions of the espresso comparison (bench/comparaison.py). For each case
NAME it writes NAME_1.in and NAME_2.in (the whole combinational dialogue: terms typed in the
case's order, conventional names, then the sum of products "1" or the product of sums "2",
then "3"), and NAME_1.pla and NAME_2.pla (the same function for espresso: its ones, or its
zeros for the product of sums, with the same don't-care terms).
CAS are the named cases: the engine benchmark families and the adversarial kinds of earlier
rounds. CHASSE are the candidates of the hunt for the inputs where we are slowest beside
espresso: functions that espresso minimises fast (few ones or few zeros, few products, few
variables used).
    python3 fonctions.py FOLDER [FILTER]       writes the named cases whose name holds FILTER"""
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


def decroissant(f):
    uns, phi = f()
    return sorted(uns, reverse=True), sorted(phi, reverse=True)


def melange(f, graine):
    uns, phi = f()
    r = random.Random(graine)
    uns, phi = list(uns), list(phi)
    r.shuffle(uns)
    r.shuffle(phi)
    return uns, phi


def deux_fois(f):
    uns, phi = f()
    return uns + uns, phi


def peu_de_variables(k, graine):
    """A random function of k of the 14 variables, the other ones absent."""
    r = random.Random(graine)
    variables = r.sample(range(N), k)
    table = [r.random() < 0.5 for _ in range(1 << k)]

    def index(t):
        return sum(((t >> v) & 1) << i for i, v in enumerate(variables))

    return [t for t in ESPACE if table[index(t)]], []


def uns_et_zeros(nb_uns, nb_zeros, graine):
    """nb_uns ones and nb_zeros zeros at random, every other term a don't-care; nb_zeros None:
    no don't-care."""
    r = random.Random(graine)
    ordre = list(ESPACE)
    r.shuffle(ordre)
    uns = sorted(ordre[:nb_uns])
    if nb_zeros is None:
        return uns, []
    pris = set(ordre[:nb_uns + nb_zeros])
    return uns, [t for t in ESPACE if t not in pris]


def produits_phi(nombre, litteraux, part_phi, graine):
    """An OR of products; part_phi of the other terms are don't-cares."""
    uns, _ = produits(nombre, litteraux, graine)
    r = random.Random(graine + 1)
    dedans = set(uns)
    return uns, [t for t in ESPACE if t not in dedans and r.random() < part_phi]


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
    # The same function typed in decreasing and in shuffled order, every term typed twice; the
    # terms typed in order of rank decide the engine's orders.
    "dense_aleatoire_70_phi_20_decroissant": lambda: decroissant(lambda: aleatoire(0.7, 0.2, 11)),
    "dense_aleatoire_70_phi_20_melange": lambda: melange(lambda: aleatoire(0.7, 0.2, 11), 7),
    "aleatoire_10_phi_80": lambda: aleatoire(0.1, 0.8, 1080),
    "aleatoire_50_deux_fois": lambda: deux_fois(lambda: aleatoire(0.5, 0.0, 1014)),
}


def chasse():
    """The hunt's candidates, (name, function) in a fixed order."""
    for k in (1, 3, 10, 30, 100, 300):
        yield f"uns_{k}", lambda k=k: uns_et_zeros(k, None, k)
    for k, z in ((1, 1), (3, 30), (10, 10), (30, 300), (100, 100)):
        yield f"uns_{k}_zeros_{z}", lambda k=k, z=z: uns_et_zeros(k, z, 7 * k + z)
    for m, l in ((1, 2), (2, 3), (3, 5), (6, 6), (12, 8), (20, 10), (40, 12)):
        yield f"produits_{m}_de_{l}", lambda m=m, l=l: produits(m, l, 100 * m + l)
    # Around the worst of the first hunt (6 products of 6 literals; 30 ones and 300 zeros).
    for m, l in ((4, 6), (8, 6), (10, 6), (6, 5), (6, 7), (8, 7), (12, 7)):
        yield f"produits_{m}_de_{l}", lambda m=m, l=l: produits(m, l, 100 * m + l + 1)
    for k, z in ((20, 200), (30, 100), (50, 500), (30, 1000)):
        yield f"uns_{k}_zeros_{z}", lambda k=k, z=z: uns_et_zeros(k, z, 7 * k + z)
    for m, l in ((3, 4), (8, 6)):
        yield f"produits_{m}_de_{l}_phi_30", lambda m=m, l=l: produits_phi(m, l, 0.3, 50 * m + l)
    for k in (2, 3, 4, 5, 6, 8):
        yield f"variables_{k}", lambda k=k: peu_de_variables(k, k)
    yield "parite_3", lambda: ([t for t in ESPACE if bits(t & 7) % 2 == 1], [])
    yield "majorite_5", lambda: ([t for t in ESPACE if 2 * bits(t & 31) > 5], [])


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
            on = [t for t in dict.fromkeys(uns) if t not in libres]
        else:
            dedans = set(uns)
            on = [t for t in ESPACE if t not in dedans and t not in libres]
        with open(f"{dossier}/{nom}_{choix}.pla", "w") as f:
            if on:
                f.write(".i %d\n.o 1\n.type fd\n" % N)
                f.write("".join(format(t, "0%db" % N) + " 1\n" for t in on))
                f.write("".join(format(t, "0%db" % N) + " -\n" for t in sorted(libres)))
            else:
                # espresso reads no file without a cube: the constant 0 as its off-set.
                f.write(".i %d\n.o 1\n.type fr\n" % N)
                if libres:
                    f.write("".join(format(t, "0%db" % N) + " 0\n" for t in ESPACE if t not in libres))
                else:
                    f.write("-" * N + " 0\n")
            f.write(".e\n")


def termes(nom):
    """The ones and the don't-cares of the named case or hunt candidate NAME."""
    if nom in CAS:
        return CAS[nom]()
    return dict(chasse())[nom]()


if __name__ == "__main__":
    dossier = sys.argv[1]
    filtre = sys.argv[2] if len(sys.argv) > 2 else ""
    for nom, f in CAS.items():
        if filtre in nom:
            uns, phi = f()
            ecrire(dossier, nom, uns, phi)
            print(nom)
