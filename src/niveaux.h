// The implicants of one size as bit sets of values, one set per mask of absent variables: the
// form in which the merging passes compute them. Every word and shift computation is here.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cube.h"

constexpr int largeur_max = 14;

// The values of a space of `largeur` variables as bit sets: value v is bit v % 64 of word v / 64.
// Every word and shift computation of the passes is here.
class espace {
public:
    explicit espace(int largeur)
        : largeur_(largeur), nb_mots_(largeur > 6 ? std::size_t{1} << (largeur - 6) : 1) {}
    int largeur() const { return largeur_; }
    unsigned pleins() const { return (1u << largeur_) - 1; }
    std::size_t nb_mots() const { return nb_mots_; }

    static bool a(const std::uint64_t* e, unsigned v) { return ((e[v >> 6u] >> (v & 63u)) & 1u) != 0; }
    static void mettre(std::uint64_t* e, unsigned v) { e[v >> 6u] |= std::uint64_t{1} << (v & 63u); }

    // The set of values of the implicants of one mask keeps only the words that such values
    // reach: those whose word number has 0 at the mask's variables from the seventh on. Its
    // words are those word numbers in increasing order.
    static unsigned haut(unsigned masque) { return masque >> 6u; }
    std::size_t taille(unsigned masque) const { return nb_mots_ >> nb_bits_haut(haut(masque)); }
    // The word number after `mot` with 0 at the bits of `h`.
    static std::size_t suivant(std::size_t mot, unsigned h) { return ((mot | h) + 1) & ~std::size_t{h}; }
    // The place of word number `mot` (0 at the bits of `h`) among those words.
    static std::size_t serrer(std::size_t mot, unsigned h) {
        std::size_t p = 0;
        unsigned k = 0;
        for (unsigned b = 0; (mot >> b) != 0; ++b) {
            if (((h >> b) & 1u) == 0) p |= ((mot >> b) & 1u) << k++;
        }
        return p;
    }
    // The set of mask + 2^var against the set of mask: a variable among the word bits has a
    // place in the words of mask's set (returned), and the set of mask + 2^var has those words
    // without it; a variable inside the words (-1) leaves the words as they are.
    static int place_de(unsigned masque, unsigned var) {
        return var < 6 ? -1 : static_cast<int>(nb_bits_haut(~haut(masque) & ((1u << (var - 6)) - 1)));
    }
    // For a variable among the word bits, at `place` (place_de) in the n words of the set of
    // mask: calls f(i, j) for each word i whose values have the variable at 0, with j the same
    // values' word in the set of mask + 2^var. Those words come in runs of 2^place out of two,
    // and are that set's words in order.
    template <typename F>
    static void mots_a_zero(std::size_t n, int place, F f) {
        const std::size_t d = std::size_t{1} << place;
        std::size_t j = 0;
        for (std::size_t bloc = 0; bloc < n; bloc += 2 * d) {
            for (std::size_t i = bloc; i < bloc + d; ++i) f(i, j++);
        }
    }

    // out (the n words of the set of a mask) |= f, the set of mask + 2^var, word for word; the
    // variable at `place` (place_de) among the word bits, -1 inside the words (which leaves the
    // words as they are).
    static void ajouter_voisin(const std::uint64_t* f, int place, std::size_t n, std::uint64_t* out) {
        if (place < 0) {
            for (std::size_t i = 0; i < n; ++i) out[i] |= f[i];
            return;
        }
        mots_a_zero(n, place, [&](std::size_t i, std::size_t j) { out[i] |= f[j]; });
    }
    // The same for word i alone: the word of f that ajouter_voisin ORs into word i.
    static std::uint64_t mot_voisin(const std::uint64_t* f, int place, std::size_t i) {
        if (place < 0) return f[i];
        if (((i >> place) & 1u) != 0) return 0;  // the variable at 1 there: no such value in f
        const std::size_t bas = (std::size_t{1} << place) - 1;
        return f[((i >> (place + 1)) << place) | (i & bas)];
    }

    // Whether value v, with 0 at the variables of `masque`, is in the set e of that mask.
    static bool a(const std::uint64_t* e, unsigned masque, unsigned v) {
        return ((e[serrer(v >> 6u, haut(masque))] >> (v & 63u)) & 1u) != 0;
    }

    // out (mask masque + 2^var) = the values v with variable `var` at 0 such that v and v + 2^var
    // are both in e (mask masque). Returns whether out is not empty.
    bool fusion(const std::uint64_t* e, unsigned masque, unsigned var, std::uint64_t* out) const {
        std::uint64_t tout = 0;
        const std::size_t n = taille(masque);
        if (var < 6) {
            const unsigned d = 1u << var;
            for (std::size_t i = 0; i < n; ++i) tout |= out[i] = e[i] & (e[i] >> d) & sans_var[var];
        } else {
            // The variable's place among the word bits that e keeps; word i + 2^place holds
            // the values of word i with the variable at 1.
            const int place = place_de(masque, var);
            const std::size_t d = std::size_t{1} << place;
            mots_a_zero(n, place, [&](std::size_t i, std::size_t o) { tout |= out[o] = e[i] & e[i + d]; });
        }
        return tout != 0;
    }

    // out (mask masque + 2^var) = the values of f, the set of mask + 2^var, one of whose two
    // halves (v and v + 2^var, of mask masque) is in u. Returns whether out is not empty.
    bool fusion_une(const std::uint64_t* u, unsigned masque, unsigned var, const std::uint64_t* f,
                    std::uint64_t* out) const {
        std::uint64_t tout = 0;
        const std::size_t n = taille(masque);
        if (var < 6) {
            const unsigned d = 1u << var;
            for (std::size_t i = 0; i < n; ++i) tout |= out[i] = f[i] & (u[i] | (u[i] >> d));
        } else {
            const int place = place_de(masque, var);
            const std::size_t d = std::size_t{1} << place;
            mots_a_zero(n, place,
                        [&](std::size_t i, std::size_t o) { tout |= out[o] = f[o] & (u[i] | u[i + d]); });
        }
        return tout != 0;
    }

    // Calls f(v) for each value v of the set e of mask `masque` that is also in filtre (a full
    // set), in increasing order.
    template <typename F>
    void parcourir(const std::uint64_t* e, unsigned masque, const std::uint64_t* filtre, F f) const {
        const unsigned h = haut(masque);
        const std::size_t n = taille(masque);
        std::size_t mot = 0;
        for (std::size_t i = 0; i < n; ++i, mot = suivant(mot, h)) {
            for (std::uint64_t w = e[i] & filtre[mot]; w != 0; w &= w - 1) f(valeur(mot, w));
        }
    }

    // out (a full set) gets the values of the set e of mask `masque` that are also in filtre.
    void deplier(const std::uint64_t* e, unsigned masque, const std::uint64_t* filtre,
                 std::uint64_t* out) const {
        const unsigned h = haut(masque);
        const std::size_t n = taille(masque);
        std::size_t mot = 0;
        for (std::size_t i = 0; i < n; ++i, mot = suivant(mot, h)) out[mot] |= e[i] & filtre[mot];
    }

    // out (a full set) gains every term of the implicants (v, masque) whose value v is both in
    // the set e of masque and in filtre (a full set): each word of e spread over the mask's
    // variables inside the words, then put in every word that its variables above reach.
    void deplier_termes(const std::uint64_t* e, unsigned masque, const std::uint64_t* filtre,
                        std::uint64_t* out) const {
        const unsigned h = haut(masque);
        const std::size_t n = taille(masque);
        std::size_t mot = 0;
        for (std::size_t i = 0; i < n; ++i, mot = suivant(mot, h)) {
            std::uint64_t x = e[i] & filtre[mot];
            if (x == 0) continue;
            // Every value there has 0 at each variable of the mask not yet spread.
            for (unsigned y = masque & 63u; y != 0; y &= y - 1) x |= x << (1u << std::countr_zero(y));
            for (unsigned s = h;; s = (s - 1) & h) {
                out[mot | s] |= x;
                if (s == 0) break;
            }
        }
    }

    // e gains v - 2^var for each of its values v with variable `var` at 1.
    void descendre(std::uint64_t* e, unsigned var) const {
        if (var < 6) {
            const unsigned d = 1u << var;
            for (std::size_t i = 0; i < nb_mots_; ++i) e[i] |= (e[i] & ~sans_var[var]) >> d;
        } else {
            const std::size_t d = std::size_t{1} << (var - 6);
            for (std::size_t i = 0; i < nb_mots_; ++i) {
                if ((i & d) == 0) e[i] |= e[i + d];
            }
        }
    }

    // The value of the lowest bit of `bits`, in word `mot`.
    static unsigned valeur(std::size_t mot, std::uint64_t bits) {
        return static_cast<unsigned>(mot * 64 + static_cast<unsigned>(std::countr_zero(bits)));
    }

private:
    // Per variable below 6: the bits of a word whose value has that variable at 0.
    static constexpr std::array<std::uint64_t, 6> sans_var = {0x5555555555555555u, 0x3333333333333333u,
                                                              0x0F0F0F0F0F0F0F0Fu, 0x00FF00FF00FF00FFu,
                                                              0x0000FFFF0000FFFFu, 0x00000000FFFFFFFFu};
    static unsigned nb_bits_haut(unsigned h) { return nb_bits(h & 255u); }
    int largeur_;
    std::size_t nb_mots_;
};

// The implicants of the function with one number of absent variables: per mask, the set of
// their values, kept only for the masks that have one.
class niveau {
public:
    static constexpr std::uint32_t absent = ~std::uint32_t{0};
    // Room for the sets of every mask of the size whose sets take the most words, left
    // uninitialised: every set is written whole when computed.
    explicit niveau(const espace& e)
        : esp_(&e),
          place_(std::size_t{1} << e.largeur(), absent),
          capacite_(plus_grand_niveau(e)),
          pool_(std::make_unique_for_overwrite<std::uint64_t[]>(capacite_)) {
        // Room for every mask: keeping a set never allocates (it may run inside a job that
        // others wait for).
        masques_.reserve(place_.size());
    }

    const std::uint64_t* ensemble(unsigned masque) const {
        const std::uint32_t p = place_[masque];
        return p == absent ? nullptr : &pool_[p];
    }
    bool existe(unsigned valeur, unsigned masque) const {
        assert((valeur & masque) == 0);
        const std::uint64_t* e = ensemble(masque);
        return e != nullptr && espace::a(e, masque, valeur);
    }
    const std::vector<std::uint16_t>& masques() const { return masques_; }

    // The set of `masque` computed by f(out), which tells whether it is not empty.
    template <typename F>
    void calculer(unsigned masque, F f) {
        if (f(zone(fin_, masque))) garder(masque, fin_);
    }

    // The room for the set of `masque` from word `debut` of the pool: the sets of one level
    // may be computed at once, each at a place of its own, then kept in order.
    std::uint64_t* zone(std::size_t debut, unsigned masque) {
        assert(debut + esp_->taille(masque) <= capacite_);
        (void)masque;
        return &pool_[debut];
    }
    // Keeps the set computed at `debut` as the set of `masque`, after those kept before.
    void garder(unsigned masque, std::size_t debut) {
        assert(place_[masque] == absent && debut >= fin_);
        place_[masque] = static_cast<std::uint32_t>(debut);
        masques_.push_back(static_cast<std::uint16_t>(masque));
        fin_ = debut + esp_->taille(masque);
    }

    // Gives back the memory of every set; the level is then empty and holds no more.
    void liberer() {
        vider();
        capacite_ = 0;
        pool_.reset();
    }

    void vider() {
        for (const std::uint16_t m : masques_) place_[m] = absent;
        masques_.clear();
        fin_ = 0;
    }

private:
    // A set keeps only the words its mask's values reach, so the masks with variables among
    // the word bits take fewer words: the largest total, over the sizes of mask. A mask with a
    // of the six variables inside the words and b of those above takes nb_mots >> b words;
    // there are C(6, a) C(largeur - 6, b) of them.
    static std::size_t plus_grand_niveau(const espace& e) {
        const auto largeur = static_cast<unsigned>(e.largeur());
        const unsigned dedans = std::min(largeur, 6u), dessus = largeur - dedans;
        std::array<std::array<std::size_t, largeur_max + 1>, largeur_max + 1> c{};  // C(n, k)
        for (unsigned n = 0; n <= largeur_max; ++n) {
            c[n][0] = 1;
            for (unsigned k = 1; k <= n; ++k) c[n][k] = c[n - 1][k - 1] + (k < n ? c[n - 1][k] : 0);
        }
        std::size_t plus_grand = 0;
        for (unsigned p = 0; p <= largeur; ++p) {
            std::size_t total = 0;
            for (unsigned b = 0; b <= std::min(p, dessus); ++b) {
                if (p - b <= dedans) total += c[dedans][p - b] * c[dessus][b] * (e.nb_mots() >> b);
            }
            plus_grand = std::max(plus_grand, total);
        }
        assert([&] {
            std::vector<std::size_t> par_taille(std::size_t{largeur} + 1, 0);
            for (unsigned m = 0; m <= e.pleins(); ++m)
                par_taille[static_cast<std::size_t>(std::popcount(m))] += e.taille(m);
            return plus_grand == *std::max_element(par_taille.begin(), par_taille.end());
        }());
        return plus_grand;
    }
    const espace* esp_;
    std::vector<std::uint32_t> place_;  // mask -> first word of its set, `absent` when empty
    std::vector<std::uint16_t> masques_;
    std::size_t fin_ = 0;  // words of the pool in use
    std::size_t capacite_;
    std::unique_ptr<std::uint64_t[]> pool_;
};
