// Expression reader: scanner of sum-of-products texts and their expansion into terms.
#pragma once

#include <optional>

#include "console.h"
#include "pointeur.h"

// Prints the expression prompt, reads one word and returns the terms at which the expression
// is 1, in expansion order (repeats kept); nothing when the text is not accepted (the end of
// input counts as an empty, rejected text). An accepted expression may give no term at all.
std::optional<liste_mint> entree_chaine(console& con, const liste_varia& list_var, int taille);
