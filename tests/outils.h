// Helpers shared by the engine and dialogue tests: term lists from numbers, implicants as plain
// values, random functions, and how many random cases a build runs.
#pragma once

#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "pointeur.h"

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
