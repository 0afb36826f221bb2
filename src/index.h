// The index of the candidates holding each term still to cover, which the greedy completion
// reads for every row it chooses for: per word of 64 terms, or, when the candidates hold too
// many terms still to cover for that, by value.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "cube.h"
#include "travaux.h"

class index_porteurs {
public:
    // At most so many candidates in a piece of the per-word index (their places take 16 bits).
    static constexpr std::size_t par_morceau_max = std::size_t{1} << 16;

    explicit index_porteurs(const std::vector<cube>& cands) : cands_(cands) {}

    // Per word of 64 terms, the candidates (of reste not 0) meeting a row of `vivant` there,
    // by the pieces of consecutive candidates `bornes`.
    void par_mot(const std::vector<std::size_t>& bornes, const std::vector<std::uint32_t>& reste,
                 const ensemble_termes& vivant, equipe& eq);
    // By value, the candidates of reste not 0 that the greedy completion may take; the others'
    // reste set to 0. A space of `nb_termes` terms.
    void par_valeur(std::vector<std::uint32_t>& reste, std::size_t nb_termes, equipe& eq);

    bool est_par_mot() const { return par_mot_; }
    // The entries of the per-word index.
    std::size_t entrees() const {
        std::size_t n = 0;
        for (const std::vector<std::uint32_t>& debut : debut_par_) n += debut.back();
        return n;
    }
    // An entry of the per-word index packs a candidate's place in its piece (16 bits: a piece
    // holds at most 2^16 candidates) with its six low variables, mask then value (the walk of
    // a term compares them with its own, see porteurs).
    static std::uint32_t entree(std::size_t place, cube c) {
        assert(place < par_morceau_max);
        return static_cast<std::uint32_t>(place) << 12u | (unsigned{c.masque} & 63u) << 6u |
               (unsigned{c.valeur} & 63u);
    }
    static std::size_t place_de(std::uint32_t e) { return e >> 12u; }

    // The candidates holding t, a term still to cover, into the first places of `sortie`
    // (grown when too short, never shrunk); returns how many. In no order the callers rely
    // on: from the last piece of the index to the first, so that the later, mostly larger
    // candidates come first.
    std::size_t porteurs(unsigned t, std::vector<std::uint32_t>& sortie) const {
        if (!par_mot_) return porteurs_par_valeur(t, sortie);
        std::size_t lus = 0;
        pour_chaque_groupe(t, [&](const std::uint32_t*, std::uint32_t p, std::uint32_t fin, std::size_t) {
            lus += fin - p;
        });
        if (sortie.size() < lus) sortie.resize(lus);
        const unsigned bas = t & 63u;
        // An entry holds t when its low variables agree with t's where present.
        const auto tient = [bas](std::uint32_t e) { return ((bas ^ e) & ~(e >> 6u) & 63u) == 0; };
        std::uint32_t* o = sortie.data();
        // Every entry read is written, the next one over it unless it holds t: no branch,
        // which would often be mispredicted.
        pour_chaque_groupe(
            t, [&](const std::uint32_t* porteurs, std::uint32_t p, std::uint32_t fin, std::size_t premier) {
                for (; p < fin; ++p) {
                    *o = static_cast<std::uint32_t>(premier + place_de(porteurs[p]));
                    o += tient(porteurs[p]);
                }
            });
        return static_cast<std::size_t>(o - sortie.data());
    }

    // A word's entries are grouped by the pattern of their candidate's `bits_groupe` lowest
    // variables, each absent, 0 or 1 (3^bits_groupe groups): a term's walk reads only the
    // 2^bits_groupe groups whose pattern holds its own low variables. Three variables: a
    // dense function's walks read a quarter of their word's entries, for a few more starts
    // to keep.
    static constexpr unsigned bits_groupe = 3;
    static constexpr unsigned groupes = 27;  // 3^bits_groupe
    // The group of a candidate: its low variables as base-3 digits, 2 where absent (the value
    // is 0 there).
    static unsigned groupe(cube c) {
        constexpr unsigned bas = (1u << bits_groupe) - 1;
        return 2 * ternaire[c.masque & bas] + ternaire[c.valeur & bas];
    }

private:
    // x's bits read as base-3 digits, for x < 2^bits_groupe.
    static constexpr std::array<std::uint8_t, 1u << bits_groupe> ternaire = [] {
        std::array<std::uint8_t, 1u << bits_groupe> t{};
        for (unsigned x = 0; x < t.size(); ++x) {
            for (unsigned k = 0, p = 1; k < bits_groupe; ++k, p *= 3)
                t[x] = static_cast<std::uint8_t>(t[x] + ((x >> k) & 1u) * p);
        }
        return t;
    }();
    static_assert(2 * ternaire.back() + 1 == groupes);
    // For each setting of the low variables, the groups whose pattern holds it: one for each
    // set of them absent.
    static constexpr std::array<std::array<std::uint8_t, 1u << bits_groupe>, 1u << bits_groupe> tenants = [] {
        std::array<std::array<std::uint8_t, 1u << bits_groupe>, 1u << bits_groupe> t{};
        for (unsigned bas = 0; bas < t.size(); ++bas) {
            for (unsigned m = 0; m < t.size(); ++m)
                t[bas][m] = static_cast<std::uint8_t>(2 * ternaire[m] + ternaire[bas & ~m]);
        }
        return t;
    }();

    // Calls g(entries, first, end, the piece's first candidate) for each group of t's word
    // that may hold t, from the last piece to the first.
    template <typename G>
    void pour_chaque_groupe(unsigned t, G g) const {
        const auto& lesquels = tenants[t & ((1u << bits_groupe) - 1)];
        for (std::size_t x = debut_par_.size(); x-- > 0;) {
            // Read once: g writes through a pointer, which might alias them as far as the
            // compiler knows.
            const std::uint32_t* const porteurs = porteurs_par_[x].get();
            const std::uint32_t* const debut = debut_par_[x].data() + (t >> 6u);
            const std::size_t premier = premier_par_[x];
            for (const std::uint8_t k : lesquels) {
                const std::size_t place = k * mots_;
                g(porteurs, debut[place], debut[place + 1], premier);
            }
        }
    }
    std::size_t porteurs_par_valeur(unsigned t, std::vector<std::uint32_t>& sortie) const;

    void indexer_morceau(std::size_t x, std::size_t premier, std::size_t fin,
                         const std::vector<std::uint32_t>& reste, const ensemble_termes& vivant);
    std::vector<std::uint8_t> dominations(std::size_t nb_termes, equipe& eq) const;

    const std::vector<cube>& cands_;
    bool par_mot_ = false;
    // Per group of a word of 64 terms (see groupe), by piece of the candidates: the start of
    // the group's entries in porteurs_par_ (group g of word w at g * mots_ + w: the words of
    // the sets, mots_, group after group), and each piece's first candidate.
    std::size_t mots_ = 0;
    std::vector<std::vector<std::uint32_t>> debut_par_;
    std::vector<std::unique_ptr<std::uint32_t[]>> porteurs_par_;  // place in the piece, low mask, low value
    std::vector<std::size_t> premier_par_;
    // By value: the candidates of each value, with their masks.
    unsigned plus_grand_ = 0;
    std::vector<bool> masques_;  // the sets of variables inside some candidate's mask
    std::vector<std::uint32_t> debut_;
    std::vector<std::uint32_t> porteurs_;
    std::vector<std::uint16_t> masque_porteur_;  // the masks of porteurs_, read in order
};
