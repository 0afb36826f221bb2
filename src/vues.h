// What the views of one function share: the function with its variable names, and its one
// minimisation, traced, whose cover is the printed formula.
#pragma once

#include <string>
#include <vector>

#include "fonct.h"
#include "pla.h"
#include "pointeur.h"
#include "trace.h"

// A function of n variables (at most 14), the names heaviest first.
struct fonction_vue {
    std::string nom = "F";  // the output's name in a file
    int n = 0;
    std::vector<std::string> noms;
    // The terms of value 1 and the don't-care terms, in the order given (repeats kept, as the
    // dialogue keeps them).
    fonction_pla termes;
};

// The names a, b, c, ... for n variables.
std::vector<std::string> noms_conventionnels(int n);

// The function's minimisation as the dialogue does it for its first result (the sum of
// products, or with `ps` the product of sums): the cover, the formula printed, and the trace
// of the engine call that gave the cover.
struct minimisation_vue {
    fonction_vue f;
    bool ps = false;
    liste_cell couverture;
    std::string formule;
    trace_minimisation trace;
    // Per term: '1', '0' or '-' (don't care, also a term given both as 1 and as don't care).
    std::string valeurs;
    // The term list the engine minimised: the terms of value 1 and the don't-care terms the
    // first cover used (with `ps`, the others).
    std::vector<int> minimises;
};
minimisation_vue minimiser_vue(fonction_vue f, bool ps);

// The header of a one-output PLA of f: its count and names, for the writers of pla.h.
fichier_pla en_tete_pla(const fonction_vue& f);

// The text of one product of the cover ("/a*b"), or with `ps` one sum ("( a + /b )"); the
// constant "1" (or "0") for the whole space.
std::string texte_produit(const minimisation_vue& m, cube c);
// An implicant in the tabulation's notation, heaviest variable first: "0-1".
std::string texte_bits(int n, cube c);
// The letter of the k-th product of the cover: A to Z, then a to z, then A2, B2, ...
std::string lettre(std::size_t k);

// The names of variables [debut, debut + nb) together, as a label writes them: "ab", or
// "x1,x2" when a name is longer than a letter.
std::string noms_ensemble(const fonction_vue& f, int debut, int nb);
// s padded with blanks to `largeur`, on the right (a_largeur) or on the left (a_droite).
std::string a_largeur(std::string s, std::size_t largeur);
std::string a_droite(const std::string& s, std::size_t largeur);

inline cube cube_de(const cell& c) {
    return cube{static_cast<std::uint16_t>(c.valeur), static_cast<std::uint16_t>(c.masque)};
}
// Whether term t lies in c.
inline bool dans(cube c, unsigned t) { return (t & ~unsigned{c.masque}) == c.valeur; }
