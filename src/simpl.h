// Prime implicant generation by grouping and merging passes.
#pragma once

#include <vector>

#include "pointeur.h"

// The terms of `reunion` in groups by number of 1 bits, one group per count that occurs, in
// increasing order of that count; each group holds one single-term implicant per term, in the
// order of `reunion` (a repeated term gives equal implicants). A term with more than n bits
// set joins no group.
std::vector<ens> initial(int n, const liste_mint& reunion);

// The candidate implicants that the merging passes put aside, in order: the cells of the first
// group when no pass forms anything more, then every cell set aside along the way. Copies of one
// implicant, and implicants inside larger ones, are kept. Only the first two occurrences of a
// term in `reunion` are read (a third changes no cover). Terms outside 0 .. 2^14 - 1 are left
// out; an empty list when no term is left.
liste_cell candidats(int n, const liste_mint& reunion);

// A cover of the function whose terms are `reunion` (not empty); the terms of `incomp` need
// no cover. Neither list is changed. The cover is empty when no term needs one.
liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp);
