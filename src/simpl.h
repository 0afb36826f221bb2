// Prime implicant generation by grouping and merging passes.
#pragma once

#include "parametres.h"
#include "pointeur.h"
#include "travaux.h"

struct trace_minimisation;

// The candidate implicants that the merging passes put aside, in order: the cells of the first
// group when no pass forms anything more, then every cell set aside along the way. Copies of one
// implicant, and implicants inside larger ones, are kept. Only the first two occurrences of a
// term in `reunion` are read (a third changes no cover). Terms outside 0 .. 2^14 - 1 are left
// out; an empty list when no term is left.
liste_cell candidats(int n, const liste_mint& reunion, equipe& eq = equipe_seule());
// Those of them that hold a term of `reunion` not in `incomp`, in the same order: the only
// ones the cover selection reads (the others change no row's count and are never taken).
liste_cell candidats(int n, const liste_mint& reunion, const liste_mint& incomp, equipe& eq = equipe_seule());

// A cover of the function whose terms are `reunion` (not empty); the terms of `incomp` need
// no cover. Neither list is changed. The cover is empty when no term needs one. With `trace`,
// the passes and the selection are recorded there as they run. The jobs of both run on the
// threads of `eq`.
liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp,
                     trace_minimisation* trace = nullptr, equipe& eq = equipe_seule());
// The same, with what the minimisation did in `stats`.
liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp, statistiques_moteur& stats,
                     equipe& eq = equipe_seule());
inline liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp, equipe& eq) {
    return simplifie(n, reunion, incomp, nullptr, eq);
}
