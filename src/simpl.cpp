#include "simpl.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "fonct.h"
#include "simpl_passes.h"
#include "trace.h"

// The grouping of the terms, the passes loop and one pass; forming a level and the search of
// the cells without partner are in simpl_former.cpp, the examination of the nodes and the
// removal of the last node in simpl_examen.cpp.
namespace simpl {

// Grouping: the groups of terms by number of 1 bits, with the rank of each term's first
// occurrence. Terms outside 0 .. 2^14 - 1 are left out: the passes handle at most 14 variables.
// A term's third and later occurrences are dropped: a repeated term only adds copies of its
// single-term cell, which raise counts of the covering table that its second occurrence has
// made 2 already, and the selection reads a count only as 0, 1 or more.
depart initial(int n, const liste_mint& reunion) {
    std::vector<std::vector<cube>> seaux(static_cast<std::size_t>(std::clamp(n, -1, largeur_max) + 1));
    unsigned tous = 0;
    std::vector<std::uint8_t> occurrences(std::size_t{1} << largeur_max, 0);
    depart d;
    d.rang.assign(std::size_t{1} << largeur_max, 0);
    std::uint16_t distincts = 0;
    for (const mint& t : reunion) {
        if (t.numero < 0 || t.numero >= (1 << largeur_max)) continue;
        const auto terme = static_cast<std::uint16_t>(t.numero);
        const auto bits = nb_bits(terme);
        if (static_cast<int>(bits) > n || occurrences[terme] == 2) continue;
        if (occurrences[terme]++ == 0) d.rang[terme] = distincts++;
        seaux[bits].push_back(cube{terme, 0});
        tous |= terme;
    }
    for (std::size_t bits = 0; bits < seaux.size(); ++bits) {
        if (!seaux[bits].empty())
            d.noeuds.push_back(noeud{static_cast<unsigned>(bits), 0, true, std::move(seaux[bits])});
    }
    d.largeur = static_cast<int>(std::bit_width(tous));
    d.espace_entier = d.largeur > 0 && distincts == 1u << d.largeur;
    return d;
}

passes::passes(depart d, equipe& eq, trace_minimisation* trace, const ensemble_termes* a_couvrir)
    : eq_(eq),
      trace_(trace),
      a_couvrir_(a_couvrir),
      esp_(d.largeur),
      termes_(esp_.nb_mots(), 0),
      rangs_(std::move(d.rang), termes_.data(), esp_.pleins()),
      noeuds_(std::move(d.noeuds)),
      avant_(esp_),
      courant_(esp_),
      utiles_avant_(esp_),
      utiles_courant_(esp_),
      forme_un_(esp_.nb_mots()),
      tous_(esp_.nb_mots(), ~std::uint64_t{0}),
      classes_(static_cast<std::size_t>(d.largeur + 1), std::vector<std::uint64_t>(esp_.nb_mots(), 0)) {
    for (const noeud& nd : noeuds_) {
        for (const cube c : nd.cellules) espace::mettre(termes_.data(), c.valeur);
    }
    for (unsigned v = 0; v <= esp_.pleins(); ++v) espace::mettre(classes_[nb_bits(v)].data(), v);
    avant_.calculer(0, [&](std::uint64_t* out) {
        std::copy(termes_.begin(), termes_.end(), out);
        return true;
    });
    if (a_couvrir_ != nullptr) {
        utiles_avant_.calculer(0, [&](std::uint64_t* out) {
            std::uint64_t tout = 0;
            for (std::size_t w = 0; w < esp_.nb_mots(); ++w)
                tout |= out[w] = termes_[w] & a_couvrir_->mots()[w];
            return tout != 0;
        });
    }
    // Room for the candidates of most functions at once: only what they fill is ever
    // touched, where growing would copy them into fresh memory again and again.
    autre_.reserve(std::size_t{16} << esp_.largeur());
}

// The passes loop: pass after pass until one forms nothing.
std::vector<cube> passes::executer() {
    bool chgt = true;
    for (unsigned k = 1; chgt; ++k) {
        chgt = passe(k);
        std::swap(avant_, courant_);
        std::swap(utiles_avant_, utiles_courant_);
        nb_passes_ = k;
    }
    assert(noeuds_.front().liste);
    std::vector<cube> liste;
    liste.reserve(noeuds_.front().cellules.size() + autre_.size());
    garder_utiles(noeuds_.front().cellules, liste);
    liste.insert(liste.end(), autre_.begin(), autre_.end());
    assert(std::all_of(liste.begin(), liste.end(), [&](cube c) { return implicant(c) && utile(c); }));
    // Only the orders are read from now on: the working sets go before the cover is chosen.
    avant_.liberer();
    courant_.liberer();
    utiles_avant_.liberer();
    utiles_courant_.liberer();
    noeuds_ = {};
    a_tester_ = {};
    trouves_libres_ = {};
    sorties_ = {};
    autre_ = {};
    unions_ = {};
    return liste;
}

bool passes::implicant(cube c) const {
    if ((c.valeur & c.masque) != 0 || (unsigned{c.valeur} | c.masque) > esp_.pleins()) return false;
    for (unsigned s = c.masque;; s = (s - 1) & c.masque) {
        if (!rangs_.terme(unsigned{c.valeur} | s)) return false;
        if (s == 0) return true;
    }
}

// Pass k: the nodes still forming make the implicants with k absent variables from those
// with k - 1 (in avant_, into courant_); each node puts aside what the new list does not
// hold; the last node goes. Returns whether anything was formed.
bool passes::passe(unsigned k) {
    verifier_noeuds(k);
    const std::size_t dernier = noeuds_.size() - 1;
    const std::size_t mis_avant = autre_.size();
    if (trace_ != nullptr) tracer_noeuds(k);
    courant_.vider();
    utiles_courant_.vider();
    if (dernier >= 1) former(k);
    const std::vector<bool> forme = noeuds_formant(k);
    const bool chgt = std::find(forme.begin(), forme.end(), true) != forme.end();
    const bool fusionnable = dernier >= 1 && noeuds_[dernier].compte == noeuds_[dernier - 1].compte + 1 &&
                             noeuds_[dernier].taille == noeuds_[dernier - 1].taille;
    dernier_trouve_ = false;
    if (chgt) sans_partenaire(forme, noeuds_[dernier], k, fusionnable);
    std::vector<std::size_t> arretes;
    for (std::size_t i = 0; i < dernier; ++i) {
        if (!forme[i]) arretes.push_back(i);
    }
    if (!chgt) arretes.push_back(0);  // the first node gives the head of the candidates
    // The last node leaves; those of its cells that no remaining node holds are put aside
    // (`fin`), once the nodes that stop are listed and the forming ones hold their new lists.
    noeud retire;
    if (dernier >= 1) {
        retire = std::move(noeuds_.back());
        noeuds_.pop_back();
    }
    // In the first pass the nodes forming hold the terms as given, which their examination
    // reads: they take their new lists after it.
    if (chgt) examiner(forme, k);
    mettre_a_jour(forme, k);
    lister(arretes, k);
    std::vector<cube> fin;
    if (dernier >= 1) fin = sortants(retire, k, fusionnable);
    mettre_de_cote(forme, dernier, fin, mis_avant);
    return chgt;
}

// Nodes in increasing order of count; none holds cells larger than pass k merges.
void passes::verifier_noeuds(unsigned k) const {
    assert(!noeuds_.empty());
    assert(std::adjacent_find(noeuds_.begin(), noeuds_.end(), [](const noeud& x, const noeud& y) {
               return x.compte >= y.compte;
           }) == noeuds_.end());
    assert(std::all_of(noeuds_.begin(), noeuds_.end(), [&](const noeud& nd) { return nd.taille + 1 <= k; }));
    (void)k;
}

// By node, whether it forms in pass k (the last node never does), forme_un_ holding the values
// formed.
std::vector<bool> passes::noeuds_formant(unsigned k) const {
    const std::size_t dernier = noeuds_.size() - 1;
    std::vector<bool> forme(noeuds_.size(), false);
    for (std::size_t i = 0; i < dernier; ++i) {
        const noeud& nd = noeuds_[i];
        forme[i] = forme_en(nd, k, forme_un_);
        assert(!forme[i] || (noeuds_[i + 1].compte == nd.compte + 1 && noeuds_[i + 1].taille == k - 1));
    }
    return forme;
}

// What the pass puts aside, in order: node by node, what a forming node's examination put
// aside or a stopped node's whole list; then `fin`, from the last node. The trace records it.
// A stopped node keeps its whole list (the nodes' unions read it): only what it puts aside is
// sorted out. The others hold only cells to keep.
void passes::mettre_de_cote(const std::vector<bool>& forme, std::size_t dernier, const std::vector<cube>& fin,
                            std::size_t mis_avant) {
    for (std::size_t i = 0; i < dernier; ++i) {
        if (forme[i]) {
            autre_.insert(autre_.end(), sorties_[i].begin(), sorties_[i].end());
        } else {
            garder_utiles(noeuds_[i].cellules, autre_);
        }
    }
    autre_.insert(autre_.end(), fin.begin(), fin.end());
    if (trace_ != nullptr)
        trace_->passes.back().mis_de_cote.assign(autre_.begin() + static_cast<std::ptrdiff_t>(mis_avant),
                                                 autre_.end());
}

// The cells of `c` to keep, in order, after those of `dans`.
void passes::garder_utiles(const std::vector<cube>& c, std::vector<cube>& dans) const {
    if (a_couvrir_ == nullptr) {
        dans.insert(dans.end(), c.begin(), c.end());
        return;
    }
    std::copy_if(c.begin(), c.end(), std::back_inserter(dans), [&](cube x) { return utile(x); });
}

// The trace's record of the nodes as pass k starts: a node still forming holds every
// implicant of avant_ of its count, listed in canonical order as `lister` lists them.
void passes::tracer_noeuds(unsigned k) const {
    passe_trace& p = trace_->passes.emplace_back();
    for (const noeud& nd : noeuds_) {
        noeud_trace& t = p.noeuds.emplace_back();
        t.compte = nd.compte;
        if (nd.liste) {
            t.cellules = nd.cellules;
        } else {
            assert(nd.taille == k - 1);
            std::vector<std::pair<std::uint32_t, cube>> c;
            for (const std::uint16_t m : avant_.masques()) {
                esp_.parcourir(avant_.ensemble(m), m, classes_[nd.compte].data(), [&](unsigned v) {
                    const cube x{static_cast<std::uint16_t>(v), m};
                    c.emplace_back(rangs_.cle(x, esp_.pleins()), x);
                });
            }
            trier_par_place(c);
            for (const auto& [cle, x] : c) t.cellules.push_back(x);
        }
        for (const cube x : t.cellules) rangs_.termes(x.valeur, x.masque, t.termes.emplace_back());
    }
    (void)k;
    marquer_fusions(p);
}

// The nodes that formed in pass k now hold their new lists: every implicant of their size
// and count, in the sets.
void passes::mettre_a_jour(const std::vector<bool>& forme, unsigned k) {
    for (std::size_t i = 0; i < forme.size(); ++i) {
        if (!forme[i]) continue;
        noeud& nd = noeuds_[i];
        nd.liste = false;
        nd.cellules.clear();
        nd.taille = k;
    }
}

}  // namespace simpl

namespace {

using simpl::depart;
using simpl::passes;

// The terms of `reunion` that `incomp` leaves to cover, and how many distinct terms `reunion`
// has (those the passes read).
struct termes_a_couvrir {
    ensemble_termes termes{largeur_max};
    std::size_t nombre = 0, distincts = 0;
};
termes_a_couvrir a_couvrir_de(const liste_mint& reunion, const liste_mint& incomp) {
    termes_a_couvrir a;
    ensemble_termes vus(largeur_max);
    const auto dedans = [](const mint& t) { return t.numero >= 0 && t.numero < (1 << largeur_max); };
    for (const mint& t : reunion) {
        if (dedans(t)) vus.mettre(static_cast<unsigned>(t.numero));
    }
    a.termes = vus;
    for (const mint& t : incomp) {
        if (dedans(t)) a.termes.enlever(static_cast<unsigned>(t.numero));
    }
    a.distincts = vus.taille();
    a.nombre = a.termes.taille();
    return a;
}

// The whole space: the passes form every implicant and keep the whole space alone (every cell
// merges, copies included, in its own node or as a partner). With `a_couvrir`, the candidates
// holding none of its terms are left out.
template <typename F>
auto avec_candidats(int n, const liste_mint& reunion, equipe& eq, F f, trace_minimisation* trace = nullptr,
                    statistiques_moteur* stats = nullptr, const ensemble_termes* a_couvrir = nullptr) {
    depart d = simpl::initial(n, reunion);
    const int largeur = d.largeur;
    // No term, or the whole space with none to cover when those only are kept.
    if (d.noeuds.empty() || (d.espace_entier && a_couvrir != nullptr && a_couvrir->taille() == 0)) {
        std::vector<std::uint64_t> rien(1, 0);
        return f(std::vector<cube>{}, largeur, rangs(std::move(d.rang), rien.data(), 0));
    }
    // A trace shows the passes, which the whole space too runs through.
    if (d.espace_entier && trace == nullptr) {
        std::vector<std::uint64_t> tous(espace(largeur).nb_mots(), ~std::uint64_t{0});
        return f(std::vector<cube>{cube{0, static_cast<std::uint16_t>((1u << largeur) - 1)}}, largeur,
                 rangs(std::move(d.rang), tous.data(), (1u << largeur) - 1));
    }
    passes p(std::move(d), eq, trace, a_couvrir);
    const std::vector<cube> cands = p.executer();
    if (stats != nullptr) stats->passes = p.nb_passes();
    return f(cands, largeur, p.ordres());
}

// The minimisation, recorded in `trace` and counted in `stats` when they are given. The
// candidates holding no term to cover are left out when the terms to cover are few (but not
// with a trace, which shows every candidate).
liste_cell minimiser(int n, const liste_mint& reunion, const liste_mint& incomp, trace_minimisation* trace,
                     statistiques_moteur* stats, equipe& eq) {
    const termes_a_couvrir a = a_couvrir_de(reunion, incomp);
    const bool omettre = trace == nullptr && a.nombre * parametres.termes_par_ligne <= a.distincts;
    if (stats != nullptr) stats->sans_ligne_omis = omettre;
    return avec_candidats(
        n, reunion, eq,
        [&](const std::vector<cube>& cands, int largeur, const rangs& r) {
            if (trace != nullptr) {
                for (const cube c : cands) {
                    cell& k = trace->candidats.emplace_back(
                        cell{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}});
                    r.termes(c.valeur, c.masque, k.no);
                }
            }
            const termes_parmi_candidat parmi = [&](std::size_t i, const ensemble_termes& e,
                                                    std::vector<std::uint16_t>& t) {
                r.termes_parmi(cands[i].valeur, cands[i].masque, e, t);
            };
            return choisir_couverture(
                cands, largeur, incomp,
                [&](std::size_t i, liste_mint& no) { r.termes(cands[i].valeur, cands[i].masque, no); },
                index_max_par_defaut, &parmi, trace, eq, stats);
        },
        trace, stats, omettre ? &a.termes : nullptr);
}

}  // namespace

namespace {

liste_cell cellules(const std::vector<cube>& cands, const rangs& r) {
    liste_cell liste;
    liste.reserve(cands.size());
    for (const cube c : cands) {
        cell k{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}};
        r.termes(c.valeur, c.masque, k.no);
        liste.push_back(std::move(k));
    }
    return liste;
}

}  // namespace

liste_cell candidats(int n, const liste_mint& reunion, equipe& eq) {
    return avec_candidats(n, reunion, eq, [](const std::vector<cube>& cands, int, const rangs& r) {
        return cellules(cands, r);
    });
}

liste_cell candidats(int n, const liste_mint& reunion, const liste_mint& incomp, equipe& eq) {
    const termes_a_couvrir a = a_couvrir_de(reunion, incomp);
    return avec_candidats(
        n, reunion, eq,
        [](const std::vector<cube>& cands, int, const rangs& r) { return cellules(cands, r); }, nullptr,
        nullptr, &a.termes);
}

liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp, trace_minimisation* trace,
                     equipe& eq) {
    return minimiser(n, reunion, incomp, trace, nullptr, eq);
}

liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp, statistiques_moteur& stats,
                     equipe& eq) {
    stats = {};
    return minimiser(n, reunion, incomp, nullptr, &stats, eq);
}
