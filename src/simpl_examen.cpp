// What a pass puts aside: the examination of the nodes that formed (a cell goes aside when the
// cells its node formed do not hold it whole), the nodes listed in canonical order when they
// stop forming, and the cells of the last node, removed, that no remaining node holds whole.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

#include "simpl_passes.h"

namespace simpl {

// The nodes that formed in pass k, each examined by a job of its own, the largest first
// (they share only what the pass has computed, read only): what each puts aside, in
// sorties_.
void passes::examiner(const std::vector<bool>& forme, unsigned k) {
    std::vector<std::size_t> formants;
    std::size_t travail = 0;
    for (std::size_t i = 0; i < forme.size(); ++i) {
        if (!forme[i]) continue;
        formants.push_back(i);
        travail += nb_a_tester(noeuds_[i].compte);
    }
    sorties_.resize(forme.size());
    std::stable_sort(formants.begin(), formants.end(), [&](std::size_t a, std::size_t b) {
        return nb_a_tester(noeuds_[a].compte) > nb_a_tester(noeuds_[b].compte);
    });
    // Threads cost more to start than a small pass takes. In the first pass a node's check
    // is a search among its own terms: one thread does all. A node is one job: the pass
    // lasts at least its largest node's check.
    const std::size_t plus_grand = formants.empty() ? 0 : nb_a_tester(noeuds_[formants.front()].compte);
    eq_.en_parallele(formants.size(),
                     k == 1 ? 1
                            : fils_pour_travaux(travail, plus_grand, parametres.cellules_par_fil,
                                                parametres.fils_passes, parametres.fils_de_marge),
                     [&](std::size_t j) {
                         // The orders this job computes are those of its node's count.
                         struct compte_du_travail {
                             explicit compte_du_travail(unsigned c) { compte_ordonne = static_cast<int>(c); }
                             ~compte_du_travail() { compte_ordonne = -1; }
                         } garde(noeuds_[formants[j]].compte);
                         sorties_[formants[j]] = pas_utilises(formants[j], k);
                     });
}

std::size_t passes::nb_de(const par_morceau& cellules, unsigned compte) {
    std::size_t n = 0;
    for (const auto& morceau : cellules) n += morceau[compte].size();
    return n;
}

std::size_t passes::nb_a_tester(unsigned compte) const { return nb_de(a_tester_, compte); }

template <typename F>
void passes::pour_chaque_a_tester(unsigned compte, F f) const {
    for (const auto& morceau : a_tester_) {
        for (const cube c : morceau[compte]) f(c);
    }
}

// Node i formed in pass k: its cells that merged with no cell of the next node and that the
// cells formed before them do not hold whole, in the order they are put aside.
std::vector<cube> passes::pas_utilises(std::size_t i, unsigned k) const {
    const noeud& nd = noeuds_[i];
    if (!nd.liste)
        return controle_douteux(niveau_forme{esp_, rangs_, courant_, forme_un_, classes_[nd.compte]}, k,
                                a_tester_, nd.compte);
    // The terms as given: a term without a partner forms nothing, and nothing formed
    // before it holds it (only cells of its own value could).
    assert(k == 1);
    std::vector<cube> seuls, sortie;
    pour_chaque_a_tester(nd.compte, [&](cube c) { seuls.push_back(c); });
    std::sort(seuls.begin(), seuls.end(), [](cube x, cube y) { return x.valeur < y.valeur; });
    for (const cube c : nd.cellules) {
        if (std::binary_search(seuls.begin(), seuls.end(), c,
                               [](cube x, cube y) { return x.valeur < y.valeur; }))
            sortie.push_back(c);
    }
    return sortie;
}

// The nodes `indices` as lists, in canonical order, for those that hold all the implicants
// of their size and count (which are those of avant_ during pass k when they stop forming):
// one walk of the sets for all of them.
void passes::lister(const std::vector<std::size_t>& indices, unsigned k) {
    std::vector<std::uint64_t> voulues(esp_.nb_mots(), 0);
    std::vector<std::vector<std::pair<std::uint32_t, cube>>> par_compte(classes_.size());
    std::vector<bool> voulu(classes_.size(), false);
    bool rien = true;
    for (const std::size_t i : indices) {
        const noeud& nd = noeuds_[i];
        if (nd.liste) continue;
        assert(nd.taille == k - 1);
        voulu[nd.compte] = true;
        rien = false;
        for (std::size_t w = 0; w < esp_.nb_mots(); ++w) voulues[w] |= classes_[nd.compte][w];
    }
    (void)k;
    if (rien) return;
    for (const std::uint16_t m : avant_.masques()) {
        esp_.parcourir(avant_.ensemble(m), m, voulues.data(), [&](unsigned v) {
            const cube c{static_cast<std::uint16_t>(v), m};
            par_compte[nb_bits(v)].emplace_back(rangs_.cle(c, esp_.pleins()), c);
        });
    }
    for (const std::size_t i : indices) {
        noeud& nd = noeuds_[i];
        if (nd.liste) continue;
        std::vector<std::pair<std::uint32_t, cube>>& c = par_compte[nd.compte];
        trier_par_place(c);
        nd.cellules.clear();
        nd.cellules.reserve(c.size());
        for (const auto& [cle, cc] : c) nd.cellules.push_back(cc);
        nd.liste = true;
    }
}

// The cells of `dernier`, the last node once removed, that no single remaining node holds
// whole, to be put aside. A cell that merged with a cell of the node before is held by that
// node's new list.
std::vector<cube> passes::sortants(const noeud& dernier, unsigned k, bool fusionnable) {
    unions_.assign(noeuds_.size(), ensemble_termes(0));
    unions_faites_.assign(noeuds_.size(), false);
    const bool en_second = fusionnable && dernier.taille == k - 1;
    std::vector<cube> sortie;
    if (dernier.liste) {
        for (const cube x : dernier.cellules) {
            if (!utile(x) || (en_second && fusionne_en_second(x))) continue;
            if (non_utilise(x)) sortie.push_back(x);
        }
        return sortie;
    }
    // All the implicants of its size and count (those that may be kept): only those put aside
    // need their order. The cells merging in second are found by jobs over the masks; the few
    // others are then looked for in the nodes.
    assert(dernier.taille == k - 1);
    const std::uint64_t* p = classes_[dernier.compte].data();
    const std::vector<std::uint16_t>& masques = avant_.masques();
    const morceaux decoupe = par_mots(masques.size(), [&](std::size_t j) { return esp_.taille(masques[j]); });
    const std::vector<std::size_t>& bornes = decoupe.bornes;
    const std::size_t fils = decoupe.fils;
    std::vector<std::vector<cube>> restes;
    if (dernier_trouve_) {
        // Gathered by the search of the cells without partner, piece by piece.
        restes.swap(du_dernier_);
    } else {
        restes.resize(bornes.size() - 1);
        eq_.en_parallele(restes.size(), fils, [&](std::size_t x) {
            for (std::size_t j = bornes[x]; j < bornes[x + 1]; ++j) {
                const std::uint16_t m = masques[j];
                const std::uint64_t* e = utiles(avant_, utiles_avant_, m);
                if (e == nullptr) continue;
                esp_.parcourir(e, m, p, [&](unsigned v) {
                    const cube c{static_cast<std::uint16_t>(v), m};
                    if (!en_second || !fusionne_en_second(c)) restes[x].push_back(c);
                });
            }
        });
    }
    std::vector<std::pair<std::uint32_t, cube>> mis;
    for (const std::vector<cube>& r : restes) {
        for (const cube c : r) {
            if (non_utilise(c)) mis.emplace_back(rangs_.cle(c, esp_.pleins()), c);
        }
    }
    trier_par_place(mis);
    for (const auto& [cle, c] : mis) sortie.push_back(c);
    return sortie;
}

// Whether x merged, as the second cell of a pair, with a cell of the node before it.
bool passes::fusionne_en_second(cube x) const {
    for (unsigned uns = x.valeur; uns != 0; uns &= uns - 1) {
        if (avant_.existe(x.valeur & ~(uns & (0u - uns)), x.masque)) return true;
    }
    return false;
}

// Whether no single remaining node holds every term of x. Only the nodes whose counts and
// sizes can hold x are looked at; each one's union of terms is made once per pass.
bool passes::non_utilise(cube x) {
    const auto bas = nb_bits(x.valeur);
    const auto haut = nb_bits(unsigned{x.valeur} | x.masque);
    for (std::size_t q = 0; q < noeuds_.size(); ++q) {
        const noeud& nd = noeuds_[q];
        if (nd.compte > bas || nd.compte + nd.taille < haut) continue;
        if (!unions_faites_[q]) {
            unions_[q] = union_de(nd);
            unions_faites_[q] = true;
        }
        if (unions_[q].contient(x)) return false;
    }
    return true;
}

// Every term held by a cell of the node.
ensemble_termes passes::union_de(const noeud& nd) const {
    ensemble_termes u(esp_.largeur());
    if (nd.liste) {
        for (const cube c : nd.cellules) u.ajouter(c);
        return u;
    }
    // A node still forming, after the pass: the implicants of courant_ of its count, each
    // mask's spread over its terms; the masks shared out among jobs, their unions joined.
    const std::uint64_t* p = classes_[nd.compte].data();
    const std::vector<std::uint16_t>& masques = courant_.masques();
    // Each mask's terms spread over the whole space.
    const morceaux decoupe = par_mots(masques.size(), [&](std::size_t) { return esp_.nb_mots(); });
    const std::vector<std::size_t>& bornes = decoupe.bornes;
    const std::size_t fils = decoupe.fils;
    std::vector<ensemble_termes> parts(bornes.size() - 1, ensemble_termes(esp_.largeur()));
    eq_.en_parallele(parts.size(), fils, [&](std::size_t x) {
        for (std::size_t j = bornes[x]; j < bornes[x + 1]; ++j) {
            const unsigned m = masques[j];
            esp_.deplier_termes(courant_.ensemble(m), m, p, parts[x].mots().data());
        }
    });
    for (const ensemble_termes& part : parts) {
        for (std::size_t w = 0; w < esp_.nb_mots(); ++w) u.mots()[w] |= part.mots()[w];
    }
    return u;
}

}  // namespace simpl
