// The covers of quintex-pla beyond the dialogue's: of fewest products among the covers by
// primes (--exact).
#pragma once

#include "exact.h"
#include "pla.h"

// The cover of fewest products, then fewest literals, among the covers by prime implicants
// (every don't-care term free), searched for at most `secondes`; never larger than
// couverture()'s. With `ps`, of the terms of value 0. The solver takes up to `fils` threads.
couverture_minimale couverture_minimum(int n, const fonction_pla& f, bool ps, double secondes, int fils = 1);
