// The canonical orders of the merging passes: a term's rank, a cell's place in its node, the
// order of an implicant's covered terms, and the sort of cells by place.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

#include "cube.h"
#include "niveaux.h"
#include "pointeur.h"

// Cells with their places in a node's list (below 2^28), in order of place: by counting, a
// digit at a time, for long lists.
void trier_par_place(std::vector<std::pair<std::uint32_t, cube>>& l);

// Calls f(s) for each subset s of `bits` with `taille` of its bits until f returns true;
// returns whether it did.
template <typename F>
bool un_sous_ensemble(unsigned bits, unsigned taille, F f) {
    std::array<unsigned, largeur_max> places{};  // the bits of `bits`, lowest first
    unsigned n = 0;
    for (unsigned x = bits; x != 0; x &= x - 1) places[n++] = x & (0u - x);
    if (taille > n) return false;
    if (taille == 0) return f(0u);
    // The subsets as combinations of places, in increasing order of their place bits.
    for (unsigned x = (1u << taille) - 1; x < (1u << n);) {
        unsigned s = 0;
        for (unsigned y = x; y != 0; y &= y - 1) s |= places[static_cast<unsigned>(std::countr_zero(y))];
        if (f(s)) return true;
        const unsigned bas = x & (0u - x), haut = x + bas;
        x = (((haut ^ x) >> 2) / bas) | haut;
    }
    return false;
}

// The count of 1 bits of the values whose orders the calling thread may compute, while it
// examines a node in a job; -1 elsewhere.
inline thread_local int compte_ordonne = -1;

// The terms given, their ranks and the canonical orders that follow from them.
class rangs {
public:
    rangs(std::vector<std::uint16_t> rang, const std::uint64_t* termes, unsigned pleins)
        : rang_(std::move(rang)), termes_(termes), places_(std::size_t{pleins} + 1, 0) {}
    unsigned rang(unsigned t) const { return rang_[t]; }
    bool terme(unsigned t) const { return espace::a(termes_, t); }

    // The absent variable of (v, m) whose setting gives the term of highest rank: the variable
    // that split the implicant into the halves it was first formed from.
    unsigned coupe(unsigned v, unsigned m) const {
        unsigned meilleur = 0, r = 0;
        for (unsigned x = m; x != 0; x &= x - 1) {
            const unsigned b = x & (0u - x);
            if (meilleur == 0 || rang_[v | b] > r) {
                meilleur = b;
                r = rang_[v | b];
            }
        }
        return meilleur;
    }

    // The place of a cell in its node's list: the rank of its value, then its absent variables
    // in lexicographic order, each variable b ranked by the rank of v + b among the variables
    // at 0 in v that lead to a term. Smaller comes first.
    std::uint32_t cle(cube c, unsigned pleins) const { return cle_de_poids(c.valeur, poids(c, pleins)); }
    // The place of the half of c without its splitting variable. That variable, giving the
    // term of highest rank, is the one of highest place, of lowest weight: the half's weight
    // is c's less its lowest bit.
    std::uint32_t cle_sans_coupe(cube c, unsigned pleins) const {
        const unsigned p = poids(c, pleins);
        return cle_de_poids(c.valeur, p & (p - 1));
    }

    // The covered terms of (v, m) in order: those of the half without the splitting variable,
    // then those of the half with it.
    void termes(unsigned v, unsigned m, liste_mint& no) const {
        if (m == 0) {
            no.push_back(new_mint(static_cast<entier>(v)));
            return;
        }
        const unsigned b = coupe(v, m);
        termes(v, m & ~b, no);
        termes(v | b, m & ~b, no);
    }
    // Those of them in `parmi`, in that order: a half without any is passed over.
    void termes_parmi(unsigned v, unsigned m, const ensemble_termes& parmi,
                      std::vector<std::uint16_t>& t) const {
        if (!parmi.rencontre(cube{static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(m)})) return;
        if (m == 0) {
            t.push_back(static_cast<std::uint16_t>(v));
            return;
        }
        const unsigned b = coupe(v, m);
        termes_parmi(v, m & ~b, parmi, t);
        termes_parmi(v | b, m & ~b, parmi, t);
    }

private:
    // The absent variables of c, each at bit 13 less its place (see places).
    unsigned poids(cube c, unsigned pleins) const {
        const std::uint64_t place = places(c.valeur, pleins);
        unsigned p = 0;
        for (unsigned x = c.masque; x != 0; x &= x - 1)
            p |= 1u << (largeur_max - 1 - static_cast<unsigned>((place >> (4 * std::countr_zero(x))) & 15u));
        return p;
    }
    std::uint32_t cle_de_poids(unsigned v, unsigned poids) const {
        return (static_cast<std::uint32_t>(rang_[v]) << largeur_max) | ((1u << largeur_max) - 1 - poids);
    }

    // For value v, per variable b at 0 in v with v + b a term: how many such variables give a
    // term of lower rank. Computed once per value, when first asked for: the jobs of a pass's
    // examination ask at the same time, each for the values of its node's count only, so that
    // each entry is written by one job.
    std::uint64_t places(unsigned v, unsigned pleins) const {
        assert(v < places_.size());
        assert(compte_ordonne < 0 || std::popcount(v) == compte_ordonne);
        std::uint64_t& p = places_[v];
        if (p != 0) return p;
        // The variables leading to a term and those terms' ranks, read once; then each
        // variable's place among them.
        std::array<unsigned, largeur_max> var{};
        std::array<unsigned, largeur_max> rang{};
        unsigned n = 0;
        for (unsigned x = pleins & ~v; x != 0; x &= x - 1) {
            const unsigned b = x & (0u - x);
            if (!terme(v | b)) continue;
            var[n] = static_cast<unsigned>(std::countr_zero(b));
            rang[n++] = rang_[v | b];
        }
        std::uint64_t q = fait;
        for (unsigned i = 0; i < n; ++i) {
            std::uint64_t place = 0;
            for (unsigned j = 0; j < n; ++j) place += rang[j] < rang[i] ? 1u : 0u;
            q |= place << (4 * var[i]);
        }
        p = q;
        return q;
    }

    std::vector<std::uint16_t> rang_;  // term -> rank of its first occurrence
    const std::uint64_t* termes_;
    // Per value, written when first asked for: 4 bits per variable, with `fait` (0 before).
    mutable std::vector<std::uint64_t> places_;
    static constexpr std::uint64_t fait = std::uint64_t{1} << 63u;
};

// Per value, found when first asked: the variables at 0 in it whose setting gives a term too.
// An implicant's absent variables are among its value's: the implicant holds those terms.
class voisins_termes {
public:
    voisins_termes(const rangs& r, unsigned pleins)
        : rangs_(r), pleins_(pleins), voisins_(std::size_t{pleins} + 1, inconnu) {}
    unsigned de(unsigned v) {
        if (voisins_[v] == inconnu) {
            unsigned u = 0;
            for (unsigned libres = pleins_ & ~v; libres != 0; libres &= libres - 1) {
                const unsigned bit = libres & (0u - libres);
                if (rangs_.terme(v | bit)) u |= bit;
            }
            voisins_[v] = static_cast<std::uint16_t>(u);
        }
        return voisins_[v];
    }

private:
    static constexpr std::uint16_t inconnu = 0xFFFF;  // more variables than a space has
    const rangs& rangs_;
    unsigned pleins_;
    std::vector<std::uint16_t> voisins_;
};
