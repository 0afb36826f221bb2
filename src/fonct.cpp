#include "fonct.h"

#include <cassert>
#include <cstdint>

// The covering table is indexed both ways: term -> its row, row -> the candidates holding the
// term (in candidate order), and every candidate keeps its count of terms still to cover, updated
// when a row drops to 0. Choices are then made exactly as a walk of the lists would make them.
namespace {

constexpr std::size_t nb_termes = std::size_t{1} << 16;  // every 16-bit term number

std::size_t indice(entier terme) { return static_cast<std::uint16_t>(terme); }

std::uint32_t clef(const cell& c) {
    return (std::uint32_t{static_cast<std::uint16_t>(c.valeur)} << 16) | static_cast<std::uint16_t>(c.masque);
}

class table_couverture {
public:
    table_couverture(const liste_cell& donne, liste_compte& cal)
        : donne_(donne), cal_(cal), rang_(nb_termes, -1), debut_(cal.size() + 1, 0), reste_(donne.size(), 0) {
        for (std::size_t r = 0; r < cal_.size(); ++r) rang_[indice(cal_[r].min)] = static_cast<std::int32_t>(r);
        // Rows -> candidates, each candidate once per occurrence of the term in its list.
        for (const cell& c : donne_) {
            for (const mint& u : c.no) ++debut_[static_cast<std::size_t>(ligne(u.numero)) + 1];
        }
        for (std::size_t r = 0; r < cal_.size(); ++r) debut_[r + 1] += debut_[r];
        porteurs_.resize(debut_.back());
        std::vector<std::int32_t> suivant(debut_.begin(), debut_.end() - 1);
        for (std::size_t c = 0; c < donne_.size(); ++c) {
            for (const mint& u : donne_[c].no) {
                const auto r = static_cast<std::size_t>(ligne(u.numero));
                porteurs_[static_cast<std::size_t>(suivant[r]++)] = static_cast<std::int32_t>(c);
                if (cal_[r].nb != 0) ++reste_[c];
            }
        }
    }

    // Essential implicants: each row whose count is 1 when reached chooses the first candidate
    // holding its term. Returns whether any was chosen.
    bool essentiels(liste_cell& res) {
        bool choisi = false;
        for (std::size_t r = 0; r < cal_.size(); ++r) {
            if (cal_[r].nb != 1) continue;
            choisir(porteurs_[static_cast<std::size_t>(debut_[r])], res);
            choisi = true;
        }
        return choisi;
    }

    // The earliest candidate with the most terms still to cover, if it has any.
    void choix_par_taille(liste_cell& res) {
        std::int32_t max = 0, meilleur = -1;
        for (std::size_t c = 0; c < donne_.size(); ++c) {
            if (reste_[c] > max) {
                max = reste_[c];
                meilleur = static_cast<std::int32_t>(c);
            }
        }
        if (meilleur >= 0) choisir(premier(meilleur), res);
    }

    // Greedy completion: for the first term still to cover, the candidate holding it with the
    // most terms still to cover, then the most terms, then the earliest.
    void glouton(liste_cell& res) {
        for (;;) {
            while (curseur_ < cal_.size() && cal_[curseur_].nb == 0) ++curseur_;
            if (curseur_ == cal_.size()) return;
            std::int32_t max = 0, meilleur = -1;
            std::size_t tot = 0;
            for (auto p = debut_[curseur_]; p < debut_[curseur_ + 1]; ++p) {
                const std::int32_t c = porteurs_[static_cast<std::size_t>(p)];
                const std::int32_t n = reste_[static_cast<std::size_t>(c)];
                const std::size_t t = donne_[static_cast<std::size_t>(c)].no.size();
                if (n > max || (n == max && t > tot)) {
                    max = n;
                    tot = t;
                    meilleur = c;
                }
            }
            assert(meilleur >= 0);
            choisir(premier(meilleur), res);
        }
    }

private:
    std::int32_t ligne(entier terme) const {
        const std::int32_t r = rang_[indice(terme)];
        assert(r >= 0 && "every term of a candidate has a row");
        return r;
    }

    // The first candidate with the same implicant as candidate `c`: every copy holds its first
    // term, and the candidates holding a term are listed in candidate order.
    std::int32_t premier(std::int32_t c) const {
        const cell& k = donne_[static_cast<std::size_t>(c)];
        const auto r = static_cast<std::size_t>(ligne(k.no.front().numero));
        for (auto p = debut_[r];; ++p) {
            const std::int32_t autre = porteurs_[static_cast<std::size_t>(p)];
            if (clef(donne_[static_cast<std::size_t>(autre)]) == clef(k)) return autre;
        }
    }

    // Appends a copy of candidate `c` and zeroes the rows of its terms.
    void choisir(std::int32_t c, liste_cell& res) {
        const cell& choisi = donne_[static_cast<std::size_t>(c)];
        res.push_back(new_cell(choisi.valeur, choisi.masque, choisi.no));
        for (const mint& u : choisi.no) {
            const auto r = static_cast<std::size_t>(ligne(u.numero));
            if (cal_[r].nb == 0) continue;
            cal_[r].nb = 0;
            for (auto p = debut_[r]; p < debut_[r + 1]; ++p) --reste_[static_cast<std::size_t>(porteurs_[static_cast<std::size_t>(p)])];
        }
    }

    const liste_cell& donne_;
    liste_compte& cal_;
    std::vector<std::int32_t> rang_;      // term -> row, -1 if none
    std::vector<std::int32_t> debut_;     // row -> first entry in porteurs_
    std::vector<std::int32_t> porteurs_;  // candidates holding each row's term
    std::vector<std::int32_t> reste_;     // candidate -> terms still to cover
    std::size_t curseur_ = 0;             // rows before it all have a zero count
};

}  // namespace

liste_compte calcul(const liste_cell& donne) {
    liste_compte cal;
    std::vector<std::int32_t> rang(nb_termes, -1);
    for (const cell& c : donne) {
        for (const mint& u : c.no) {
            std::int32_t& r = rang[indice(u.numero)];
            if (r >= 0) {
                ++cal[static_cast<std::size_t>(r)].nb;
            } else {
                r = static_cast<std::int32_t>(cal.size());
                cal.push_back(new_base(u.numero));
            }
        }
    }
    return cal;
}

void mac_clusk(const liste_cell& donne, liste_cell& res, liste_compte& cal) {
    table_couverture table(donne, cal);
    table.glouton(res);
}

liste_cell ligne_base(liste_cell donne, const liste_mint& incomp) {
    liste_compte cal = calcul(donne);
    {
        std::vector<bool> libre(nb_termes, false);
        for (const mint& u : incomp) libre[indice(u.numero)] = true;
        for (base& l : cal) {
            if (libre[indice(l.min)]) l.nb = 0;
        }
    }
    liste_cell res;
    table_couverture table(donne, cal);
    if (!table.essentiels(res)) table.choix_par_taille(res);
    table.glouton(res);
    return res;
}
