// Covering table and cover selection.
#pragma once

#include <cstdint>
#include <vector>

#include "pointeur.h"

// The covering table is a list of `base` rows, one per term; their count is 32 bits wide, as
// with many copies of the candidates a 16-bit count could wrap to 0 or 1 and then mark a term
// covered, or essential, wrongly.
using liste_compte = std::vector<base>;

// One row per distinct term of the candidates' covered-term lists, in order of first
// appearance (candidates in order, each list in order); `nb` counts every candidate holding it.
liste_compte calcul(const liste_cell& donne);

// Completes `res` greedily until every row of `cal` has a zero count: for the first term still
// to cover, the candidate holding it with the most terms still to cover, then the largest,
// then the earliest. The chosen implicants are appended in order and their terms zeroed.
void mac_clusk(const liste_cell& donne, liste_cell& res, liste_compte& cal);

// Chooses the cover among the candidates `donne` (consumed); terms of `incomp` need no cover.
// The essential implicants come first, then the greedy choices. When no term needs a cover
// the cover is empty.
liste_cell ligne_base(liste_cell donne, const liste_mint& incomp);
