#include "minimum.h"

#include <algorithm>
#include <map>

#include "simpl.h"

namespace {

cube cube_de(const cell& c) {
    return cube{static_cast<std::uint16_t>(c.valeur), static_cast<std::uint16_t>(c.masque)};
}

// Largest first, then by value and mask: the order of the primes and of the covers.
bool avant(cube a, cube b) {
    const unsigned ta = nb_bits(a.masque), tb = nb_bits(b.masque);
    if (ta != tb) return ta > tb;
    if (a.valeur != b.valeur) return a.valeur < b.valeur;
    return a.masque < b.masque;
}

ensemble_termes termes_de(int n, const liste_mint& a, const liste_mint& b) {
    ensemble_termes e(n);
    for (const mint& t : a) e.mettre(static_cast<std::uint16_t>(t.numero));
    for (const mint& t : b) e.mettre(static_cast<std::uint16_t>(t.numero));
    return e;
}

// The other half of the product `c` freed of the variable of weight `poids`.
bool libre(cube c, std::uint16_t poids, const ensemble_termes& f) {
    return f.contient(cube{static_cast<std::uint16_t>(c.valeur ^ poids), c.masque});
}

}  // namespace

cube agrandir(cube c, int n, const ensemble_termes& f) {
    for (int k = n - 1; k >= 0; --k) {
        const auto poids = static_cast<std::uint16_t>(1u << k);
        if ((c.masque & poids) || !libre(c, poids, f)) continue;
        c.valeur = static_cast<std::uint16_t>(c.valeur & ~poids);
        c.masque = static_cast<std::uint16_t>(c.masque | poids);
    }
    return c;
}

std::vector<cube> premiers(int n, const liste_mint& comp, const liste_mint& incomp) {
    liste_mint reunion = comp;
    reunion.insert(reunion.end(), incomp.begin(), incomp.end());
    if (reunion.empty()) return {};
    const ensemble_termes f = termes_de(n, comp, incomp);
    std::vector<cube> res;
    for (const cell& k : candidats(n, reunion)) {
        const cube c = cube_de(k);
        bool premier = true;
        for (int v = 0; v < n && premier; ++v) {
            const auto poids = static_cast<std::uint16_t>(1u << v);
            premier = (c.masque & poids) || !libre(c, poids, f);
        }
        if (premier) res.push_back(c);
    }
    std::sort(res.begin(), res.end(), avant);
    res.erase(std::unique(res.begin(), res.end()), res.end());
    return res;
}

couverture_minimale couverture_exacte(int n, const liste_mint& comp, const liste_mint& incomp, instant limite,
                                      const liste_cell& depart, methode_couverture m) {
    couverture_minimale res;
    ensemble_termes a_couvrir = termes_de(n, comp, {});
    for (const mint& t : incomp) a_couvrir.enlever(static_cast<std::uint16_t>(t.numero));
    if (a_couvrir.taille() == 0) {
        res.prouve = true;
        return res;
    }
    const std::vector<cube> p = premiers(n, comp, incomp);
    // The rows: the terms to cover, numbered in increasing order; the columns: the primes.
    std::vector<std::uint32_t> rang(std::size_t{1} << n, 0);
    std::uint32_t lignes = 0;
    for (std::size_t t = 0; t < rang.size(); ++t)
        if (a_couvrir.a(static_cast<unsigned>(t))) rang[t] = lignes++;
    probleme_couverture pb;
    pb.lignes.resize(lignes);
    for (std::size_t j = 0; j < p.size(); ++j) {
        pb.couts.push_back(cout_cube(n, p[j]));
        a_couvrir.pour_chaque(p[j], [&](unsigned t) { pb.lignes[rang[t]].push_back(static_cast<std::uint32_t>(j)); });
    }
    // The first cover, each of its products widened to a prime.
    const ensemble_termes f = termes_de(n, comp, incomp);
    std::vector<std::uint32_t> premier_choix;
    for (const cell& k : depart) {
        const cube c = agrandir(cube_de(k), n, f);
        const auto it = std::lower_bound(p.begin(), p.end(), c, avant);
        if (it == p.end() || !(*it == c)) {
            premier_choix.clear();
            break;
        }
        premier_choix.push_back(static_cast<std::uint32_t>(it - p.begin()));
    }
    const solution_couverture s = resoudre_couverture(pb, premier_choix, limite, m);
    for (std::uint32_t j : s.colonnes) {
        cell k{static_cast<entier>(p[j].valeur), static_cast<entier>(p[j].masque), {}};
        for (unsigned s2 = p[j].masque;; s2 = (s2 - 1) & p[j].masque) {
            k.no.push_back(new_mint(static_cast<entier>(p[j].valeur | s2)));
            if (s2 == 0) break;
        }
        std::reverse(k.no.begin(), k.no.end());
        res.c.push_back(std::move(k));
    }
    res.produits_min = static_cast<int>(s.borne / cout_produit);
    res.prouve = s.prouve;
    return res;
}
