#include "index.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <numeric>

#include "comptage.h"
#include "parametres.h"

// Per piece, each 64-term word's candidates together: those meeting a row still to cover
// in the word, grouped by the pattern of their lowest variables (see groupe). A term's
// candidates are those of its word whose six low variables agree with it. A candidate spans
// 2^k words for its k absent variables from the seventh on, against 2^n terms for all n: the
// dense functions' index has 40% of the entries of a list per term, and is listed without a
// branch per term. A term's walk reads the groups of its word that may hold it, some 500
// entries there of the word's 2,300, for the ~1000 terms the greedy completion looks up. A
// piece's lists are its own, so that no two threads write near each other. Pieces of
// about equal work (`bornes_donnees`, cut again where a piece has more than par_morceau_max
// candidates).
void index_porteurs::par_mot(const std::vector<std::size_t>& bornes_donnees,
                             const std::vector<std::uint32_t>& reste, const ensemble_termes& vivant,
                             equipe& eq) {
    std::vector<std::size_t> bornes = bornes_donnees;
    // At most par_morceau_max candidates a piece, for the places of the entries.
    for (std::size_t x = 0; x + 1 < bornes.size(); ++x) {
        if (bornes[x + 1] - bornes[x] > par_morceau_max) {
            bornes.insert(bornes.begin() + static_cast<std::ptrdiff_t>(x) + 1, bornes[x] + par_morceau_max);
        }
    }
    const std::size_t nb_morceaux = bornes.size() - 1;
    mots_ = vivant.mots().size();
    debut_par_.assign(nb_morceaux, {});
    porteurs_par_.resize(nb_morceaux);
    premier_par_.assign(bornes.begin(), bornes.end() - 1);
    eq.en_parallele(nb_morceaux, parametres.fils_selection,
                    [&](std::size_t x) { indexer_morceau(x, bornes[x], bornes[x + 1], reste, vivant); });
    par_mot_ = true;
}

// Piece x of the per-word index: the candidates from `premier` to `fin` - 1, their words
// walked twice, to count, then to place. This is the counting sort of comptage.h written out,
// because here the words that meet no row are placed too, into one spare entry, so that
// neither walk takes a branch per word.
void index_porteurs::indexer_morceau(std::size_t x, std::size_t premier, std::size_t fin,
                                     const std::vector<std::uint32_t>& reste, const ensemble_termes& vivant) {
    const std::vector<std::uint64_t>& vivants = vivant.mots();
    const std::size_t nb_groupes = vivants.size() * groupes;
    // Counted one place on (group k's count into debut[k + 2]) and summed, debut[k + 1] is the
    // start of group k, which placing moves on to the start of group k + 1: debut[k] is then
    // group k's start, with no moving back.
    std::vector<std::uint32_t>& debut = debut_par_[x];
    debut.assign(nb_groupes + 2, 0);
    // f(the place of candidate i's group in word w, whether it meets a row in word w) for each
    // word w it spans: taken without a branch, which would mostly be mispredicted. The groups
    // are placed group by group, each one's words in order.
    const auto pour_chaque_mot = [&](std::size_t i, const auto& f) {
        const std::size_t du_groupe = groupe(cands_[i]) * vivants.size();
        ensemble_termes::par_mot(cands_[i], [&](std::size_t w, std::uint64_t motif) {
            f(du_groupe + w, (vivants[w] & motif) != 0);
            return true;
        });
    };
    for (std::size_t i = premier; i < fin; ++i) {
        if (reste[i] != 0) pour_chaque_mot(i, [&](std::size_t k, bool vif) { debut[k + 2] += vif; });
    }
    for (std::size_t k = 0; k + 2 < debut.size(); ++k) debut[k + 2] += debut[k + 1];
    const std::uint32_t total = debut[nb_groupes + 1];
    assert(total <= std::accumulate(reste.begin() + static_cast<std::ptrdiff_t>(premier),
                                    reste.begin() + static_cast<std::ptrdiff_t>(fin), std::size_t{0}));
    // Every entry is written below: no zeroing first. One entry more, where the words
    // without a row write.
    porteurs_par_[x] = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t{total} + 1);
    std::uint32_t* porteurs = porteurs_par_[x].get();
    for (std::size_t i = premier; i < fin; ++i) {
        if (reste[i] == 0) continue;
        const std::uint32_t e = entree(i - premier, cands_[i]);
        pour_chaque_mot(i, [&](std::size_t k, bool vif) {
            porteurs[vif ? debut[k + 1] : total] = e;
            debut[k + 1] += vif;
        });
    }
    debut.pop_back();
    assert(debut[0] == 0 && debut[nb_groupes] == total);
}

// The candidates bucketed by value (a candidate holding t has a value inside t, t less a
// set of at most as many variables as the largest candidate has absent), leaving out those
// that the greedy completion never takes.
void index_porteurs::par_valeur(std::vector<std::uint32_t>& reste, std::size_t nb_termes, equipe& eq) {
    const std::vector<std::uint8_t> domines = dominations(nb_termes, eq);
    for (std::size_t i = 0; i < cands_.size(); ++i) {
        if (domines[i] != 0) reste[i] = 0;
    }
    masques_.assign(nb_termes, false);
    for (std::size_t i = 0; i < cands_.size(); ++i) {
        if (reste[i] == 0) continue;
        plus_grand_ = std::max(plus_grand_, nb_bits(cands_[i].masque));
        masques_[cands_[i].masque] = true;
    }
    // Every set of variables inside some candidate's mask: the walk for a term's candidates
    // takes away from the term only such sets.
    for (std::size_t m = masques_.size(); m-- > 0;) {
        if (!masques_[m]) continue;
        for (unsigned x = static_cast<unsigned>(m); x != 0; x &= x - 1)
            masques_[m & ~std::size_t{x & (0u - x)}] = true;
    }
    // The candidates by value, and their masks beside them, read in the same order.
    debut_ = ranger_par_cle(
        nb_termes,
        [&](const auto& f) {
            for (std::size_t i = 0; i < cands_.size(); ++i) {
                if (reste[i] != 0) f(cands_[i].valeur, static_cast<std::uint32_t>(i));
            }
        },
        [&](std::size_t n) {
            porteurs_.resize(n);
            return porteurs_.data();
        });
    masque_porteur_.resize(porteurs_.size());
    for (std::size_t q = 0; q < porteurs_.size(); ++q) masque_porteur_[q] = cands_[porteurs_[q]].masque;
}

// A term's candidates by value: a candidate holding t has t less some of its absent variables
// as its value, so the walk takes away from t the sets of variables inside some candidate's
// mask, up to the largest one's size.
std::size_t index_porteurs::porteurs_par_valeur(unsigned t, std::vector<std::uint32_t>& sortie) const {
    sortie.clear();
    const auto parcourir = [&](unsigned d, unsigned au_dessus, unsigned encore, const auto& suite) -> void {
        if (!masques_[d]) return;
        const unsigned v = t & ~d;
        for (std::uint32_t q = debut_[v]; q < debut_[v + 1]; ++q) {
            if ((d & ~unsigned{masque_porteur_[q]}) == 0) sortie.push_back(porteurs_[q]);
        }
        if (encore == 0) return;
        for (unsigned r = au_dessus; r != 0; r &= r - 1) {
            const unsigned bit = r & (0u - r);
            suite(d | bit, r & ~bit, encore - 1, suite);
        }
    };
    parcourir(0, t, plus_grand_, parcourir);
    return sortie.size();
}

// The candidates that the greedy completion never takes: a later copy of a candidate, and a
// candidate strictly inside another (that one holds every term it holds, so it has as many
// terms still to cover and more terms); the other looked for among the candidates one
// variable larger, which finds nearly all.
std::vector<std::uint8_t> index_porteurs::dominations(std::size_t nb_termes, equipe& eq) const {
    const auto cle_cube = [](cube c) { return std::uint32_t{c.valeur} | std::uint32_t{c.masque} << 16u; };
    constexpr std::uint32_t vide = 0xFFFFFFFFu;  // no cube has every variable both 1 and absent
    const std::size_t taille = std::bit_ceil(2 * cands_.size() + 2);
    const int decalage = 64 - std::countr_zero(taille);
    // Open addressing on the cubes' keys.
    std::vector<std::uint32_t> table(taille, vide);
    const auto place = [&](std::uint32_t k) {
        auto h = static_cast<std::size_t>((k * 0x9E3779B97F4A7C15u) >> decalage);
        while (table[h] != vide && table[h] != k) h = (h + 1) & (taille - 1);
        return h;
    };
    std::vector<std::uint8_t> domines(cands_.size(), 0);
    for (std::size_t i = 0; i < cands_.size(); ++i) {
        const std::uint32_t k = cle_cube(cands_[i]);
        const std::size_t h = place(k);
        if (table[h] == vide)
            table[h] = k;
        else
            domines[i] = 1;
    }
    const auto pleins = static_cast<unsigned>(nb_termes - 1);
    const std::vector<std::size_t> bornes =
        morceaux_ponderes(cands_.size(), cands_.size(),
                          fils_pour(cands_.size(), parametres.cherches_par_fil, parametres.fils_selection),
                          [](std::size_t) { return std::size_t{1}; });
    eq.en_parallele(bornes.size() - 1, bornes.size() - 1, [&](std::size_t x) {
        for (std::size_t i = bornes[x]; i < bornes[x + 1]; ++i) {
            const cube c = cands_[i];
            for (unsigned libres = pleins & ~unsigned{c.masque}; libres != 0 && domines[i] == 0;
                 libres &= libres - 1) {
                const unsigned b = libres & (0u - libres);
                const cube grand{static_cast<std::uint16_t>(c.valeur & ~b),
                                 static_cast<std::uint16_t>(c.masque | b)};
                if (table[place(cle_cube(grand))] != vide) domines[i] = 1;
            }
        }
    });
    return domines;
}
