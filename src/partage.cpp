#include "partage.h"

#include <algorithm>
#include <unordered_set>

#include "minimum.h"

namespace {

// The outputs a product lies in, one bit per output.
using marques = std::vector<std::uint64_t>;

bool a(const marques& m, std::size_t j) { return ((m[j >> 6] >> (j & 63u)) & 1u) != 0; }

std::uint32_t cle(cube c) { return (std::uint32_t{c.valeur} << 16) | c.masque; }

// The terms of value 1 or don't care of every output, and those to cover (1, not don't care).
struct ensembles {
    std::vector<ensemble_termes> f, a_couvrir;
};

ensembles ensembles_de(int n, const std::vector<sortie_a_couvrir>& sorties) {
    ensembles e;
    for (const sortie_a_couvrir& s : sorties) {
        ensemble_termes f(n), c(n);
        for (const mint& t : s.uns) {
            f.mettre(static_cast<std::uint16_t>(t.numero));
            c.mettre(static_cast<std::uint16_t>(t.numero));
        }
        for (const mint& t : s.phi) {
            f.mettre(static_cast<std::uint16_t>(t.numero));
            c.enlever(static_cast<std::uint16_t>(t.numero));
        }
        e.f.push_back(std::move(f));
        e.a_couvrir.push_back(std::move(c));
    }
    return e;
}

marques sorties_de(cube c, const std::vector<ensemble_termes>& f) {
    marques m((f.size() + 63) / 64, 0);
    for (std::size_t j = 0; j < f.size(); ++j)
        if (f[j].contient(c)) m[j >> 6] |= std::uint64_t{1} << (j & 63u);
    return m;
}

// No product one variable larger lies in every output that `c` lies in.
bool premier_partage(cube c, int n, const marques& m, const std::vector<ensemble_termes>& f) {
    for (int k = 0; k < n; ++k) {
        const auto poids = static_cast<std::uint16_t>(1u << k);
        if (c.masque & poids) continue;
        const cube autre{static_cast<std::uint16_t>(c.valeur ^ poids), c.masque};
        bool partout = true;
        for (std::size_t j = 0; j < f.size() && partout; ++j)
            if (a(m, j)) partout = f[j].contient(autre);
        if (partout) return false;
    }
    return true;
}

bool intersection(cube p, cube q, cube& r) {
    const auto present = static_cast<std::uint16_t>(~p.masque & ~q.masque);
    if ((p.valeur ^ q.valeur) & present) return false;
    r.masque = static_cast<std::uint16_t>(p.masque & q.masque);
    r.valeur = static_cast<std::uint16_t>((p.valeur | q.valeur) & ~r.masque);
    return true;
}

std::vector<int> liste(const marques& m, std::size_t nb) {
    std::vector<int> res;
    for (std::size_t j = 0; j < nb; ++j)
        if (a(m, j)) res.push_back(static_cast<int>(j));
    return res;
}

}  // namespace

premiers_partages multiples_premiers(int n, const std::vector<sortie_a_couvrir>& sorties,
                                     std::size_t plafond) {
    // Every multiple-output prime is a prime of the product of the outputs it lies in, and a
    // prime of a product of two functions is the intersection of a prime of each: from the
    // primes of each output, the intersections with them, round after round, of the products
    // found the round before, kept when prime for the outputs they lie in.
    const ensembles e = ensembles_de(n, sorties);
    std::vector<cube> simples;
    for (const sortie_a_couvrir& s : sorties) {
        const std::vector<cube> p = premiers(n, s.uns, s.phi);
        simples.insert(simples.end(), p.begin(), p.end());
    }
    std::sort(simples.begin(), simples.end(), [](cube x, cube y) { return cle(x) < cle(y); });
    simples.erase(std::unique(simples.begin(), simples.end()), simples.end());
    premiers_partages res;
    std::unordered_set<std::uint32_t> vus;
    std::vector<cube> tour;
    for (cube c : simples) {
        vus.insert(cle(c));
        tour.push_back(c);
        res.produits.push_back({c, liste(sorties_de(c, e.f), sorties.size())});
    }
    while (!tour.empty() && res.complets) {
        std::vector<cube> suivant;
        for (cube q : tour)
            for (cube p : simples) {
                cube r;
                if (!intersection(p, q, r) || !vus.insert(cle(r)).second) continue;
                const marques m = sorties_de(r, e.f);
                if (!premier_partage(r, n, m, e.f)) continue;
                suivant.push_back(r);
                res.produits.push_back({r, liste(m, sorties.size())});
                if (res.produits.size() > plafond) res.complets = false;
            }
        tour = std::move(suivant);
    }
    return res;
}

couverture_partagee couvrir_ensemble(int n, const std::vector<sortie_a_couvrir>& sorties,
                                     const std::vector<liste_cell>& depart, instant limite,
                                     methode_couverture m, int fils) {
    const ensembles e = ensembles_de(n, sorties);
    const premiers_partages pp = multiples_premiers(n, sorties);
    // The rows: the terms to cover of every output in turn; a column covers, in each output it
    // lies in, its terms there.
    std::vector<std::vector<std::uint32_t>> rang(sorties.size());
    std::uint32_t lignes = 0;
    for (std::size_t j = 0; j < sorties.size(); ++j) {
        rang[j].assign(std::size_t{1} << n, 0);
        for (std::size_t t = 0; t < rang[j].size(); ++t)
            if (e.a_couvrir[j].a(static_cast<unsigned>(t))) rang[j][t] = lignes++;
    }
    probleme_couverture pb;
    pb.lignes.resize(lignes);
    pb.unite = cout_produit;
    std::vector<produit_partage> colonnes;
    for (const produit_partage& p : pp.produits) {
        produit_partage utile{p.c, {}};
        for (int j : p.sorties) {
            bool sert = false;
            e.a_couvrir[static_cast<std::size_t>(j)].pour_chaque(p.c, [&](unsigned t) {
                pb.lignes[rang[static_cast<std::size_t>(j)][t]].push_back(
                    static_cast<std::uint32_t>(colonnes.size()));
                sert = true;
            });
            if (sert) utile.sorties.push_back(j);
        }
        if (utile.sorties.empty()) continue;
        pb.couts.push_back(cout_cube(n, p.c));
        colonnes.push_back(std::move(utile));
    }
    for (std::vector<std::uint32_t>& l : pb.lignes) std::sort(l.begin(), l.end());
    // The first cover: each output's own products, widened to primes of that output.
    std::vector<std::uint32_t> premier_choix;
    bool depart_complet = true;
    for (std::size_t j = 0; j < depart.size() && depart_complet; ++j)
        for (const cell& k : depart[j]) {
            const cube c = agrandir(
                cube{static_cast<std::uint16_t>(k.valeur), static_cast<std::uint16_t>(k.masque)}, n, e.f[j]);
            const auto it = std::find_if(colonnes.begin(), colonnes.end(),
                                         [&](const produit_partage& p) { return p.c == c; });
            if (it == colonnes.end()) {
                depart_complet = false;
                break;
            }
            premier_choix.push_back(static_cast<std::uint32_t>(it - colonnes.begin()));
        }
    if (!depart_complet) premier_choix.clear();
    std::sort(premier_choix.begin(), premier_choix.end());
    premier_choix.erase(std::unique(premier_choix.begin(), premier_choix.end()), premier_choix.end());
    const solution_couverture s = resoudre_couverture(pb, premier_choix, limite, m, fils);
    // Each product keeps the outputs whose terms no other product chosen for them covers.
    std::vector<std::uint32_t> fois(lignes, 0);
    for (std::uint32_t c : s.colonnes)
        for (int j : colonnes[c].sorties)
            e.a_couvrir[static_cast<std::size_t>(j)].pour_chaque(
                colonnes[c].c, [&](unsigned t) { ++fois[rang[static_cast<std::size_t>(j)][t]]; });
    couverture_partagee res;
    for (std::uint32_t c : s.colonnes) {
        produit_partage p{colonnes[c].c, {}};
        for (int j : colonnes[c].sorties) {
            const ensemble_termes& a_c = e.a_couvrir[static_cast<std::size_t>(j)];
            bool seul = false;
            a_c.pour_chaque(
                p.c, [&](unsigned t) { seul = seul || fois[rang[static_cast<std::size_t>(j)][t]] == 1; });
            if (seul)
                p.sorties.push_back(j);
            else
                a_c.pour_chaque(p.c, [&](unsigned t) { --fois[rang[static_cast<std::size_t>(j)][t]]; });
        }
        if (!p.sorties.empty()) res.produits.push_back(std::move(p));
    }
    res.produits_min = static_cast<int>(s.borne / cout_produit);
    res.prouve = s.prouve && pp.complets && res.produits.size() == s.colonnes.size();
    if (!pp.complets) res.produits_min = 0;
    return res;
}
