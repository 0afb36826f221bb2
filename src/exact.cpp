#include "exact.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <utility>

#include "ameliorer.h"

namespace {

using colonnes = std::vector<std::uint32_t>;

// A sub-problem in its own numbering: each local column's column of the whole problem and
// its cost, each row's local columns in increasing order.
struct noeud {
    colonnes globale;
    std::vector<std::int64_t> cout;
    std::vector<colonnes> lignes;
};

std::uint32_t u32(std::size_t x) { return static_cast<std::uint32_t>(x); }

// The rows of each column, in increasing order.
std::vector<colonnes> par_colonne(const noeud& x) { return lignes_par_colonne(x.lignes, x.globale.size()); }

// The sub-problem of the live rows and columns, numbered anew.
noeud compacter(const noeud& x, const std::vector<char>& ligne_morte, const std::vector<char>& col_morte) {
    noeud res;
    std::vector<std::uint32_t> nouveau(x.globale.size(), 0);
    for (std::size_t c = 0; c < x.globale.size(); ++c) {
        if (col_morte[c]) continue;
        nouveau[c] = u32(res.globale.size());
        res.globale.push_back(x.globale[c]);
        res.cout.push_back(x.cout[c]);
    }
    for (std::size_t r = 0; r < x.lignes.size(); ++r) {
        if (ligne_morte[r]) continue;
        colonnes l;
        for (std::uint32_t c : x.lignes[r])
            if (!col_morte[c]) l.push_back(nouveau[c]);
        res.lignes.push_back(std::move(l));
    }
    return res;
}

// Takes every column that alone covers a row. False when a row has no column.
bool essentielles(noeud& x, colonnes& pris, std::int64_t& total, bool& change) {
    std::vector<char> prise(x.globale.size(), 0);
    bool une = false;
    for (const colonnes& l : x.lignes) {
        if (l.empty()) return false;
        if (l.size() == 1 && !prise[l[0]]) {
            prise[l[0]] = 1;
            une = true;
        }
    }
    if (!une) return true;
    std::vector<char> ligne_morte(x.lignes.size(), 0);
    for (std::size_t r = 0; r < x.lignes.size(); ++r)
        for (std::uint32_t c : x.lignes[r]) ligne_morte[r] |= prise[c];
    for (std::size_t c = 0; c < prise.size(); ++c)
        if (prise[c]) {
            pris.push_back(x.globale[c]);
            total += x.cout[c];
        }
    x = compacter(x, ligne_morte, prise);
    change = true;
    return true;
}

// Removes every row that holds all the columns of another (covering the other covers it);
// of equal rows the first stays.
void lignes_dominees(noeud& x, const std::vector<colonnes>& cols, bool& change) {
    std::vector<char> morte(x.lignes.size(), 0);
    bool une = false;
    for (std::size_t r1 = 0; r1 < x.lignes.size(); ++r1) {
        if (morte[r1]) continue;
        const colonnes& l1 = x.lignes[r1];
        const std::uint32_t pivot = *std::min_element(
            l1.begin(), l1.end(),
            [&](std::uint32_t a, std::uint32_t b) { return cols[a].size() < cols[b].size(); });
        for (std::uint32_t r2 : cols[pivot]) {
            if (r2 == r1 || morte[r2]) continue;
            const colonnes& l2 = x.lignes[r2];
            if (l2.size() < l1.size() || (l2.size() == l1.size() && r2 < r1)) continue;
            if (std::includes(l2.begin(), l2.end(), l1.begin(), l1.end())) {
                morte[r2] = 1;
                une = true;
            }
        }
    }
    if (!une) return;
    x = compacter(x, morte, std::vector<char>(x.globale.size(), 0));
    change = true;
}

// Removes every column whose rows another column of no greater cost covers too, and the
// columns that cover nothing; of equal columns of equal cost the first stays.
void colonnes_dominees(noeud& x, const std::vector<colonnes>& cols, bool& change) {
    std::vector<char> morte(x.globale.size(), 0);
    bool une = false;
    for (std::size_t c1 = 0; c1 < cols.size(); ++c1) {
        const colonnes& r1 = cols[c1];
        if (r1.empty()) {
            morte[c1] = 1;
            une = true;
            continue;
        }
        const std::uint32_t pivot = *std::min_element(
            r1.begin(), r1.end(),
            [&](std::uint32_t a, std::uint32_t b) { return x.lignes[a].size() < x.lignes[b].size(); });
        for (std::uint32_t c2 : x.lignes[pivot]) {
            if (c2 == c1 || morte[c2] || x.cout[c2] > x.cout[c1]) continue;
            const colonnes& r2 = cols[c2];
            if (r2.size() < r1.size()) continue;
            const bool egales = r2.size() == r1.size() && x.cout[c2] == x.cout[c1];
            if (egales && c2 > c1) continue;
            if (std::includes(r2.begin(), r2.end(), r1.begin(), r1.end())) {
                morte[c1] = 1;
                une = true;
                break;
            }
        }
    }
    if (!une) return;
    x = compacter(x, std::vector<char>(x.lignes.size(), 0), morte);
    change = true;
}

// The reductions until none applies: essential columns (taken into `pris`, their cost added to
// `total`), dominated rows, dominated columns. What is left is the cyclic core. False when a
// row cannot be covered.
bool reduire(noeud& x, colonnes& pris, std::int64_t& total) {
    for (;;) {
        bool change = false;
        if (!essentielles(x, pris, total, change)) return false;
        if (change) continue;
        lignes_dominees(x, par_colonne(x), change);
        if (change) continue;
        colonnes_dominees(x, par_colonne(x), change);
        if (!change) return true;
    }
}

// A lower bound on the cost of covering `x`: rows no two of which share a column, chosen
// shortest first, each needing a column of its own, at least its cheapest.
std::int64_t borne_independantes(const noeud& x, const std::vector<colonnes>& cols) {
    std::vector<std::uint32_t> ordre(x.lignes.size());
    std::iota(ordre.begin(), ordre.end(), 0u);
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::uint32_t a, std::uint32_t b) {
        return x.lignes[a].size() < x.lignes[b].size();
    });
    std::vector<char> bloquee(x.lignes.size(), 0);
    std::int64_t somme = 0;
    for (std::uint32_t r : ordre) {
        if (bloquee[r]) continue;
        std::int64_t moins = std::numeric_limits<std::int64_t>::max();
        for (std::uint32_t c : x.lignes[r]) {
            moins = std::min(moins, x.cout[c]);
            for (std::uint32_t r2 : cols[c]) bloquee[r2] = 1;
        }
        somme += moins;
    }
    return somme;
}

// `pris` (columns of `x` covering it) without the columns that the others make useless, last
// taken first tried; in the whole problem's numbering.
colonnes sans_inutiles(const noeud& x, const std::vector<colonnes>& cols, const colonnes& pris) {
    std::vector<std::uint32_t> fois(x.lignes.size(), 0);
    for (std::uint32_t c : pris)
        for (std::uint32_t r : cols[c]) ++fois[r];
    colonnes garde;
    for (std::size_t k = pris.size(); k-- > 0;) {
        const std::uint32_t c = pris[k];
        const bool utile =
            std::any_of(cols[c].begin(), cols[c].end(), [&](std::uint32_t r) { return fois[r] == 1; });
        if (utile)
            garde.push_back(x.globale[c]);
        else
            for (std::uint32_t r : cols[c]) --fois[r];
    }
    return garde;
}

// Greedy covers of `x`: `par_ligne` false, the column of cheapest cost per newly covered row
// each time; true, for each row in order of fewest columns still uncovered, its column of
// cheapest cost per newly covered row (the rows hardest to cover decide first).
colonnes glouton(const noeud& x, bool par_ligne) {
    const std::vector<colonnes> cols = par_colonne(x);
    std::vector<char> couverte(x.lignes.size(), 0);
    std::vector<std::uint32_t> reste(cols.size());
    for (std::size_t c = 0; c < cols.size(); ++c) reste[c] = u32(cols[c].size());
    std::vector<std::uint32_t> ordre(x.lignes.size());
    std::iota(ordre.begin(), ordre.end(), 0u);
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::uint32_t a, std::uint32_t b) {
        return x.lignes[a].size() < x.lignes[b].size();
    });
    std::size_t a_couvrir = x.lignes.size(), suivante = 0;
    colonnes pris;
    const auto prix = [&](std::uint32_t c) { return static_cast<double>(x.cout[c]) / reste[c]; };
    while (a_couvrir > 0) {
        std::uint32_t meilleure = 0;
        double meilleur_prix = std::numeric_limits<double>::max();
        if (par_ligne) {
            while (couverte[ordre[suivante]]) ++suivante;
            for (std::uint32_t c : x.lignes[ordre[suivante]])
                if (prix(c) < meilleur_prix) {
                    meilleur_prix = prix(c);
                    meilleure = c;
                }
        } else {
            for (std::size_t c = 0; c < cols.size(); ++c)
                if (reste[c] != 0 && prix(u32(c)) < meilleur_prix) {
                    meilleur_prix = prix(u32(c));
                    meilleure = u32(c);
                }
        }
        pris.push_back(meilleure);
        for (std::uint32_t r : cols[meilleure]) {
            if (couverte[r]) continue;
            couverte[r] = 1;
            --a_couvrir;
            for (std::uint32_t c : x.lignes[r]) --reste[c];
        }
    }
    return sans_inutiles(x, cols, pris);
}

// The columns `g` of the whole problem (of `total_colonnes`), all in the core `x`, in the
// core's numbering.
colonnes en_local(const noeud& x, const colonnes& g, std::size_t total_colonnes) {
    std::vector<std::uint32_t> local(total_colonnes, 0);
    for (std::size_t c = 0; c < x.globale.size(); ++c) local[x.globale[c]] = u32(c);
    colonnes l;
    for (std::uint32_t c : g) l.push_back(local[c]);
    return l;
}

// `g` (columns of the whole problem, of `total_colonnes`, covering the core `x`) improved by
// the local search on the core, for at most half the time left: the search after it keeps
// the other half.
colonnes ameliorer_coeur(const noeud& x, const colonnes& g, std::size_t total_colonnes, instant limite) {
    constexpr std::uint64_t pas_max = 1000000;
    const instant maintenant = std::chrono::steady_clock::now();
    if (x.lignes.empty() || limite <= maintenant) return g;
    const colonnes l =
        ameliorer_couverture(probleme_couverture{x.lignes, x.cout}, en_local(x, g, total_colonnes),
                             maintenant + (limite - maintenant) / 2, pas_max);
    colonnes res;
    for (std::uint32_t c : l) res.push_back(x.globale[c]);
    return res;
}

// The branch and bound: the best cover so far, the time limit, and whether it was reached.
class recherche {
public:
    recherche(instant limite, std::int64_t meilleur, colonnes meilleure)
        : limite_(limite), meilleur_(meilleur), meilleure_(std::move(meilleure)) {}

    // Explores the covers of `x` that add to `pris` (of cost `total`).
    void explorer(noeud x, std::int64_t total, colonnes& pris) {
        ++noeuds_;
        if ((noeuds_ & 63u) == 0 && std::chrono::steady_clock::now() >= limite_) arret_ = true;
        if (arret_) return;
        const std::size_t marque = pris.size();
        if (reduire(x, pris, total)) descendre(x, total, pris);
        pris.resize(marque);
    }

    bool arret() const { return arret_; }
    std::int64_t meilleur() const { return meilleur_; }
    const colonnes& meilleure() const { return meilleure_; }
    std::uint64_t noeuds() const { return noeuds_; }

private:
    // `x` reduced: a cover when no row is left, else a branch on its row of fewest columns,
    // each of them taken in turn, those tried before left out.
    void descendre(const noeud& x, std::int64_t total, colonnes& pris) {
        if (x.lignes.empty()) {
            if (total < meilleur_) {
                meilleur_ = total;
                meilleure_ = pris;
            }
            return;
        }
        const std::vector<colonnes> cols = par_colonne(x);
        if (total + borne_independantes(x, cols) >= meilleur_) return;
        std::size_t r = 0;
        for (std::size_t k = 1; k < x.lignes.size(); ++k)
            if (x.lignes[k].size() < x.lignes[r].size()) r = k;
        colonnes ordre = x.lignes[r];
        std::stable_sort(ordre.begin(), ordre.end(), [&](std::uint32_t a, std::uint32_t b) {
            return cols[a].size() * static_cast<std::size_t>(x.cout[b]) >
                   cols[b].size() * static_cast<std::size_t>(x.cout[a]);
        });
        std::vector<char> col_morte(x.globale.size(), 0);
        for (std::uint32_t c : ordre) {
            std::vector<char> ligne_morte(x.lignes.size(), 0);
            for (std::uint32_t l : cols[c]) ligne_morte[l] = 1;
            col_morte[c] = 1;
            pris.push_back(x.globale[c]);
            explorer(compacter(x, ligne_morte, col_morte), total + x.cout[c], pris);
            pris.pop_back();
            if (arret_) return;
        }
    }

    instant limite_;
    std::int64_t meilleur_;
    colonnes meilleure_;
    std::uint64_t noeuds_ = 0;
    bool arret_ = false;
};

}  // namespace

methode_couverture methode_par_defaut() {
    return avec_cbc() ? methode_couverture::cbc : methode_couverture::branchement;
}

std::vector<std::vector<std::uint32_t>> lignes_par_colonne(
    const std::vector<std::vector<std::uint32_t>>& lignes, std::size_t nb_colonnes) {
    std::vector<colonnes> res(nb_colonnes);
    for (std::size_t r = 0; r < lignes.size(); ++r)
        for (std::uint32_t c : lignes[r]) res[c].push_back(u32(r));
    return res;
}

std::int64_t cout_de(const probleme_couverture& p, const std::vector<std::uint32_t>& colonnes_) {
    std::int64_t total = 0;
    for (std::uint32_t c : colonnes_) total += p.couts[c];
    return total;
}

bool couvre(const probleme_couverture& p, const std::vector<std::uint32_t>& colonnes_) {
    std::vector<char> prise(p.couts.size(), 0);
    for (std::uint32_t c : colonnes_)
        if (c < prise.size()) prise[c] = 1;
    return std::all_of(p.lignes.begin(), p.lignes.end(), [&](const colonnes& l) {
        return std::any_of(l.begin(), l.end(), [&](std::uint32_t c) { return prise[c] != 0; });
    });
}

solution_couverture resoudre_couverture(const probleme_couverture& p,
                                        const std::vector<std::uint32_t>& depart, instant limite,
                                        methode_couverture m, int fils) {
    solution_couverture res;
    noeud racine;
    racine.globale.resize(p.couts.size());
    std::iota(racine.globale.begin(), racine.globale.end(), 0u);
    racine.cout = p.couts;
    racine.lignes = p.lignes;
    colonnes forcees;
    std::int64_t total = 0;
    if (!reduire(racine, forcees, total)) {
        res.possible = false;
        return res;
    }
    // The first upper bound: the greedy cover of the core, or the given cover if cheaper.
    colonnes meilleure = forcees;
    colonnes g = glouton(racine, false);
    if (const colonnes g2 = glouton(racine, true); cout_de(p, g2) < cout_de(p, g)) g = g2;
    g = ameliorer_coeur(racine, g, p.couts.size(), limite);
    meilleure.insert(meilleure.end(), g.begin(), g.end());
    std::int64_t meilleur = cout_de(p, meilleure);
    if (!depart.empty() && couvre(p, depart) && cout_de(p, depart) < meilleur) {
        meilleure = depart;
        meilleur = cout_de(p, depart);
    }
    const std::int64_t borne_racine = total + borne_independantes(racine, par_colonne(racine));
    res.borne = std::min(borne_racine, meilleur);
    if (m == methode_couverture::cbc && !racine.lignes.empty() && avec_cbc()) {
        probleme_couverture coeur{racine.lignes, racine.cout, p.unite};
        const solution_couverture s = resoudre_cbc(coeur, en_local(racine, g, p.couts.size()), limite, fils);
        colonnes trouvee = forcees;
        for (std::uint32_t c : s.colonnes) trouvee.push_back(racine.globale[c]);
        if (cout_de(p, trouvee) <= meilleur) {
            meilleure = trouvee;
            meilleur = cout_de(p, trouvee);
        }
        res.borne = std::min(meilleur, std::max(borne_racine, total + s.borne));
        res.noeuds = s.noeuds;
    } else if (m != methode_couverture::glouton) {
        recherche rch(limite, meilleur, meilleure);
        colonnes pris = forcees;
        if (!racine.lignes.empty()) rch.explorer(racine, total, pris);
        meilleur = rch.meilleur();
        meilleure = rch.meilleure();
        res.noeuds = rch.noeuds();
        if (!rch.arret()) res.borne = meilleur;
    } else if (racine.lignes.empty()) {
        res.borne = meilleur;
    }
    std::sort(meilleure.begin(), meilleure.end());
    meilleure.erase(std::unique(meilleure.begin(), meilleure.end()), meilleure.end());
    res.colonnes = std::move(meilleure);
    res.cout = meilleur;
    res.prouve = res.borne >= res.cout;
    return res;
}
