// State table entry, next-state functions and flip-flop decomposition.
#pragma once

#include <iosfwd>
#include <vector>

#include "console.h"
#include "pointeur.h"

// Runs the state table questions; returns one node per state entry, then the states never
// entered (empty transitions), in increasing order.
std::vector<list_bin> sequent(console& con, int in, int ex, const liste_varia& list_var);

int puis(int i);  // 2^i in 16-bit arithmetic
int not_in(const std::vector<bin>& b, int i);
int not_app(const std::vector<list_bin>& l, int i);
void affiche_etat(std::ostream& out, const liste_mint& liste_etat);
void concat_etat(liste_mint& liste_etat, int numero);

// Next-state term sets of every internal variable, in increasing order of `var`.
std::vector<trans> expres(const std::vector<list_bin>& l, int in, int ex);
// Splits the sets for JK and T flip-flops; consumes `t`.
std::vector<trans> decomp(std::vector<trans> t);
