// Minimisation with don't-care terms, and the terms a cover holds.
#pragma once

#include <vector>

#include "pointeur.h"

// Whether each 16-bit term is a covered term of some implicant of `c`: entry (uint16_t) t.
std::vector<bool> termes_couverts(const liste_cell& c);

// Minimises `comp` (not empty) with the don't-care terms `incomp`, and appends to `comp`, in
// the order of `incomp`, every don't-care term that the cover uses.
liste_cell prepare(int n, liste_mint& comp, const liste_mint& incomp);
