// The merging passes of the prime implicant generation, computed on sets rather than cell by
// cell (niveaux.h), the cells listed only where an order is read (ordres.h, douteux.h). Why
// this gives the classical tabulation's candidates in its order, claim by claim with the tests
// that check each: doc/ordres.md.
//
// The steps, file by file:
//   simpl.cpp         grouping (`initial`), the passes loop, one pass, the entry points;
//   simpl_former.cpp  forming the next level, and the search of the cells without partner;
//   simpl_examen.cpp  the examination of the nodes that formed (the `pas_utilise` test), the
//                     nodes listed when they stop, and the removal of the last node (the
//                     `non_utilise` test).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "cube.h"
#include "douteux.h"
#include "niveaux.h"
#include "ordres.h"
#include "parametres.h"
#include "pointeur.h"
#include "travaux.h"

struct trace_minimisation;

namespace simpl {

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

// Grouping: the groups of terms by number of 1 bits, with the rank of each term's first
// occurrence (simpl.cpp).
depart initial(int n, const liste_mint& reunion);

class passes {
public:
    // With `a_couvrir`, the terms to cover (it must outlive the passes), the candidates holding
    // none of them are left out: they are never checked, and the list keeps the others in
    // their order.
    passes(depart d, equipe& eq, trace_minimisation* trace = nullptr,
           const ensemble_termes* a_couvrir = nullptr);

    // Runs every pass; returns the candidates: the first node's cells, then those put aside.
    std::vector<cube> executer();

    // Whether c is an implicant of the terms given: its value 0 under its mask, every term in.
    bool implicant(cube c) const;

    const rangs& ordres() const { return rangs_; }
    unsigned nb_passes() const { return nb_passes_; }

private:
    // One pass (simpl.cpp).
    bool passe(unsigned k);
    void verifier_noeuds(unsigned k) const;
    std::vector<bool> noeuds_formant(unsigned k) const;
    void mettre_de_cote(const std::vector<bool>& forme, std::size_t dernier, const std::vector<cube>& fin,
                        std::size_t mis_avant);
    void garder_utiles(const std::vector<cube>& c, std::vector<cube>& dans) const;
    void tracer_noeuds(unsigned k) const;
    void mettre_a_jour(const std::vector<bool>& forme, unsigned k);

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
        return morceaux{morceaux_ponderes(n, total, parametres.morceaux_par_fil_passes * fils, mots), fils};
    }

    // Forming the next level (simpl_former.cpp).
    struct cible;
    struct formation;
    void former(unsigned k);
    void planifier(formation& f, const niveau& source, niveau& dans) const;
    std::size_t nb_morceaux(const formation& f) const;
    void morceau(formation& f, std::size_t x) const;
    void achever(formation& f, unsigned k) const;
    bool forme_en(const noeud& nd, unsigned k, const std::vector<std::uint64_t>& forme_un) const;

    // The candidates kept: all of them, or those holding a term to cover.
    bool utile(cube c) const { return a_couvrir_ == nullptr || a_couvrir_->rencontre(c); }
    // The set of mask m of the implicants of `n` that may be kept (n is avant_ or courant_,
    // `u` the level beside it of those holding a term to cover).
    const std::uint64_t* utiles(const niveau& n, const std::optional<niveau>& u, unsigned m) const {
        return a_couvrir_ == nullptr ? n.ensemble(m) : u->ensemble(m);
    }

    // The search of the cells without partner (simpl_former.cpp).
    struct partenaires;
    void sans_partenaire(const std::vector<bool>& forme, const noeud& dernier, unsigned k, bool fusionnable);
    void planifier_partenaires(partenaires& p, const niveau& bas, const niveau& haut) const;
    std::vector<std::uint64_t> classes_formant(const std::vector<bool>& forme) const;
    void ajouter_classe(std::vector<std::uint64_t>& classes, unsigned compte) const;
    void chercher_partenaires(partenaires& p, std::size_t x) const;
    void joindre_partenaires(partenaires& p);
    struct mots_releves;
    void sans_partenaire_balayage(partenaires& p, std::size_t x, std::uint16_t m,
                                  const std::uint64_t* e) const;
    void sans_partenaire_mot_a_mot(partenaires& p, std::size_t x, std::uint16_t m,
                                   const std::uint64_t* e) const;
    void relever_mots(partenaires& p, std::size_t x, std::uint16_t m, const std::uint64_t* e,
                      mots_releves& r) const;
    void garder_du_dernier(partenaires& p, std::size_t x, std::uint16_t m, std::size_t mot,
                           std::uint64_t w) const;

    // The examination of the nodes that formed, and the nodes listed (simpl_examen.cpp).
    void examiner(const std::vector<bool>& forme, unsigned k);
    std::vector<cube> pas_utilises(std::size_t i, unsigned k) const;
    static std::size_t nb_de(const par_morceau& cellules, unsigned compte);
    std::size_t nb_a_tester(unsigned compte) const;
    template <typename F>
    void pour_chaque_a_tester(unsigned compte, F f) const;
    void lister(const std::vector<std::size_t>& indices, unsigned k);

    // The removal of the last node (simpl_examen.cpp).
    std::vector<cube> sortants(const noeud& dernier, unsigned k, bool fusionnable);
    bool fusionne_en_second(cube x) const;
    bool non_utilise(cube x);
    ensemble_termes union_de(const noeud& nd) const;

    equipe& eq_;
    trace_minimisation* trace_;         // null unless the caller asked for one
    const ensemble_termes* a_couvrir_;  // null: every candidate kept
    unsigned nb_passes_ = 0;
    espace esp_;
    std::vector<std::uint64_t> termes_;  // the terms given
    rangs rangs_;
    std::vector<noeud> noeuds_;
    niveau avant_, courant_;  // implicants with k - 1 and k absent variables during pass k
    // Beside them, only with a_couvrir_: those of the implicants holding a term to cover.
    std::optional<niveau> utiles_avant_, utiles_courant_;
    std::vector<std::uint64_t> forme_un_;              // values with an implicant in courant_
    std::vector<std::uint64_t> tous_;                  // every value
    std::vector<std::vector<std::uint64_t>> classes_;  // count of 1 bits -> its values
    // By piece of the search, by count: cells of forming nodes without partner.
    par_morceau a_tester_, trouves_libres_;
    // The cells of the last node, when it holds every implicant of its size and count, found by
    // that search in passing (by piece), for `sortants`, but those merging in second with the
    // node before; empty when not looked for.
    std::vector<std::vector<cube>> du_dernier_;
    bool dernier_trouve_ = false;
    std::vector<std::vector<cube>> sorties_;  // by node: what it puts aside in the pass
    std::vector<cube> autre_;
    std::vector<ensemble_termes> unions_;
    std::vector<bool> unions_faites_;
};

}  // namespace simpl
