// The minimisation engine written plainly, list walk by list walk, as the yardstick for the
// fast engine of src: every lookup walks a list from its head, every cell carries its own
// covered-term list. Slow (quadratic and worse), exact.
#pragma once

#include <vector>

#include "pointeur.h"
#include "trace.h"

namespace reference {

// A covering-table row, the program's own record.
using ligne = base;
using liste_ligne = std::vector<ligne>;

int appart(int num, const liste_mint& m);
int appartient(int num, const liste_cell& c);

int existe_pas(int v, int m, const liste_cell& cel);
int pas_utilise(const liste_mint& mi, const liste_cell& cel1);
int non_utilise(const liste_mint& mi, const std::vector<ens>& en);

int non_nul(int n, const liste_ligne& cal);
int existe_non_nul(const liste_ligne& cal, int* p);
int compte(const liste_mint& mi, const liste_ligne& cal, int* t);

std::vector<ens> initial(int n, const liste_mint& reunion);
// The candidate list that the merging passes hand to the cover selection; with `trace`, each
// pass's nodes as it starts, the cells that merged and what it put aside.
liste_cell candidats(int n, const liste_mint& reunion, trace_minimisation* trace = nullptr);
// With `trace`: the passes, the candidates and the choices, as the engine's trace records them.
liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp, trace_minimisation* trace = nullptr);

liste_ligne calcul(const liste_cell& donne);
void mac_clusk(const liste_cell& donne, liste_cell& res, liste_ligne& cal, std::vector<choix_trace>* choix = nullptr);
liste_cell ligne_base(liste_cell donne, const liste_mint& incomp, std::vector<choix_trace>* choix = nullptr);

liste_cell prepare(int n, liste_mint* comp, const liste_mint& incomp);

}  // namespace reference
