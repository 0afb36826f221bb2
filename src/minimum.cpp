#include "minimum.h"

#include <algorithm>
#include <map>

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

// The bits of a word whose position has bit b 0 (b a power of 2 below 64).
std::uint64_t masque_bit_nul(std::size_t b) {
    std::uint64_t r = 0;
    for (unsigned i = 0; i < 64; ++i)
        if (!(i & b)) r |= std::uint64_t{1} << i;
    return r;
}

// The other half of the product `c` freed of the variable of weight `poids`.
bool libre(cube c, std::uint16_t poids, const ensemble_termes& f) {
    return f.contient(cube{static_cast<std::uint16_t>(c.valeur ^ poids), c.masque});
}

// e = the values v of bit b 0 whose v and v + b are both in `moins` (b a power of 2).
void decaler_et(const std::vector<std::uint64_t>& moins, std::size_t b, std::vector<std::uint64_t>& e) {
    if (b >= 64) {
        const std::size_t d = b >> 6;
        for (std::size_t w = 0; w < e.size(); ++w)
            if (!(w & d)) e[w] = moins[w] & moins[w + d];
        return;
    }
    const std::uint64_t bas = masque_bit_nul(b);
    for (std::size_t w = 0; w < e.size(); ++w) e[w] = moins[w] & (moins[w] >> b) & bas;
}

// couverts |= the values v and v + b for each v in `plus` (its values have bit b 0).
void decaler_ou(const std::vector<std::uint64_t>& plus, std::size_t b, std::vector<std::uint64_t>& couverts) {
    if (b >= 64) {
        const std::size_t d = b >> 6;
        for (std::size_t w = 0; w < couverts.size(); ++w)
            if (!(w & d)) {
                couverts[w] |= plus[w];
                couverts[w + d] |= plus[w];
            }
        return;
    }
    for (std::size_t w = 0; w < couverts.size(); ++w) couverts[w] |= plus[w] | (plus[w] << b);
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
    // For each mask, the values whose product is an implicant, one bit per value: a product
    // is one when both halves of it, along its lowest absent variable, are. A product is prime
    // when no product one variable larger holding it is an implicant: for the variable of
    // weight 2^k, the implicants of mask m + 2^k moved up by 2^k cover the values of bit k 1.
    const std::size_t taille = std::size_t{1} << n, mots = (taille + 63) / 64;
    std::vector<std::vector<std::uint64_t>> impl(taille);
    impl[0].assign(mots, 0);
    for (const liste_mint* l : {&comp, &incomp})
        for (const mint& t : *l) {
            const auto x = static_cast<std::uint16_t>(t.numero);
            if (x < taille) impl[0][x >> 6] |= std::uint64_t{1} << (x & 63u);
        }
    for (std::size_t m = 1; m < taille; ++m) {
        const std::size_t b = m & (~m + 1), avant_b = m ^ b;
        const std::vector<std::uint64_t>& moins = impl[avant_b];
        std::vector<std::uint64_t>& e = impl[m];
        e.assign(mots, 0);
        decaler_et(moins, b, e);
    }
    std::vector<cube> res;
    std::vector<std::uint64_t> couverts(mots);
    for (std::size_t m = 0; m < taille; ++m) {
        std::fill(couverts.begin(), couverts.end(), 0);
        for (std::size_t b = 1; b < taille; b <<= 1)
            if (!(m & b)) decaler_ou(impl[m | b], b, couverts);
        for (std::size_t w = 0; w < mots; ++w)
            for (std::uint64_t x = impl[m][w] & ~couverts[w]; x != 0; x &= x - 1) {
                const std::size_t v = (w << 6) | static_cast<std::size_t>(std::countr_zero(x));
                if (v < taille)
                    res.push_back(cube{static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(m)});
            }
    }
    std::sort(res.begin(), res.end(), avant);
    return res;
}

couverture_minimale couverture_exacte(int n, const liste_mint& comp, const liste_mint& incomp, instant limite,
                                      const liste_cell& depart, methode_couverture m, int fils) {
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
    pb.unite = cout_produit;
    for (std::size_t j = 0; j < p.size(); ++j) {
        pb.couts.push_back(cout_cube(n, p[j]));
        a_couvrir.pour_chaque(
            p[j], [&](unsigned t) { pb.lignes[rang[t]].push_back(static_cast<std::uint32_t>(j)); });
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
    const solution_couverture s = resoudre_couverture(pb, premier_choix, limite, m, fils);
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
