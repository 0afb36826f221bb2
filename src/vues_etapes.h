// The steps of one minimisation as the engine took them: the tabulation pass by pass, the
// candidates, the prime implicant chart with the choices in order, and the cover.
#pragma once

#include <string>
#include <vector>

#include "vues.h"

constexpr int etapes_variables_max = 8;

// The chart: the terms to cover (columns, in order of first appearance among the candidates'
// covered terms) by the candidates (rows, in order).
struct tableau_etapes {
    std::vector<unsigned> colonnes;
    std::vector<bool> essentiel;  // per candidate: taken as the only candidate of a term
    std::vector<int> rang_choix;  // per candidate: its place in the cover from 1, or 0
};
tableau_etapes tableau_de(const minimisation_vue& m);

// The steps as text. Throws erreur_vue beyond 8 variables.
std::string etapes_texte(const minimisation_vue& m);
