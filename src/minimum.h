// Covers of fewest products, then fewest literals, among the covers by prime implicants of a
// function, the don't-care terms free: the primes, their covering problem and its solution.
#pragma once

#include <cstdint>
#include <vector>

#include "exact.h"
#include "fonct.h"
#include "pointeur.h"

// The prime implicants of the function whose terms of value 1 or don't care are those of
// `comp` and `incomp` (n variables): the engine's candidates without copies and without those
// inside others. Largest first, then by value.
std::vector<cube> premiers(int n, const liste_mint& comp, const liste_mint& incomp);

// A prime implicant holding `c`, an implicant of the function whose terms are in `f`: the
// variables of `c` freed one by one, heaviest first, while the product stays inside `f`.
cube agrandir(cube c, int n, const ensemble_termes& f);

// The cost of a product in a covering problem: products first, then literals.
inline constexpr std::int64_t cout_produit = std::int64_t{1} << 20;
inline std::int64_t cout_cube(int n, cube c) {
    return cout_produit + n - static_cast<int>(nb_bits(c.masque));
}

// The cover of fewest products, then fewest literals, of the terms of `comp` that are not in
// `incomp`, by primes of comp + incomp, searched until `limite`; `depart` (implicants of that
// function, possibly empty) is a first cover to improve on, so the result is never larger.
// The cells list their covered terms in increasing order. CBC, when it runs, takes `fils` threads.
couverture_minimale couverture_exacte(int n, const liste_mint& comp, const liste_mint& incomp, instant limite,
                                      const liste_cell& depart = {},
                                      methode_couverture m = methode_par_defaut(), int fils = 1);
