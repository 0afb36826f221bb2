// Records shared by the whole program: terms, implicants, groups, counts, names, products,
// state table and next-state sets, with their constructors.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Every term number, mask, weight, count and reply is a 16-bit signed integer.
using entier = std::int16_t;

// One term number in a list (also a state number in the list of defined states).
struct no_minterm {
    entier numero = 0;
};
using mint = no_minterm;
using liste_mint = std::vector<mint>;

// One implicant: bit k of `masque` set means the variable of weight 2^k is absent;
// `valeur` holds the present variables' values and 0 under the mask; `no` lists every
// term the implicant covers.
struct cellule {
    entier valeur = 0;
    entier masque = 0;
    liste_mint no;
};
using cell = cellule;
using liste_cell = std::vector<cell>;

// One group of implicants whose values have the same number of 1 bits.
struct ensemble {
    liste_cell element;
};
using ens = ensemble;

// One row of the covering table: a term and how many candidates still cover it
// (0 once the term needs no cover).
struct lig_base {
    entier min = 0;
    std::int32_t nb = 1;
};
using base = lig_base;

// One variable name. (The record is named by its short type name only: `variable` is the
// naming question's function.)
struct varia {
    std::string var;
};
using liste_varia = std::vector<varia>;

// A pair of integers: an absent variable of a product (weight position, current digit),
// or a transition of the state table (input combination, next state).
struct binaire {
    entier poids = 0;
    entier bin = 0;
};
using bin = binaire;

// A product being expanded (base term, absent variables), or one state of the state table
// (state number, its transitions).
struct list_binaire {
    entier valeur = 0;
    std::vector<bin> terme;
};
using list_bin = list_binaire;

// One literal of a product while an expression is read: weight position, 1 plain / 0 complemented.
struct poids_variable {
    entier poids = 0;
    entier valeur = 0;
};
using poids_var = poids_variable;

// One product of a sum while an expression is read.
struct tableau_poids_var {
    std::vector<poids_var> terme;
};
using tab_var = tableau_poids_var;

// The next-state term sets of one internal variable (weight 2^var).
struct transition {
    entier var = 0;
    liste_mint comp;
    liste_mint incomp;
    liste_mint comp1;
    liste_mint incomp1;
};
using trans = transition;

mint new_mint(entier no);
// A new implicant with a copy of the covered-term list `m`.
cell new_cell(entier val, entier masq, const liste_mint& m);
base new_base(entier n);
varia new_varia(std::string_view chaine);
bin new_bin(entier poids, entier b);
list_bin new_list_bin(entier n);
trans new_trans(entier v);
