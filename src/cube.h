// The implicants and the sets of terms the engine works on: an implicant as two words, a set
// of terms as one bit per term, read and changed an implicant at a time.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// An implicant as two words: bit k of `masque` set when the variable of weight 2^k is absent,
// `valeur` 0 under the mask.
struct cube {
    std::uint16_t valeur = 0;
    std::uint16_t masque = 0;
    bool operator==(const cube&) const = default;
};

// Numbers of 1 bits.
constexpr unsigned nb_bits(unsigned x) { return static_cast<unsigned>(std::popcount(x)); }
constexpr unsigned nb_bits_mot(std::uint64_t x) { return static_cast<unsigned>(std::popcount(x)); }

// A set of terms of a space of at most 16 variables, one bit per term. An implicant's terms
// are read word by word: the words of its high variables, each with the pattern that its six
// low variables make inside a 64-term word.
class ensemble_termes {
public:
    explicit ensemble_termes(int largeur);
    bool a(unsigned t) const { return ((mots_[t >> 6u] >> (t & 63u)) & 1u) != 0; }
    void mettre(unsigned t) { mots_[t >> 6u] |= std::uint64_t{1} << (t & 63u); }
    void enlever(unsigned t) { mots_[t >> 6u] &= ~(std::uint64_t{1} << (t & 63u)); }
    void ajouter(cube c) {
        par_mot(c, [this](std::size_t i, std::uint64_t motif) {
            mots_[i] |= motif;
            return true;
        });
    }
    void retirer(cube c);
    bool contient(cube c) const;
    bool rencontre(cube c) const;
    // How many terms of `c` are in the set.
    unsigned compter(cube c) const;
    // The same for a set most of whose words are empty: those cost no count.
    unsigned compter_creux(cube c) const;
    // Adds `c`; the terms of `c` already in the set go into `deux`.
    void ajouter_compte(cube c, ensemble_termes& deux);
    unsigned taille() const;
    // Calls f(t) for each term t of `c` in the set.
    template <typename F>
    void pour_chaque(cube c, F f) const {
        par_mot(c, [&](std::size_t i, std::uint64_t motif) {
            for (std::uint64_t x = mots_[i] & motif; x != 0; x &= x - 1)
                f(static_cast<unsigned>(i << 6u) | static_cast<unsigned>(std::countr_zero(x)));
            return true;
        });
    }
    std::vector<std::uint64_t>& mots() { return mots_; }
    const std::vector<std::uint64_t>& mots() const { return mots_; }

    // The terms of `c` within one 64-term word: its value's low bits plus every sub-mask of its
    // mask's low bits, that is the pattern of the low mask shifted by the low value.
    static std::uint64_t motif_bas(cube c) { return motifs[c.masque & 63u] << (c.valeur & 63u); }

    // Calls f(i, pattern) for each word i that `c` meets, with the pattern of `c` in that
    // word, while f returns true. Every operation on an implicant's terms goes through it.
    template <typename F>
    static void par_mot(cube c, F f) {
        const std::uint64_t motif = motif_bas(c);
        const unsigned haut = c.masque >> 6u, debut = c.valeur >> 6u;
        for (unsigned h = haut;; h = (h - 1) & haut) {
            if (!f(std::size_t{debut | h}, motif)) return;
            if (h == 0) break;
        }
    }

private:
    static constexpr std::array<std::uint64_t, 64> motifs = [] {
        std::array<std::uint64_t, 64> t{};
        for (unsigned bas = 0; bas < 64; ++bas) {
            for (unsigned s = bas;; s = (s - 1) & bas) {
                t[bas] |= std::uint64_t{1} << s;
                if (s == 0) break;
            }
        }
        return t;
    }();
    std::vector<std::uint64_t> mots_;
};
