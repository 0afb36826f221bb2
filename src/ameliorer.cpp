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
    // `cols`: the rows of each column of `p` (lignes_par_colonne).
    etat_local(const probleme_couverture& p, const std::vector<colonnes>& cols)
        : p_(p),
          cols_(cols),
          dans_(p.couts.size(), 0),
          change_(p.couts.size(), 1),
          fois_(p.lignes.size(), 0),
          poids_(p.lignes.size(), 1),
          score_(p.couts.size(), 0),
          choisies_(p.couts.size()),
          non_couvertes_(p.lignes.size()) {
        for (std::size_t r = 0; r < p.lignes.size(); ++r)
            non_couvertes_.mettre(static_cast<std::uint32_t>(r));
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
    const std::vector<colonnes>& cols_;
    std::vector<char> dans_, change_;
    std::vector<std::uint32_t> fois_;
    std::vector<std::int64_t> poids_, score_;
    ensemble_indexe choisies_, non_couvertes_;
    std::int64_t total_ = 0;
};

// Of `candidates`, the column of highest score (the earliest moved on a tie), `interdite`
// and, with `changees`, the columns not marked changed left out; `absent` when none is left.
std::uint32_t meilleure_de(const etat_local& e, const colonnes& candidates,
                           const std::vector<std::uint64_t>& date, std::uint32_t interdite, bool changees) {
    std::uint32_t res = absent;
    for (std::uint32_t c : candidates) {
        if (c == interdite || (changees && !e.change(c))) continue;
        if (res == absent || e.score(c) > e.score(res) || (e.score(c) == e.score(res) && date[c] < date[res]))
            res = c;
    }
    return res;
}

// `couv` (a cover) without the columns that cover no row alone, each column left replaced by
// a cheaper one that covers every row it alone covers, until none is. `cols`: the rows of each column.
void moins_chers(const probleme_couverture& p, const std::vector<colonnes>& cols, colonnes& couv) {
    std::vector<std::uint32_t> fois(p.lignes.size(), 0);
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

// Pairs of columns of a cover replaced by one column, or by a cheaper pair, that covers the
// rows only they cover: the cover's count of columns on each row, which columns are in it.
struct echanges_paires {
    const probleme_couverture& p;
    const std::vector<colonnes>& cols;
    std::vector<std::uint32_t> fois;
    std::vector<char> dans, marque;
    instant limite;
    // The steps left: the search stops when they are spent (columns of many rows make the
    // neighbourhoods large: 30 s on a 14-input core of 1.6 million entries without this).
    std::uint64_t budget;

    // Rows of a1 or a2 that no other column of the cover covers.
    colonnes propres(std::uint32_t a1, std::uint32_t a2) const {
        colonnes r;
        for (std::uint32_t x : cols[a1])
            if (fois[x] == 1) r.push_back(x);
        for (std::uint32_t x : cols[a2]) {
            const bool par_a1 = std::binary_search(cols[a1].begin(), cols[a1].end(), x);
            if (fois[x] == (par_a1 ? 2u : 1u)) r.push_back(x);
        }
        return r;
    }

    // A pair out of the cover, one of whose columns covers r's first row and both all of
    // `r`, cheaper together than `plafond`: (b1, b2), b2 `absent` when b1 alone covers `r`.
    std::pair<std::uint32_t, std::uint32_t> remplacants(const colonnes& r, std::int64_t plafond) {
        for (std::uint32_t b1 : p.lignes[r[0]]) {
            if (dans[b1] || p.couts[b1] >= plafond) continue;
            for (std::uint32_t x : cols[b1]) marque[x] = 1;
            colonnes reste;
            for (std::uint32_t x : r)
                if (!marque[x]) reste.push_back(x);
            for (std::uint32_t x : cols[b1]) marque[x] = 0;
            if (reste.empty()) return {b1, absent};
            budget -= std::min<std::uint64_t>(budget, cols[b1].size() + r.size());
            for (std::uint32_t b2 : p.lignes[reste[0]]) {
                if (dans[b2] || b2 == b1 || p.couts[b1] + p.couts[b2] >= plafond) continue;
                if (std::all_of(reste.begin(), reste.end(), [&](std::uint32_t x) {
                        return std::binary_search(cols[b2].begin(), cols[b2].end(), x);
                    }))
                    return {b1, b2};
            }
        }
        return {absent, absent};
    }

    void prendre(std::uint32_t c, int sens) {
        dans[c] = sens > 0 ? 1 : 0;
        for (std::uint32_t x : cols[c])
            fois[x] = static_cast<std::uint32_t>(static_cast<int>(fois[x]) + sens);
    }

    // The columns of the cover that share a row with a column covering a row of `a`.
    colonnes voisines(std::uint32_t a) {
        colonnes v;
        for (std::uint32_t x : cols[a])
            for (std::uint32_t b : p.lignes[x])
                for (std::uint32_t y : cols[b]) {
                    if (budget == 0) break;
                    budget -= std::min<std::uint64_t>(budget, p.lignes[y].size());
                    for (std::uint32_t c : p.lignes[y])
                        if (dans[c] && c != a && !marque[c]) {
                            marque[c] = 1;
                            v.push_back(c);
                        }
                }
        for (std::uint32_t c : v) marque[c] = 0;
        return v;
    }

    // One pass over the pairs of neighbouring columns of `couv`; true when one was replaced
    // and steps are left.
    bool passe(colonnes& couv) {
        bool mieux = false;
        for (std::size_t i = 0; i < couv.size() && budget > 0 && std::chrono::steady_clock::now() < limite;
             ++i) {
            const std::uint32_t a1 = couv[i];
            if (a1 == absent) continue;
            for (std::uint32_t a2 : voisines(a1)) {
                if (budget == 0) break;
                budget -= std::min<std::uint64_t>(budget, cols[a1].size() + cols[a2].size());
                const colonnes r = propres(a1, a2);
                if (r.empty()) continue;
                const auto [b1, b2] = remplacants(r, p.couts[a1] + p.couts[a2]);
                if (b1 == absent) continue;
                prendre(a1, -1);
                prendre(a2, -1);
                prendre(b1, 1);
                couv[i] = b1;
                *std::find(couv.begin(), couv.end(), a2) = b2;
                if (b2 != absent) prendre(b2, 1);
                mieux = true;
                break;
            }
        }
        couv.erase(std::remove(couv.begin(), couv.end(), absent), couv.end());
        return mieux && budget > 0;
    }
};

// The steps of the pair search, per entry of the problem: on a 10-input core a few passes.
constexpr std::uint64_t budget_par_entree = 200;

// `couv` (a cover) with every pair of neighbouring columns replaced by one column, or by a
// cheaper pair, that covers the rows only they cover, until none is (or `limite`). `cols`:
// the rows of each column.
void par_paires(const probleme_couverture& p, const std::vector<colonnes>& cols, colonnes& couv,
                instant limite) {
    std::uint64_t entrees = 0;
    for (const colonnes& l : p.lignes) entrees += l.size();
    echanges_paires e{p,
                      cols,
                      std::vector<std::uint32_t>(p.lignes.size(), 0),
                      std::vector<char>(p.couts.size(), 0),
                      std::vector<char>(std::max(p.lignes.size(), p.couts.size()), 0),
                      limite,
                      budget_par_entree * entrees};
    for (std::uint32_t c : couv) e.prendre(c, 1);
    while (e.passe(couv)) {
    }
}

}  // namespace

std::vector<std::uint32_t> ameliorer_couverture(const probleme_couverture& p,
                                                const std::vector<std::uint32_t>& depart, instant limite,
                                                std::uint64_t pas_max, std::uint64_t patience) {
    if (p.lignes.empty() || !couvre(p, depart)) return depart;
    const std::vector<colonnes> cols = lignes_par_colonne(p.lignes, p.couts.size());
    etat_local e(p, cols);
    for (std::uint32_t c : depart) e.ajouter(c);
    colonnes meilleure = depart;
    std::int64_t meilleur = cout_de(p, depart);
    std::vector<std::uint64_t> date(p.couts.size(), 0);
    std::mt19937 hasard(1);
    std::uint32_t ajoutee = absent;
    std::uint64_t dernier_progres = 0;
    // Patience: as many steps as it took to find the best cover so far, and at least ten per
    // row (a large problem takes long to find its first better covers), at least 10 000, and
    // a hundred per row up to 40 000 (on 10-input cores of 300 to 600 rows, 10 000 steps often
    // stopped one product above the least, which CBC then took twice as long to find and
    // prove; the steps more cost about 8 ms). The rows are counted up to four per column:
    // the cores of the full space less a few terms have 10 to 40 times more rows than
    // columns, most of them covered by many columns, and ten steps for each of their 9573
    // rows took 0.5 s of the 2.4 s of one such proof.
    const std::uint64_t lignes = std::min<std::uint64_t>(p.lignes.size(), 4 * p.couts.size());
    const std::uint64_t patience_min =
        std::max({std::uint64_t{10000}, 10 * lignes, std::min<std::uint64_t>(40000, 100 * lignes), patience});
    for (std::uint64_t pas = 1;
         pas <= pas_max && pas - dernier_progres <= std::max(patience_min, dernier_progres); ++pas) {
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
    moins_chers(p, cols, meilleure);
    par_paires(p, cols, meilleure, limite);
    moins_chers(p, cols, meilleure);
    std::sort(meilleure.begin(), meilleure.end());
    return meilleure;
}
