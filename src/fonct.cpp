#include "fonct.h"

#include <algorithm>
#include <cassert>

ensemble_termes::ensemble_termes(int largeur) : mots_((std::size_t{1} << largeur) / 64 + 1, 0) {}

void ensemble_termes::ajouter(cube c) {
    par_mot(mots_, c, [](std::uint64_t& m, std::uint64_t motif) { m |= motif; return true; });
}

void ensemble_termes::retirer(cube c) {
    par_mot(mots_, c, [](std::uint64_t& m, std::uint64_t motif) { m &= ~motif; return true; });
}

bool ensemble_termes::contient(cube c) const {
    bool oui = true;
    par_mot(mots_, c, [&oui](std::uint64_t m, std::uint64_t motif) { return oui = (m & motif) == motif; });
    return oui;
}

bool ensemble_termes::rencontre(cube c) const {
    bool oui = false;
    par_mot(mots_, c, [&oui](std::uint64_t m, std::uint64_t motif) { return !(oui = (m & motif) != 0); });
    return oui;
}

unsigned ensemble_termes::compter(cube c) const {
    unsigned n = 0;
    par_mot(mots_, c, [&n](std::uint64_t m, std::uint64_t motif) {
        n += nb_bits_mot(m & motif);
        return true;
    });
    return n;
}

void ensemble_termes::ajouter_compte(cube c, ensemble_termes& deux) {
    const std::uint64_t motif = motif_bas(c);
    const unsigned haut = c.masque >> 6u, debut = c.valeur >> 6u;
    for (unsigned h = haut;; h = (h - 1) & haut) {
        deux.mots_[debut | h] |= mots_[debut | h] & motif;
        mots_[debut | h] |= motif;
        if (h == 0) break;
    }
}

unsigned ensemble_termes::taille() const {
    unsigned n = 0;
    for (const std::uint64_t m : mots_) n += nb_bits_mot(m);
    return n;
}

// The selection works on the implicants themselves. A row's count matters only as 0, 1 or more
// (bit sets `un` and `deux`); a candidate's count of terms still to cover is the number of its
// terms in the set of live rows; only the rows' order needs covered-term lists, and only from
// the first candidates, until every term has been met.
namespace {

class selection {
public:
    selection(const std::vector<cube>& cands, int largeur, const liste_mint& incomp, const termes_candidat& termes)
        : cands_(cands), termes_(termes), un_(largeur), deux_(largeur), vivant_(largeur),
          premier_porteur_(std::size_t{1} << largeur, 0) {
        for (const cube c : cands_) {
            assert((c.valeur & c.masque) == 0 && (unsigned{c.valeur} | c.masque) < (1u << largeur));
            un_.ajouter_compte(c, deux_);
        }
        ordonner_lignes();
        vivant_ = un_;
        for (const mint& u : incomp) {
            const auto t = static_cast<std::uint16_t>(u.numero);
            if (t < (1u << largeur)) vivant_.enlever(t);
        }
    }

    liste_cell choisir() {
        if (!essentiels()) choix_par_taille();
        indexer_vivants();
        glouton();
        return std::move(res_);
    }

private:
    // Rows in order of first appearance, and for each term the first candidate holding it.
    void ordonner_lignes() {
        ensemble_termes pas_vus = un_;
        unsigned restants = un_.taille();
        lignes_.reserve(restants);
        liste_mint no;
        for (std::size_t i = 0; i < cands_.size() && restants > 0; ++i) {
            if (!pas_vus.rencontre(cands_[i])) continue;
            no.clear();
            termes_(i, no);
            for (const mint& u : no) {
                const auto t = static_cast<std::uint16_t>(u.numero);
                if (!pas_vus.a(t)) continue;
                pas_vus.enlever(t);
                lignes_.push_back(t);
                premier_porteur_[t] = static_cast<std::uint32_t>(i);
                --restants;
            }
        }
        assert(restants == 0);
    }

    // For the greedy completion: each term still to cover -> the candidates holding it, in
    // candidate order; each candidate -> its number of terms still to cover.
    void indexer_vivants() {
        reste_.assign(cands_.size(), 0);
        debut_.assign(premier_porteur_.size() + 1, 0);
        for (std::size_t i = 0; i < cands_.size(); ++i) {
            reste_[i] = vivant_.compter(cands_[i]);
            if (reste_[i] != 0) vivant_.pour_chaque(cands_[i], [&](unsigned t) { ++debut_[t + 1]; });
        }
        for (std::size_t t = 0; t + 1 < debut_.size(); ++t) debut_[t + 1] += debut_[t];
        porteurs_.resize(debut_.back());
        std::vector<std::uint32_t> suivant(debut_.begin(), debut_.end() - 1);
        for (std::size_t i = 0; i < cands_.size(); ++i) {
            if (reste_[i] == 0) continue;
            vivant_.pour_chaque(cands_[i], [&](unsigned t) { porteurs_[suivant[t]++] = static_cast<std::uint32_t>(i); });
        }
        indexe_ = true;
    }

    // A copy of candidate i, with its covered terms; its rows no longer need covering.
    void prendre(std::size_t i) {
        assert(i < cands_.size());
        const cube c = cands_[i];
        // Copies come after the first candidate of their implicant: never taken first.
        assert(std::find(cands_.begin(), cands_.begin() + static_cast<std::ptrdiff_t>(i), c) ==
               cands_.begin() + static_cast<std::ptrdiff_t>(i));
        assert(vivant_.rencontre(c) && "a chosen implicant covers a term still to cover");
        cell k{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}};
        k.no.reserve(std::size_t{1} << std::popcount(unsigned{c.masque}));
        termes_(i, k.no);
        res_.push_back(std::move(k));
        if (indexe_) {
            couverts_.clear();
            vivant_.pour_chaque(c, [&](unsigned t) { couverts_.push_back(t); });
            for (const unsigned t : couverts_) {
                for (std::uint32_t p = debut_[t]; p < debut_[t + 1]; ++p) --reste_[porteurs_[p]];
            }
            assert(reste_[i] == 0);
        }
        vivant_.retirer(c);
    }

    // Each row whose count is 1 when reached takes its only candidate.
    bool essentiels() {
        bool choisi = false;
        for (const std::uint16_t t : lignes_) {
            if (!vivant_.a(t) || deux_.a(t)) continue;
            prendre(premier_porteur_[t]);
            choisi = true;
        }
        return choisi;
    }

    // The earliest candidate with the most terms still to cover, if one has any.
    void choix_par_taille() {
        unsigned max = 0;
        std::size_t meilleur = cands_.size();
        for (std::size_t i = 0; i < cands_.size(); ++i) {
            const unsigned r = vivant_.compter(cands_[i]);
            if (r > max) {
                max = r;
                meilleur = i;
            }
        }
        if (meilleur < cands_.size()) prendre(meilleur);
    }

    // For the first row still to cover, the candidate holding it with the most terms still to
    // cover, then the most terms, then the earliest.
    void glouton() {
        for (const std::uint16_t t : lignes_) {
            if (!vivant_.a(t)) continue;
            std::uint32_t max = 0;
            unsigned tot = 0;
            std::size_t meilleur = cands_.size();
            for (std::uint32_t p = debut_[t]; p < debut_[t + 1]; ++p) {
                const std::uint32_t i = porteurs_[p];
                const unsigned z = nb_bits_mot(cands_[i].masque);
                if (reste_[i] > max || (reste_[i] == max && z > tot)) {
                    max = reste_[i];
                    tot = z;
                    meilleur = i;
                }
            }
            assert(meilleur < cands_.size() && max > 0);
            prendre(meilleur);
        }
    }

    const std::vector<cube>& cands_;
    const termes_candidat& termes_;
    ensemble_termes un_, deux_;  // terms held by one candidate at least, by two at least
    ensemble_termes vivant_;     // rows whose count is not 0
    std::vector<std::uint16_t> lignes_;
    std::vector<std::uint32_t> premier_porteur_;  // term -> first candidate holding it
    // Once the greedy completion starts: term -> first of its live candidates in porteurs_,
    // the candidates holding each term still to cover, candidate -> terms still to cover.
    bool indexe_ = false;
    std::vector<std::uint32_t> debut_;
    std::vector<std::uint32_t> porteurs_;
    std::vector<std::uint32_t> reste_;
    std::vector<unsigned> couverts_;
    liste_cell res_;
};

}  // namespace

liste_cell choisir_couverture(const std::vector<cube>& cands, int largeur, const liste_mint& incomp,
                              const termes_candidat& termes) {
    if (cands.empty()) return {};
    return selection(cands, largeur, incomp, termes).choisir();
}
