// Minimisation with don't-care terms, and the terms a cover holds.
#pragma once

#include "pointeur.h"
#include "travaux.h"

class ensemble_termes;

// The 16-bit terms covered by some implicant of `c`, a cover the minimisation gave: each of its
// cells covers exactly the terms of its implicant, which are set a word at a time.
ensemble_termes termes_couverts(const liste_cell& c);

// Minimises `comp` (not empty) with the don't-care terms `incomp`, and appends to `comp`, in
// the order of `incomp`, every don't-care term that the cover uses.
liste_cell prepare(int n, liste_mint& comp, const liste_mint& incomp, equipe& eq = equipe_seule());
