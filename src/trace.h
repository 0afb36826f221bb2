// An optional record of one minimisation, for the views that show the method: each merging
// pass's nodes in the order of the classical tabulation, which cells merged, what the pass put
// aside; the candidates; the cover selection's choices in order. The engine fills it only when
// the caller hands one over, and then computes exactly what it computes without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fonct.h"
#include "pointeur.h"

// One node as a pass starts: its cells' values have `compte` 1 bits.
struct noeud_trace {
    unsigned compte = 0;
    std::vector<cube> cellules;      // in the node's order
    std::vector<liste_mint> termes;  // per cell: its covered terms, in order
    std::vector<bool> fusionnee;     // per cell: it merges with a cell of a neighbouring node
};

struct passe_trace {
    std::vector<noeud_trace> noeuds;  // as the pass starts
    std::vector<cube> mis_de_cote;    // the candidates the pass put aside, in order
};

enum class sorte_choix : std::uint8_t {
    essentiel,  // the only candidate of its row
    taille,     // no essential implicant: the earliest with the most terms to cover
    glouton,    // the greedy completion, for the first row still to cover
};

struct choix_trace {
    sorte_choix sorte = sorte_choix::essentiel;
    int ligne = -1;            // the term whose row drove the choice; -1 for the choice by size
    std::size_t candidat = 0;  // its place among the candidates
};

struct trace_minimisation {
    std::vector<passe_trace> passes;
    // The candidates handed to the selection, in order, each with its covered terms in order:
    // the last pass's first node, then everything put aside.
    liste_cell candidats;
    std::vector<choix_trace> choix;  // in the order made: the cover's order
};

// Marks the cells of p's nodes that merge: with a cell of the next node (same mask, values one
// variable apart) or of the node before.
void marquer_fusions(passe_trace& p);
