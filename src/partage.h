// Several outputs minimised together: the multiple-output prime implicants, then one covering
// problem over the terms of every output, so that one product serves several outputs and the
// number of products (a PLA's rows) is what is minimised.
#pragma once

#include <cstdint>
#include <vector>

#include "exact.h"
#include "fonct.h"
#include "pointeur.h"

// One output: its terms of value 1 and its don't-care terms (a term in both is don't care).
struct sortie_a_couvrir {
    liste_mint uns;
    liste_mint phi;
};

// A product and the outputs it serves (their numbers, increasing).
struct produit_partage {
    cube c;
    std::vector<int> sorties;
};

// The products whose outputs are all the outputs it lies in (within their ones and don't
// cares) and that no larger product lies in all of them too: the multiple-output primes.
// When more than `plafond` of them are found the search stops (`complets` false).
struct premiers_partages {
    std::vector<produit_partage> produits;
    bool complets = true;
};
premiers_partages multiples_premiers(int n, const std::vector<sortie_a_couvrir>& f,
                                     std::size_t plafond = 200000);

// The shared cover: its products, each with the outputs that need it; at least `produits_min`
// products in every cover by multiple-output primes, and `prouve` when it has fewest products,
// then fewest literals. `depart`, each output's own cover (possibly empty), is a first cover to
// improve on. Method glouton: the reductions and a greedy choice only.
struct couverture_partagee {
    std::vector<produit_partage> produits;
    int produits_min = 0;
    bool prouve = false;
};
couverture_partagee couvrir_ensemble(int n, const std::vector<sortie_a_couvrir>& f,
                                     const std::vector<liste_cell>& depart, instant limite,
                                     methode_couverture m, int fils = 1);
