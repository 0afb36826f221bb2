// The check of the cells that a node forming in a pass puts aside: a cell that merged with no
// cell of the next node is put aside unless the cells its node formed before reaching it hold
// its every term. Most cells are settled at once (some term of theirs surely lies outside);
// the doubtful ones are checked against the node's new list walked in order, or, when few,
// term by term.
#pragma once

#include <cstdint>
#include <vector>

#include "cube.h"
#include "niveaux.h"
#include "ordres.h"

// What the check of pass k reads, all computed before the nodes are examined and only read
// while they are: the level the pass formed and the values of the node's count.
struct niveau_forme {
    const espace& esp;
    const rangs& ordres;
    const niveau& courant;                       // the implicants with k absent variables
    const std::vector<std::uint64_t>& forme_un;  // the values with an implicant in courant
    const std::vector<std::uint64_t>& classe;    // the values of the node's count
};

// The cells to check of a node (count `compte`) that formed in pass k: per piece of the
// search of cells without partner, per count, those of that count. Returns those the node puts
// aside, in order of place in the node.
using par_morceau = std::vector<std::vector<std::vector<cube>>>;
std::vector<cube> controle_douteux(const niveau_forme& f, unsigned k, const par_morceau& a_tester,
                                   unsigned compte);
