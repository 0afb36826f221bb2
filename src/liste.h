// Conventional variable names of the sequential dialogue.
#pragma once

#include "pointeur.h"

varia new_entree(int n);                 // "e<n>"
varia new_etat(int n);                   // the letter of code n + 96
liste_varia cree_liste(int ex, int in);  // e1 .. e<ex>, then a, b, ... (in letters)
