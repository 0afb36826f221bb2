#include "simpl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "douteux.h"
#include "fonct.h"
#include "niveaux.h"
#include "ordres.h"
#include "parametres.h"
#include "trace.h"
#include "travaux.h"

// The merging passes, computed on sets rather than cell by cell (niveaux.h), the cells listed
// only where an order is read (ordres.h, douteux.h). Why this gives the classical tabulation's
// candidates in its order, claim by claim with the tests that check each: doc/ordres.md.
namespace {

// One group node: its cells have `compte` 1 bits in their value and `taille` absent variables.
// The cells are listed when the node holds the terms as given (copies included) or has stopped
// forming; a node still forming holds every implicant of its size and count, in canonical order.
struct noeud {
    unsigned compte = 0;
    unsigned taille = 0;
    bool liste = true;
    std::vector<cube> cellules;
};

// What the passes start from: the groups of terms, each term's rank, the space.
struct depart {
    std::vector<noeud> noeuds;
    std::vector<std::uint16_t> rang;
    int largeur = 0;
    bool espace_entier = false;  // every term of a space of largeur > 0 variables
};

class passes {
public:
    passes(depart d, equipe& eq, trace_minimisation* trace = nullptr)
        : eq_(eq),
          trace_(trace),
          esp_(d.largeur),
          termes_(esp_.nb_mots(), 0),
          rangs_(std::move(d.rang), termes_.data(), esp_.pleins()),
          noeuds_(std::move(d.noeuds)),
          avant_(esp_),
          courant_(esp_),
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
        // Room for the candidates of most functions at once: only what they fill is ever
        // touched, where growing would copy them into fresh memory again and again.
        autre_.reserve(std::size_t{16} << esp_.largeur());
    }

    // Runs every pass; returns the candidates: the first node's cells, then those put aside.
    std::vector<cube> executer() {
        bool chgt = true;
        for (unsigned k = 1; chgt; ++k) {
            chgt = passe(k);
            std::swap(avant_, courant_);
            nb_passes_ = k;
        }
        assert(noeuds_.front().liste);
        std::vector<cube> liste = std::move(autre_);
        liste.insert(liste.begin(), noeuds_.front().cellules.begin(), noeuds_.front().cellules.end());
        assert(std::all_of(liste.begin(), liste.end(), [&](cube c) { return implicant(c); }));
        // Only the orders are read from now on: the working sets go before the cover is chosen.
        avant_.liberer();
        courant_.liberer();
        noeuds_ = {};
        a_tester_ = {};
        trouves_libres_ = {};
        sorties_ = {};
        autre_ = {};
        unions_ = {};
        return liste;
    }

    // Whether c is an implicant of the terms given: its value 0 under its mask, every term in.
    bool implicant(cube c) const {
        if ((c.valeur & c.masque) != 0 || (unsigned{c.valeur} | c.masque) > esp_.pleins()) return false;
        for (unsigned s = c.masque;; s = (s - 1) & c.masque) {
            if (!rangs_.terme(unsigned{c.valeur} | s)) return false;
            if (s == 0) return true;
        }
    }

    const rangs& ordres() const { return rangs_; }
    unsigned nb_passes() const { return nb_passes_; }

private:
    // Pass k: the nodes still forming make the implicants with k absent variables from those
    // with k - 1 (in avant_, into courant_); each node puts aside what the new list does not
    // hold; the last node goes. Returns whether anything was formed.
    bool passe(unsigned k) {
        assert(!noeuds_.empty());
        // Nodes in increasing order of count; none holds cells larger than the pass merges.
        assert(std::adjacent_find(noeuds_.begin(), noeuds_.end(), [](const noeud& x, const noeud& y) {
                   return x.compte >= y.compte;
               }) == noeuds_.end());
        assert(
            std::all_of(noeuds_.begin(), noeuds_.end(), [&](const noeud& nd) { return nd.taille + 1 <= k; }));
        const std::size_t dernier = noeuds_.size() - 1;
        const std::size_t mis_avant = autre_.size();
        if (trace_ != nullptr) tracer_noeuds(k);
        courant_.vider();
        if (dernier >= 1) former(k);
        std::vector<bool> forme(noeuds_.size(), false);
        bool chgt = false;
        for (std::size_t i = 0; i < dernier; ++i) {
            const noeud& nd = noeuds_[i];
            forme[i] = forme_en(nd, k, forme_un_);
            assert(!forme[i] || (noeuds_[i + 1].compte == nd.compte + 1 && noeuds_[i + 1].taille == k - 1));
            chgt = chgt || forme[i];
        }
        if (chgt) sans_partenaire(forme);
        const bool fusionnable = dernier >= 1 && noeuds_[dernier].compte == noeuds_[dernier - 1].compte + 1 &&
                                 noeuds_[dernier].taille == noeuds_[dernier - 1].taille;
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
        for (std::size_t i = 0; i < dernier; ++i) {
            const std::vector<cube>& c = forme[i] ? sorties_[i] : noeuds_[i].cellules;
            autre_.insert(autre_.end(), c.begin(), c.end());
        }
        autre_.insert(autre_.end(), fin.begin(), fin.end());
        if (trace_ != nullptr)
            trace_->passes.back().mis_de_cote.assign(autre_.begin() + static_cast<std::ptrdiff_t>(mis_avant),
                                                     autre_.end());
        return chgt;
    }

    // The trace's record of the nodes as pass k starts: a node still forming holds every
    // implicant of avant_ of its count, listed in canonical order as `lister` lists them.
    void tracer_noeuds(unsigned k) const {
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
    void mettre_a_jour(const std::vector<bool>& forme, unsigned k) {
        for (std::size_t i = 0; i < forme.size(); ++i) {
            if (!forme[i]) continue;
            noeud& nd = noeuds_[i];
            nd.liste = false;
            nd.cellules.clear();
            nd.taille = k;
        }
    }

    // The implicants with one absent variable more than those of `source`, into `dans`: for
    // each mask, from the mask without its highest variable; forme_un_ gets every value that
    // has one. Each mask's set has a place of its own in the level formed, so the masks are
    // shared out among jobs (`morceau`); the sets are then kept in mask order (`achever`).
    struct cible {
        std::uint16_t avant, masque;
        unsigned var;
        std::size_t debut;
    };
    struct formation {
        const niveau* source = nullptr;
        niveau* dans = nullptr;  // the level formed
        std::vector<cible> cibles;
        std::vector<std::size_t> bornes;
        std::size_t fils = 1;
        std::vector<std::uint8_t> non_vide;
        std::vector<std::vector<std::uint64_t>> formes;  // per piece: the values formed
        std::vector<std::uint64_t> forme_un;             // every value formed
    };
    void planifier(formation& f, const niveau& source, niveau& dans) const {
        f.source = &source;
        f.dans = &dans;
        std::size_t mots = 0;
        const auto largeur = static_cast<unsigned>(esp_.largeur());
        for (const std::uint16_t m : source.masques()) {
            for (auto var = static_cast<unsigned>(std::bit_width(unsigned{m})); var < largeur; ++var) {
                const auto masque = static_cast<std::uint16_t>(m | (1u << var));
                f.cibles.push_back(cible{m, masque, var, mots});
                mots += esp_.taille(masque);
            }
        }
        morceaux decoupe =
            par_mots(f.cibles.size(), [&](std::size_t j) { return esp_.taille(f.cibles[j].masque); });
        f.bornes = std::move(decoupe.bornes);
        f.fils = decoupe.fils;
        f.non_vide.assign(f.cibles.size(), 0);
        // Sized here: a piece allocates nothing.
        f.formes.assign(f.bornes.size() - 1, std::vector<std::uint64_t>(esp_.nb_mots(), 0));
        f.forme_un.assign(esp_.nb_mots(), 0);
    }
    std::size_t nb_morceaux(const formation& f) const { return f.bornes.size() - 1; }
    void morceau(formation& f, std::size_t x) const {
        std::fill(f.formes[x].begin(), f.formes[x].end(), 0);
        for (std::size_t j = f.bornes[x]; j < f.bornes[x + 1]; ++j) {
            const cible& c = f.cibles[j];
            std::uint64_t* out = f.dans->zone(c.debut, c.masque);
            if (!esp_.fusion(f.source->ensemble(c.avant), c.avant, c.var, out)) continue;
            esp_.deplier(out, c.masque, tous_.data(), f.formes[x].data());
            f.non_vide[j] = 1;
        }
    }
    // Keeps the sets formed; f.forme_un gets every value formed.
    void achever(formation& f, unsigned k) const {
        for (std::size_t j = 0; j < f.cibles.size(); ++j) {
            if (f.non_vide[j] != 0) f.dans->garder(f.cibles[j].masque, f.cibles[j].debut);
        }
        std::fill(f.forme_un.begin(), f.forme_un.end(), 0);
        for (const std::vector<std::uint64_t>& x : f.formes) {
            for (std::size_t w = 0; w < esp_.nb_mots(); ++w) f.forme_un[w] |= x[w];
        }
        assert(f.dans->masques().empty() ||
               std::popcount(unsigned{f.dans->masques().front()}) == static_cast<int>(k));
        (void)k;
    }
    // The implicants with k absent variables, into courant_, from those with k - 1 in avant_.
    void former(unsigned k) {
        formation f;
        planifier(f, avant_, courant_);
        eq_.en_parallele(nb_morceaux(f), f.fils, [&](std::size_t x) { morceau(f, x); });
        achever(f, k);
        forme_un_.swap(f.forme_un);
    }

    // Jobs over n consecutive items (masks, sets) of mots(j) words each: the bounds of pieces of
    // about equal numbers of words, a few per thread, and the threads.
    struct morceaux {
        std::vector<std::size_t> bornes;
        std::size_t fils;
    };
    template <typename Mots>
    morceaux par_mots(std::size_t n, Mots mots) const {
        std::size_t total = 0;
        for (std::size_t j = 0; j < n; ++j) total += mots(j);
        const std::size_t fils = fils_pour(total, parametres.mots_par_fil, parametres.fils_passes);
        return morceaux{morceaux_ponderes(n, total, 4 * fils, mots), fils};
    }

    // For each forming node, its cells that merge with no cell of the next node: those whose
    // every neighbour one variable up is missing, by class of their value. The masks are
    // shared out among jobs, whose findings join in mask order.
    void sans_partenaire(const std::vector<bool>& forme) {
        partenaires p;
        planifier_partenaires(p, avant_, courant_);
        p.classes = classes_formant(forme);
        eq_.en_parallele(p.trouves.size(), p.fils, [&](std::size_t x) { chercher_partenaires(p, x); });
        joindre_partenaires(p);
    }

    // The search of the cells without partner of one level (`bas`) against the level above
    // (`haut`): the pieces of bas's masks, and what each piece finds, by count.
    struct partenaires {
        const niveau* bas = nullptr;
        const niveau* haut = nullptr;
        std::vector<std::uint64_t> classes;  // the values of the counts of the nodes forming
        bool chgt = false;                   // some node forms
        std::vector<std::size_t> bornes;
        std::size_t fils = 1;
        std::vector<std::vector<std::vector<cube>>> trouves;
    };
    void planifier_partenaires(partenaires& p, const niveau& bas, const niveau& haut) const {
        p.bas = &bas;
        p.haut = &haut;
        const std::vector<std::uint16_t>& masques = bas.masques();
        morceaux decoupe = par_mots(masques.size(), [&](std::size_t j) { return esp_.taille(masques[j]); });
        p.bornes = std::move(decoupe.bornes);
        p.fils = decoupe.fils;
        // Lists kept from an earlier search, each emptied by its piece.
        p.trouves = std::move(trouves_libres_);
        p.trouves.resize(p.bornes.size() - 1);
        for (std::vector<std::vector<cube>>& t : p.trouves) t.resize(classes_.size());
        p.classes.assign(esp_.nb_mots(), 0);
    }
    // The values of the counts of the nodes forming.
    std::vector<std::uint64_t> classes_formant(const std::vector<bool>& forme) const {
        std::vector<std::uint64_t> classes(esp_.nb_mots(), 0);
        for (std::size_t i = 0; i < forme.size(); ++i) {
            if (forme[i]) ajouter_classe(classes, noeuds_[i].compte);
        }
        return classes;
    }
    void ajouter_classe(std::vector<std::uint64_t>& classes, unsigned compte) const {
        for (std::size_t w = 0; w < esp_.nb_mots(); ++w) classes[w] |= classes_[compte][w];
    }
    // Whether node nd forms in pass k, forme_un holding the values of the implicants with k
    // absent variables: it formed in every pass before, and one of them has its count.
    bool forme_en(const noeud& nd, unsigned k, const std::vector<std::uint64_t>& forme_un) const {
        return nd.taille == k - 1 && rencontre(forme_un, classes_[nd.compte]);
    }
    void chercher_partenaires(partenaires& p, std::size_t x) const {
        for (std::vector<cube>& t : p.trouves[x]) t.clear();
        const std::vector<std::uint16_t>& masques = p.bas->masques();
        for (std::size_t j = p.bornes[x]; j < p.bornes[x + 1]; ++j)
            sans_partenaire(*p.bas, *p.haut, masques[j], p.classes, p.trouves[x]);
    }
    // a_tester_ takes what the pieces found, as they found it: its examination reads the cells
    // of a count in any order. The lists it had keep their room for the next search.
    void joindre_partenaires(partenaires& p) {
        a_tester_.swap(p.trouves);
        trouves_libres_ = std::move(p.trouves);
    }
    static std::size_t nb_de(const par_morceau& cellules, unsigned compte) {
        std::size_t n = 0;
        for (const auto& morceau : cellules) n += morceau[compte].size();
        return n;
    }
    std::size_t nb_a_tester(unsigned compte) const { return nb_de(a_tester_, compte); }
    template <typename F>
    void pour_chaque_a_tester(unsigned compte, F f) const {
        for (const auto& morceau : a_tester_) {
            for (const cube c : morceau[compte]) f(c);
        }
    }

    // The cells of mask m among `classes`, without partner, into `par_compte` by count: the
    // words of m's set less, word by word, what each neighbour one variable up holds (a value
    // of that neighbour's set has a partner there), each neighbour read in one sweep.
    void sans_partenaire(const niveau& bas, const niveau& haut, std::uint16_t m,
                         const std::vector<std::uint64_t>& classes,
                         std::vector<std::vector<cube>>& par_compte) const {
        const std::uint64_t* e = bas.ensemble(m);
        const std::size_t n = esp_.taille(m);
        std::array<std::uint64_t, (std::size_t{1} << largeur_max) / 64> tenus;  // words with a partner
        std::fill(tenus.begin(), tenus.begin() + static_cast<std::ptrdiff_t>(n), 0);
        for (unsigned libres = esp_.pleins() & ~unsigned{m}; libres != 0; libres &= libres - 1) {
            const unsigned bit = libres & (0u - libres);
            const std::uint64_t* f = haut.ensemble(m | bit);
            if (f == nullptr) continue;
            esp_.ajouter_voisin(f, m, static_cast<unsigned>(std::countr_zero(bit)), tenus.data());
        }
        const unsigned h = espace::haut(m);
        std::size_t mot = 0;
        for (std::size_t i = 0; i < n; ++i, mot = espace::suivant(mot, h)) {
            for (std::uint64_t reste = e[i] & classes[mot] & ~tenus[i]; reste != 0; reste &= reste - 1) {
                const unsigned v = espace::valeur(mot, reste);
                par_compte[nb_bits(v)].push_back(cube{static_cast<std::uint16_t>(v), m});
            }
        }
    }

    // The nodes that formed in pass k, each examined by a job of its own, the largest first
    // (they share only what the pass has computed, read only): what each puts aside, in
    // sorties_.
    void examiner(const std::vector<bool>& forme, unsigned k) {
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
        // is a search among its own terms: one thread does all.
        eq_.en_parallele(formants.size(),
                         k == 1 ? 1 : fils_pour(travail, parametres.cellules_par_fil, parametres.fils_passes),
                         [&](std::size_t j) {
                             // The orders this job computes are those of its node's count.
                             struct compte_du_travail {
                                 explicit compte_du_travail(unsigned c) {
                                     compte_ordonne = static_cast<int>(c);
                                 }
                                 ~compte_du_travail() { compte_ordonne = -1; }
                             } garde(noeuds_[formants[j]].compte);
                             sorties_[formants[j]] = non_tenus(formants[j], k);
                         });
    }

    // Node i formed in pass k: its cells that merged with no cell of the next node and that the
    // cells formed before them do not hold whole, in the order they are put aside.
    std::vector<cube> non_tenus(std::size_t i, unsigned k) const {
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
    void lister(const std::vector<std::size_t>& indices, unsigned k) {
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
    std::vector<cube> sortants(const noeud& dernier, unsigned k, bool fusionnable) {
        unions_.assign(noeuds_.size(), ensemble_termes(0));
        unions_faites_.assign(noeuds_.size(), false);
        const bool en_second = fusionnable && dernier.taille == k - 1;
        std::vector<cube> sortie;
        if (dernier.liste) {
            for (const cube x : dernier.cellules) {
                if (en_second && fusionne_en_second(x)) continue;
                if (!tenu_par_un_noeud(x)) sortie.push_back(x);
            }
            return sortie;
        }
        // All the implicants of its size and count: only those put aside need their order. The
        // cells merging in second are found by jobs over the masks; the few others are then
        // looked for in the nodes.
        assert(dernier.taille == k - 1);
        const std::uint64_t* p = classes_[dernier.compte].data();
        const std::vector<std::uint16_t>& masques = avant_.masques();
        const morceaux decoupe =
            par_mots(masques.size(), [&](std::size_t j) { return esp_.taille(masques[j]); });
        const std::vector<std::size_t>& bornes = decoupe.bornes;
        const std::size_t fils = decoupe.fils;
        std::vector<std::vector<cube>> restes(bornes.size() - 1);
        eq_.en_parallele(restes.size(), fils, [&](std::size_t x) {
            for (std::size_t j = bornes[x]; j < bornes[x + 1]; ++j) {
                const std::uint16_t m = masques[j];
                esp_.parcourir(avant_.ensemble(m), m, p, [&](unsigned v) {
                    const cube c{static_cast<std::uint16_t>(v), m};
                    if (!en_second || !fusionne_en_second(c)) restes[x].push_back(c);
                });
            }
        });
        std::vector<std::pair<std::uint32_t, cube>> mis;
        for (const std::vector<cube>& r : restes) {
            for (const cube c : r) {
                if (!tenu_par_un_noeud(c)) mis.emplace_back(rangs_.cle(c, esp_.pleins()), c);
            }
        }
        trier_par_place(mis);
        for (const auto& [cle, c] : mis) sortie.push_back(c);
        return sortie;
    }

    bool fusionne_en_second(cube x) const {
        for (unsigned uns = x.valeur; uns != 0; uns &= uns - 1) {
            if (avant_.existe(x.valeur & ~(uns & (0u - uns)), x.masque)) return true;
        }
        return false;
    }

    bool tenu_par_un_noeud(cube x) {
        const auto bas = nb_bits(x.valeur);
        const auto haut = nb_bits(unsigned{x.valeur} | x.masque);
        for (std::size_t q = 0; q < noeuds_.size(); ++q) {
            const noeud& nd = noeuds_[q];
            if (nd.compte > bas || nd.compte + nd.taille < haut) continue;
            if (!unions_faites_[q]) {
                unions_[q] = union_de(nd);
                unions_faites_[q] = true;
            }
            if (unions_[q].contient(x)) return true;
        }
        return false;
    }

    // Every term held by a cell of the node.
    ensemble_termes union_de(const noeud& nd) const {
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

    static bool rencontre(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
        for (std::size_t w = 0; w < a.size(); ++w) {
            if ((a[w] & b[w]) != 0) return true;
        }
        return false;
    }

    equipe& eq_;
    trace_minimisation* trace_;  // null unless the caller asked for one
    unsigned nb_passes_ = 0;
    espace esp_;
    std::vector<std::uint64_t> termes_;  // the terms given
    rangs rangs_;
    std::vector<noeud> noeuds_;
    niveau avant_, courant_;               // implicants with k - 1 and k absent variables during pass k
    std::vector<std::uint64_t> forme_un_;  // values with an implicant in courant_
    std::vector<std::uint64_t> tous_;      // every value
    std::vector<std::vector<std::uint64_t>> classes_;  // count of 1 bits -> its values
    // By piece of the search, by count: cells of forming nodes without partner.
    par_morceau a_tester_, trouves_libres_;
    std::vector<std::vector<cube>> sorties_;  // by node: what it puts aside in the pass
    std::vector<cube> autre_;
    std::vector<ensemble_termes> unions_;
    std::vector<bool> unions_faites_;
};

// Grouping: the groups of terms by number of 1 bits, with the rank of each term's first
// occurrence. Terms outside
// 0 .. 2^14 - 1 are left out: the passes handle at most 14 variables. A term's third and later
// occurrences are dropped: a repeated term only adds copies of its single-term cell, which raise
// counts of the covering table that its second occurrence has made 2 already, and the selection
// reads a count only as 0, 1 or more.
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

// The whole space: the passes form every implicant and keep the whole space alone (every cell
// merges, copies included, in its own node or as a partner).
template <typename F>
auto avec_candidats(int n, const liste_mint& reunion, equipe& eq, F f, trace_minimisation* trace = nullptr,
                    statistiques_moteur* stats = nullptr) {
    depart d = initial(n, reunion);
    const int largeur = d.largeur;
    if (d.noeuds.empty()) {
        std::vector<std::uint64_t> rien(1, 0);
        return f(std::vector<cube>{}, largeur, rangs(std::move(d.rang), rien.data(), 0));
    }
    // A trace shows the passes, which the whole space too runs through.
    if (d.espace_entier && trace == nullptr) {
        std::vector<std::uint64_t> tous(espace(largeur).nb_mots(), ~std::uint64_t{0});
        return f(std::vector<cube>{cube{0, static_cast<std::uint16_t>((1u << largeur) - 1)}}, largeur,
                 rangs(std::move(d.rang), tous.data(), (1u << largeur) - 1));
    }
    passes p(std::move(d), eq, trace);
    const std::vector<cube> cands = p.executer();
    if (stats != nullptr) stats->passes = p.nb_passes();
    return f(cands, largeur, p.ordres());
}

// The minimisation, recorded in `trace` and counted in `stats` when they are given.
liste_cell minimiser(int n, const liste_mint& reunion, const liste_mint& incomp, trace_minimisation* trace,
                     statistiques_moteur* stats, equipe& eq) {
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
        trace, stats);
}

}  // namespace

liste_cell candidats(int n, const liste_mint& reunion, equipe& eq) {
    return avec_candidats(n, reunion, eq, [](const std::vector<cube>& cands, int, const rangs& r) {
        liste_cell liste;
        liste.reserve(cands.size());
        for (const cube c : cands) {
            cell k{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}};
            r.termes(c.valeur, c.masque, k.no);
            liste.push_back(std::move(k));
        }
        return liste;
    });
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
