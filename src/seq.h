// Sequential dialogue and flip-flop equations.
#pragma once

#include <vector>

#include "console.h"
#include "pointeur.h"
#include "travaux.h"

void seq(console& con, equipe& eq = equipe_seule());

// One flip-flop input: the letter of its heading (D, J, K or T), its cover, and the terms of
// value 1 and the don't-care terms it was minimised from.
struct entree_bascule {
    char nom = 'D';
    liste_cell c;
    liste_mint comp;
    liste_mint incomp;
};

// The inputs of one flip-flop for the menu choice 1 (D, from a record of `expres`), 2 (J then
// K) or 3 (T), both from a record of `decomp`; nothing for any other choice. Minimised over
// n variables; the record's lists are used up.
std::vector<entree_bascule> entrees_bascule(int choix, trans tr, int n, equipe& eq = equipe_seule());
