// The entry point of the CBC module (libquintex_cbc.so), in plain C types: the module links
// CBC, the program loads it when a covering problem first needs it.
#pragma once

extern "C" {

// A covering problem: row r is covered by the columns colonnes[debut[r]] .. colonnes[debut[r+1]-1];
// `depart` (one byte per column, or null) a cover to start from. The search stops after
// `secondes`, its first relaxation after `secondes_racine`. With `max_colonnes` >= 0, at most
// that many columns are chosen (exactly that many with `colonnes_exactes`). With
// `sans_heuristiques`, CBC's heuristics are left out (the search starts from `depart`); with
// `heuristiques_si_loin` (whole costs), they are left out when `depart` costs at most one more
// than the first relaxation rounded up. With `sans_branchement_fort`, CBC branches without
// trying its candidates first (strong branching); with `noeuds_max` >= 0, it stops after that
// many nodes.
struct quintex_cbc_entree {
    int lignes;
    const int* debut;
    const int* colonnes;
    int nb_colonnes;
    const long long* couts;
    const unsigned char* depart;
    double secondes;
    double secondes_racine;
    int fils;
    int max_colonnes;
    int colonnes_exactes;
    int sans_heuristiques;
    int heuristiques_si_loin;
    int sans_branchement_fort;
    int noeuds_max;
};

// The columns chosen (one byte per column, 1 when chosen; all 0 when none was found), whether
// a lower bound is known and the best one CBC proved, whether it proved its cover optimal, its
// nodes.
struct quintex_cbc_sortie {
    unsigned char* choisies;
    int borne_connue;
    double borne;
    int optimal;
    long long noeuds;
};

using quintex_cbc_resoudre_t = void(const quintex_cbc_entree*, quintex_cbc_sortie*);
void quintex_cbc_resoudre(const quintex_cbc_entree* e, quintex_cbc_sortie* s);
}
