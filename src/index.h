// The index of the candidates holding each term still to cover, which the greedy completion
// reads for every row it chooses for: per word of 64 terms, or, when the candidates hold too
// many terms still to cover for that, by value.
#pragma once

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
    // With the per-word index: how many entries the word of t has, a bound of t's candidates.
    std::size_t entrees_du_mot(unsigned t) const {
        std::size_t n = 0;
        for (std::size_t x = 0; x < debut_par_.size(); ++x)
            n += debut_par_[x][(t >> 6u) + 1] - debut_par_[x][t >> 6u];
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

    // Calls f(i) for each candidate i holding t, a term still to cover, in no order the callers
    // rely on: from the last piece of the index to the first, so that the later, mostly larger
    // candidates come first.
    template <typename F>
    void porteurs(unsigned t, F f) const {
        if (par_mot_) {
            const unsigned w = t >> 6u, bas = t & 63u;
            // An entry holds t when its low variables agree with t's where present.
            const auto tient = [bas](std::uint32_t e) { return ((bas ^ e) & ~(e >> 6u) & 63u) == 0; };
            for (std::size_t x = debut_par_.size(); x-- > 0;) {
                // Read once: f may write anywhere, as far as the compiler knows.
                const std::uint32_t* const porteurs = porteurs_par_[x].get();
                const std::uint32_t fin = debut_par_[x][w + 1];
                const std::size_t premier = premier_par_[x];
                std::uint32_t p = debut_par_[x][w];
                for (; p < fin; ++p) {
                    if (tient(porteurs[p])) f(premier + place_de(porteurs[p]));
                }
            }
            return;
        }
        const auto parcourir = [&](unsigned d, unsigned au_dessus, unsigned encore,
                                   const auto& suite) -> void {
            if (!masques_[d]) return;
            const unsigned v = t & ~d;
            for (std::uint32_t q = debut_[v]; q < debut_[v + 1]; ++q) {
                if ((d & ~unsigned{masque_porteur_[q]}) == 0) f(porteurs_[q]);
            }
            if (encore == 0) return;
            for (unsigned r = au_dessus; r != 0; r &= r - 1) {
                const unsigned bit = r & (0u - r);
                suite(d | bit, r & ~bit, encore - 1, suite);
            }
        };
        parcourir(0, t, plus_grand_, parcourir);
    }

private:
    void indexer_morceau(std::size_t x, std::size_t premier, std::size_t fin,
                         const std::vector<std::uint32_t>& reste, const ensemble_termes& vivant);
    std::vector<std::uint8_t> dominations(std::size_t nb_termes, equipe& eq) const;

    const std::vector<cube>& cands_;
    bool par_mot_ = false;
    // Per word of 64 terms, by piece of the candidates: the start of the word's entries in
    // porteurs_par_, and each piece's first candidate.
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
