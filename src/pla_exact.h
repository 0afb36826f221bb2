// The covers of quintex-pla beyond the dialogue's: of fewest products among the covers by
// primes (--exact), and the outputs minimised together (--shared).
#pragma once

#include "exact.h"
#include "pla.h"

// The cover of fewest products, then fewest literals, among the covers by prime implicants
// (every don't-care term free), searched for at most `secondes`; never larger than
// couverture()'s. With `ps`, of the terms of value 0. The solver takes up to `fils` threads.
couverture_minimale couverture_minimum(int n, const fonction_pla& f, bool ps, double secondes, int fils = 1);

// Every output of `f` minimised together (with `ps`, the covers of their zeros): a product
// serves every output it is given to, and the number of distinct products, the PLA's rows, is
// what is minimised, then their literals. With `exact` the search of --exact (for at most
// `secondes`), else the reductions and a greedy choice. Never more rows than the outputs'
// own covers together.
struct resultat_partage {
    std::vector<produits> par_sortie;
    std::size_t lignes = 0;
    int litteraux = 0;
    int lignes_min = 0;
    bool prouve = false;
};
resultat_partage couvertures_partagees(const fichier_pla& f, bool ps, bool exact, double secondes,
                                       int fils = 1);
