// Covering table and cover selection.
#pragma once

#include "pointeur.h"

// Chooses the cover among the candidates `donne` (consumed); terms of `incomp` need no cover.
liste_cell ligne_base(liste_cell donne, const liste_mint& incomp);
