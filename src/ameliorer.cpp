#include "ameliorer.h"

#include <algorithm>
#include <limits>
#include <random>

namespace {

using colonnes = std::vector<std::uint32_t>;

constexpr std::uint32_t absent = std::numeric_limits<std::uint32_t>::max();

// A set of numbers below a bound: its members in a list, each one's place in it.
class ensemble_indexe {
public:
    explicit ensemble_indexe(std::size_t taille) : place_(taille, absent) {}
    void mettre(std::uint32_t x) {
        place_[x] = static_cast<std::uint32_t>(membres_.size());
        membres_.push_back(x);
    }
    void oter(std::uint32_t x) {
        const std::uint32_t dernier = membres_.back();
        membres_[place_[x]] = dernier;
        place_[dernier] = place_[x];
        membres_.pop_back();
        place_[x] = absent;
    }
    const colonnes& membres() const { return membres_; }

private:
    colonnes membres_;
    colonnes place_;
};

// A set of columns, not always a cover, with for each row how many of them cover it and a
// weight, and for each column its score: out of the set, the weight of the uncovered rows it
// would cover; in it, minus the weight of the rows it alone covers (what taking it out loses).
// `change` marks the columns whose neighbourhood changed since they were last taken out: only
// those may come back in, so that a column just taken out is not taken again at once.
class etat_local {
public:
    explicit etat_local(const probleme_couverture& p)
        : p_(p), cols_(p.couts.size()), dans_(p.couts.size(), 0), change_(p.couts.size(), 1),
          fois_(p.lignes.size(), 0), poids_(p.lignes.size(), 1), score_(p.couts.size(), 0),
          choisies_(p.couts.size()), non_couvertes_(p.lignes.size()) {
        for (std::size_t r = 0; r < p.lignes.size(); ++r) {
            for (std::uint32_t c : p.lignes[r]) cols_[c].push_back(static_cast<std::uint32_t>(r));
            non_couvertes_.mettre(static_cast<std::uint32_t>(r));
        }
        for (std::size_t c = 0; c < cols_.size(); ++c) score_[c] = static_cast<std::int64_t>(cols_[c].size());
    }

    void ajouter(std::uint32_t c) {
        dans_[c] = 1;
        choisies_.mettre(c);
        total_ += p_.couts[c];
        score_[c] = -score_[c];
        for (std::uint32_t r : cols_[c]) {
            const std::uint32_t f = ++fois_[r];
            if (f == 1) {
                non_couvertes_.oter(r);
                marquer(r, c, -poids_[r], false);
            } else if (f == 2) {
                marquer(r, c, poids_[r], true);
            }
        }
    }

    void retirer(std::uint32_t c) {
        dans_[c] = 0;
        change_[c] = 0;
        choisies_.oter(c);
        total_ -= p_.couts[c];
        score_[c] = -score_[c];
        for (std::uint32_t r : cols_[c]) {
            const std::uint32_t f = --fois_[r];
            if (f == 0) {
                non_couvertes_.mettre(r);
                marquer(r, c, poids_[r], false);
            } else if (f == 1) {
                marquer(r, c, -poids_[r], true);
            }
        }
    }

    // The rows still uncovered weigh one more.
    void alourdir() {
        for (std::uint32_t r : non_couvertes_.membres()) {
            ++poids_[r];
            for (std::uint32_t c : p_.lignes[r]) ++score_[c];
        }
    }

    const colonnes& choisies() const { return choisies_.membres(); }
    const colonnes& non_couvertes() const { return non_couvertes_.membres(); }
    std::int64_t total() const { return total_; }
    std::int64_t score(std::uint32_t c) const { return score_[c]; }
    bool change(std::uint32_t c) const { return change_[c] != 0; }

private:
    // The score of the columns of row r but c changes by `delta`: of all of them (the row
    // became covered or uncovered), or of the one in the set (`seule`: it now covers the row
    // alone, or no longer alone).
    void marquer(std::uint32_t r, std::uint32_t c, std::int64_t delta, bool seule) {
        for (std::uint32_t c2 : p_.lignes[r]) {
            if (c2 == c || (seule && !dans_[c2])) continue;
            score_[c2] += delta;
            change_[c2] = 1;
            if (seule) return;
        }
    }

    const probleme_couverture& p_;
    std::vector<colonnes> cols_;
    std::vector<char> dans_, change_;
    std::vector<std::uint32_t> fois_;
    std::vector<std::int64_t> poids_, score_;
    ensemble_indexe choisies_, non_couvertes_;
    std::int64_t total_ = 0;
};

// Of `candidates`, the column of highest score (the earliest moved on a tie), `interdite`
// and, with `changees`, the columns not marked changed left out; `absent` when none is left.
std::uint32_t meilleure_de(const etat_local& e, const colonnes& candidates, const std::vector<std::uint64_t>& date,
                           std::uint32_t interdite, bool changees) {
    std::uint32_t res = absent;
    for (std::uint32_t c : candidates) {
        if (c == interdite || (changees && !e.change(c))) continue;
        if (res == absent || e.score(c) > e.score(res) || (e.score(c) == e.score(res) && date[c] < date[res])) res = c;
    }
    return res;
}

// `couv` (a cover) without the columns that cover no row alone, each column left replaced by
// a cheaper one that covers every row it alone covers, until none is.
void moins_chers(const probleme_couverture& p, colonnes& couv) {
    std::vector<std::uint32_t> fois(p.lignes.size(), 0);
    std::vector<colonnes> cols(p.couts.size());
    for (std::size_t r = 0; r < p.lignes.size(); ++r)
        for (std::uint32_t c : p.lignes[r]) cols[c].push_back(static_cast<std::uint32_t>(r));
    for (std::uint32_t c : couv)
        for (std::uint32_t r : cols[c]) ++fois[r];
    std::vector<char> seule(p.lignes.size(), 0);
    for (bool encore = true; encore;) {
        encore = false;
        for (std::uint32_t& c : couv) {
            if (c == absent) continue;
            colonnes propres;
            for (std::uint32_t r : cols[c])
                if (fois[r] == 1) propres.push_back(r);
            if (propres.empty()) {
                for (std::uint32_t r : cols[c]) --fois[r];
                c = absent;
                continue;
            }
            for (std::uint32_t r : propres) seule[r] = 1;
            std::uint32_t mieux = c;
            for (std::uint32_t c2 : p.lignes[propres[0]]) {
                if (p.couts[c2] >= p.couts[mieux]) continue;
                std::size_t couverts = 0;
                for (std::uint32_t r : cols[c2]) couverts += seule[r];
                if (couverts == propres.size()) mieux = c2;
            }
            for (std::uint32_t r : propres) seule[r] = 0;
            if (mieux == c) continue;
            for (std::uint32_t r : cols[c]) --fois[r];
            for (std::uint32_t r : cols[mieux]) ++fois[r];
            c = mieux;
            encore = true;
        }
        couv.erase(std::remove(couv.begin(), couv.end(), absent), couv.end());
    }
}

}  // namespace

std::vector<std::uint32_t> ameliorer_couverture(const probleme_couverture& p, const std::vector<std::uint32_t>& depart,
                                                instant limite, std::uint64_t pas_max, std::uint64_t patience) {
    if (p.lignes.empty() || !couvre(p, depart)) return depart;
    etat_local e(p);
    for (std::uint32_t c : depart) e.ajouter(c);
    colonnes meilleure = depart;
    std::int64_t meilleur = cout_de(p, depart);
    std::vector<std::uint64_t> date(p.couts.size(), 0);
    std::mt19937 hasard(1);
    std::uint32_t ajoutee = absent;
    std::uint64_t dernier_progres = 0;
    // Patience: as many steps as it took to find the best cover so far, and at least ten per
    // row (a large problem takes long to find its first better covers).
    const std::uint64_t patience_min = std::max<std::uint64_t>({10000, 10 * p.lignes.size(), patience});
    for (std::uint64_t pas = 1; pas <= pas_max && pas - dernier_progres <= std::max(patience_min, dernier_progres); ++pas) {
        if ((pas & 63u) == 0 && std::chrono::steady_clock::now() >= limite) break;
        // A cover: remembered when cheaper, then its column losing least taken out, to look
        // for a cover of one column fewer.
        while (e.non_couvertes().empty()) {
            if (e.total() < meilleur) {
                meilleur = e.total();
                meilleure = e.choisies();
                dernier_progres = pas;
            }
            e.retirer(meilleure_de(e, e.choisies(), date, absent, false));
        }
        const std::uint32_t sortie = meilleure_de(e, e.choisies(), date, ajoutee, false);
        if (sortie != absent) {
            e.retirer(sortie);
            date[sortie] = pas;
        }
        const colonnes& non_couvertes = e.non_couvertes();
        const std::uint32_t r = non_couvertes[hasard() % non_couvertes.size()];
        ajoutee = meilleure_de(e, p.lignes[r], date, absent, true);
        if (ajoutee == absent) ajoutee = meilleure_de(e, p.lignes[r], date, absent, false);
        e.ajouter(ajoutee);
        date[ajoutee] = pas;
        e.alourdir();
    }
    moins_chers(p, meilleure);
    std::sort(meilleure.begin(), meilleure.end());
    return meilleure;
}
