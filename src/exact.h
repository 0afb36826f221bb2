// The unate covering problem and its exact solver: a set of columns of least total cost that
// covers every row, by the classical reductions and a branch and bound with a lower bound.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "pointeur.h"

// Rows to cover, each the sorted list of the columns that cover it; a positive cost per column.
// When `unite` is positive, every cost is `unite` plus a rest and the rests of a cover add up
// to less than `unite`: a cover of fewer columns is cheaper, whatever the rests (products
// first, then literals), and CBC then counts the columns first.
struct probleme_couverture {
    std::vector<std::vector<std::uint32_t>> lignes;
    std::vector<std::int64_t> couts;
    std::int64_t unite = 0;
};

// The best cover found (columns in increasing order), its cost, and a lower bound on the cost
// of every cover, proven; `prouve` when the cover is a minimum (then `borne` = `cout`).
// `possible` is false when some row has no column.
struct solution_couverture {
    std::vector<std::uint32_t> colonnes;
    std::int64_t cout = 0;
    std::int64_t borne = 0;
    bool prouve = false;
    bool possible = true;
    // Nodes of the search, for the benchmarks.
    std::uint64_t noeuds = 0;
};

using instant = std::chrono::steady_clock::time_point;

// How the cyclic core left by the reductions is solved: by a greedy choice alone (no proof
// unless the core is empty), by the branch and bound of this module, or by CBC.
enum class methode_couverture { glouton, branchement, cbc };

// CBC when it is built in, else the branch and bound.
methode_couverture methode_par_defaut();

// The columns of least total cost covering every row of `p`. `depart`, a cover when not empty,
// is the first upper bound. The search stops at `limite`, keeping the best cover and the bound;
// CBC runs on `fils` threads.
solution_couverture resoudre_couverture(const probleme_couverture& p,
                                        const std::vector<std::uint32_t>& depart, instant limite,
                                        methode_couverture m = methode_par_defaut(), int fils = 1);

// Whether CBC, the integer programming solver, is built in; when it is, resoudre_cbc solves
// `p` (a cyclic core) by it until `limite`, from the cover `depart`, on `fils` threads. With
// `par_parties`, a problem of far more rows than columns is solved on some of its rows at a
// time, those its covers leave out added (false: on all of them, for comparisons).
bool avec_cbc();
solution_couverture resoudre_cbc(const probleme_couverture& p, const std::vector<std::uint32_t>& depart,
                                 instant limite, int fils = 1, bool par_parties = true);

// The rows of each of `nb_colonnes` columns, in increasing order, from the columns of each row.
std::vector<std::vector<std::uint32_t>> lignes_par_colonne(
    const std::vector<std::vector<std::uint32_t>>& lignes, std::size_t nb_colonnes);

// The cost of a list of columns, and whether they cover every row of `p`.
std::int64_t cout_de(const probleme_couverture& p, const std::vector<std::uint32_t>& colonnes);
bool couvre(const probleme_couverture& p, const std::vector<std::uint32_t>& colonnes);

// A cover of a function and what is proven of it: at least `produits_min` products in every
// cover by primes; `prouve` when no cover by primes has fewer products, or as many with fewer
// literals.
struct couverture_minimale {
    liste_cell c;
    int produits_min = 0;
    bool prouve = false;
};
