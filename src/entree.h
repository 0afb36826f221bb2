// Naming question and term number entry.
#pragma once

#include "console.h"
#include "pointeur.h"

// Asks whether to name the variables (i: 1 combinational, 2 sequential); returns the n names
// typed, heaviest first, or the empty list for the conventional order.
liste_varia variable(console& con, int i, int n);

// Reads the terms of value 1 into `comp` and the don't-care terms into `incomp`, each in
// order of entry (both are overwritten).
void entree(console& con, int n, liste_mint& comp, liste_mint& incomp);
