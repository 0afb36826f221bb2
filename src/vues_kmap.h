// The Karnaugh map of a function of at most 6 variables, with the cover's products as groups.
#pragma once

#include <string>
#include <vector>

#include "vues.h"

constexpr int kmap_variables_max = 6;

// The layout: `cartes` maps of 2^lignes_vars rows by 2^colonnes_vars columns (5 variables: two
// maps, one per value of the first; 6: four, by the first two in Gray order). Rows take the
// heaviest variables after those of the maps, columns the rest; each in Gray order.
struct plan_kmap {
    int n = 0;
    int cartes_vars = 0, lignes_vars = 0, colonnes_vars = 0;
    int cartes() const { return 1 << cartes_vars; }
    int lignes() const { return 1 << lignes_vars; }
    int colonnes() const { return 1 << colonnes_vars; }
    // The term shown in row l, column c of map k.
    unsigned terme(int k, int l, int c) const;
};
plan_kmap plan_de(int n);

// The Gray code of i, as the labels write it on `bits` bits: "01".
std::string gray(int i, int bits);

// A product of the cover (with `ps` a sum) and the map's cells it covers.
struct groupe_kmap {
    std::string lettre;
    std::string texte;  // the product as the formula writes it
    cube c;
    std::vector<unsigned> termes;  // the terms of its cells, in increasing order
};
// The cover's products in order, each a group.
std::vector<groupe_kmap> groupes_de(const minimisation_vue& m);

// The map as text: the formula, the maps side by side with their labels, each cell's value
// (1, 0 or - for don't care) followed by the letters of the groups that hold it, then the
// legend. Throws erreur_vue beyond 6 variables.
std::string kmap_texte(const minimisation_vue& m);
