// Minimisation with don't-care terms, and term membership tests.
#pragma once

#include <vector>

#include "pointeur.h"

// 1 when `num` is in the list `m`, else 0.
int appart(int num, const liste_mint& m);
// 1 when `num` is a covered term of some implicant of `c`, else 0.
int appartient(int num, const liste_cell& c);
// appartient for every 16-bit term at once: entry (uint16_t) t is appartient(t, c).
std::vector<bool> termes_couverts(const liste_cell& c);

// Minimises `comp` (not empty) with the don't-care terms `incomp`, and appends to `comp`, in
// the order of `incomp`, every don't-care term that the cover uses.
liste_cell prepare(int n, liste_mint& comp, const liste_mint& incomp);
