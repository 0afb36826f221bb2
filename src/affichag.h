// Formula display and complement of a term set.
#pragma once

#include <iosfwd>
#include <string>

#include "pointeur.h"

// Append one product (sum) of the formula to `out`: the text is put together in a string and
// written at once, a long cover being thousands of small pieces.
void affich_SP(std::string& out, int val, int masque, int taille, const liste_varia& list_var);
void affich_PS(std::string& out, int val, int masque, int taille, const liste_varia& list_var);
// Prints the cover `t` (choix 1: sum of products; 2: product of sums of the complement's
// cover) and, for the combinational dialogue (i = 1) with don't-care terms, the retained terms.
void affiche(std::ostream& out, int i, int n, int choix, const liste_cell& t, const liste_mint& comp,
             const liste_mint& incomp, const liste_varia& list_var);

// Every term of 0 .. 2^taille - 1 not in `reunion` (consumed), increasing, each once.
liste_mint complement(liste_mint reunion, int taille);
// Every term of 0 .. 2^taille - 1 in neither `reunion` (consumed) nor `inc`.
liste_mint comple(liste_mint reunion, int taille, const liste_mint& inc);
