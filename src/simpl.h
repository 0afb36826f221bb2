// Prime implicant generation by grouping and merging passes.
#pragma once

#include "pointeur.h"

// A cover of the function whose terms are `reunion` (not empty); the terms of `incomp` need
// no cover. Neither list is changed.
liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp);
