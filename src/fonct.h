// Covering table and cover selection on candidate implicants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "cube.h"
#include "parametres.h"
#include "pointeur.h"
#include "travaux.h"

// Lists the covered terms of candidate i, in their order, at the end of `no`.
using termes_candidat = std::function<void(std::size_t i, liste_mint& no)>;

// Lists the covered terms of candidate i that are in `parmi`, in their order, at the end of
// `t`: the same order as termes_candidat's, which the merging passes give at less cost.
using termes_parmi_candidat =
    std::function<void(std::size_t i, const ensemble_termes& parmi, std::vector<std::uint16_t>& t)>;

// The cover chosen among the candidates `cands` (copies and nested implicants included) of a
// function of `largeur` variables, the terms of `incomp` needing no cover: the covering table's
// rows are the distinct terms in order of first appearance (candidates in order, each one's
// covered terms in order); each row whose count is 1 when reached takes its only candidate;
// when none does, the earliest candidate with the most terms still to cover is taken; then, for
// the first row still to cover, the candidate holding it with the most terms still to cover,
// then the largest, then the earliest. Each chosen cell holds the covered terms of the first
// candidate with its implicant. Empty when no term needs a cover. For the greedy completion,
// the candidates holding each term still to cover are listed per word of 64 terms when they
// hold at most `index_max` terms still to cover all told (the list then takes at most that many
// entries, 4 bytes each), else found by value each time.
// `termes_parmi`, when given, lists the rows that a candidate meets first. Both listers may be
// called from several threads at once: they only read.
// With `trace`, each choice is recorded there as it is made; with `stats`, what the selection
// did.
inline constexpr std::size_t index_max_par_defaut = parametres.index_max;
struct trace_minimisation;
liste_cell choisir_couverture(const std::vector<cube>& cands, int largeur, const liste_mint& incomp,
                              const termes_candidat& termes, std::size_t index_max = index_max_par_defaut,
                              const termes_parmi_candidat* termes_parmi = nullptr,
                              trace_minimisation* trace = nullptr, equipe& eq = equipe_seule(),
                              statistiques_moteur* stats = nullptr);
