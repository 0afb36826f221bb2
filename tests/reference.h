// The minimisation engine written plainly, list walk by list walk, as the yardstick for the
// fast engine of src: every lookup walks a list from its head, every cell carries its own
// covered-term list. Slow (quadratic and worse), exact.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "pointeur.h"

namespace reference {

// A covering-table row, the program's own record.
using ligne = base;
using liste_ligne = std::vector<ligne>;

int appart(int num, const liste_mint& m);
int appartient(int num, const liste_cell& c);

int existe_pas(int v, int m, const liste_cell& cel);
int pas_utilise(const liste_mint& mi, const liste_cell& cel1);
int non_utilise(const liste_mint& mi, const std::vector<ens>& en);

int non_nul(int n, const liste_ligne& cal);
int existe_non_nul(const liste_ligne& cal, int* p);
int compte(const liste_mint& mi, const liste_ligne& cal, int* t);

std::vector<ens> initial(int n, const liste_mint& reunion);
// The candidate list that the merging passes hand to the cover selection.
liste_cell candidats(int n, const liste_mint& reunion);
liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp);

liste_ligne calcul(const liste_cell& donne);
void mac_clusk(const liste_cell& donne, liste_cell& res, liste_ligne& cal);
liste_cell ligne_base(liste_cell donne, const liste_mint& incomp);

liste_cell prepare(int n, liste_mint* comp, const liste_mint& incomp);

}  // namespace reference

// Small helpers for the engine tests: term lists from numbers, implicants as plain values.
namespace essai {

liste_mint termes(const std::vector<int>& nombres);
std::vector<int> nombres(const liste_mint& m);

// An implicant with its covered terms, in order; `no` empty means "not stated" in a table.
struct implicant {
    implicant(int v, int m, std::vector<int> termes_couverts = {})
        : valeur(v), masque(m), no(std::move(termes_couverts)) {}
    int valeur;
    int masque;
    std::vector<int> no;
    bool operator==(const implicant&) const = default;
};
std::ostream& operator<<(std::ostream& os, const implicant& i);

std::vector<implicant> implicants(const liste_cell& c);

// How many random cases to run: all in an optimised build, a fraction in a debug build (the
// sanitizer build), where the reference is some forty times slower.
constexpr int nombre_essais(int optimise, int part_en_debug = 8) {
#ifdef NDEBUG
    (void)part_en_debug;
    return optimise;
#else
    return optimise / part_en_debug + 1;
#endif
}

// A function for the random comparisons: terms of value 1 and don't-care terms, in list order.
struct fonction {
    int n;
    std::vector<int> uns;
    std::vector<int> phi;
};
// Terms of value 1 with probability `p`, don't-care with probability `q` (some terms of value 1
// also given as don't-care), in ascending or shuffled order, some repeated.
fonction tirer(std::mt19937& alea, int n, double p, double q, bool repetitions, bool melange);
// Densities from sparse to the whole space. Without `dense`, at most about 80% of the space is
// given (the reference is slow near the whole space from 8 variables on).
fonction tirer_au_hasard(std::mt19937& alea, int n, bool dense = true);
// The (valeur, masque) pairs only.
std::vector<implicant> paires(const liste_cell& c);

}  // namespace essai
