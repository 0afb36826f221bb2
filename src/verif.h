// Whether one PLA file implements another: on the care set of the first, every output of the
// second has the same value (the check of espresso's -Dverify, with names matched).
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "pla.h"

// Two files that cannot be compared (their inputs or outputs do not match), or a term given
// both as on and as off in one of them ("B.pla:7: term ..."). The message names the files.
struct erreur_verif {
    std::string message;
};

// A place where B departs from A: a term in A's numbering (first input the heaviest), the
// output by its index in A, and the value of each file there (A's is never don't care).
struct contre_exemple {
    int terme = 0;
    int sortie = 0;
    bool valeur_a = false;
    bool valeur_b = false;
};

// How the inputs and outputs of B stand for those of A: B's index of each of A's. By name
// when both files name them (the same names, in any order), else by position. Throws
// erreur_verif when the counts differ or a name of one file is missing from the other.
struct correspondance {
    std::vector<int> entrees;
    std::vector<int> sorties;
};
correspondance apparier(const fichier_pla& a, const fichier_pla& b, const std::string& nom_a,
                        const std::string& nom_b);

// The first place, output by output in A's order and then by term, where B's on-set differs
// from A's on A's care set; none when B implements A. B's value is its on-set alone (its
// don't-care set is not a choice left open: B is the result being checked). Throws
// erreur_verif for a term given both as on and as off in either file.
std::optional<contre_exemple> comparer_pla(const fichier_pla& a, const fichier_pla& b,
                                           const correspondance& c, const std::string& nom_a,
                                           const std::string& nom_b);

// The line that shows a counterexample: "differ at x=1 y=0: F is 1 in A.pla, 0 in B.pla",
// the names with their control bytes shown as \xHH (une_ligne).
std::string decrire(const fichier_pla& a, const contre_exemple& d, const std::string& nom_a,
                    const std::string& nom_b);

// The whole verification of B (read from `b`) against A (read from `a`), as cmp and diff do
// it: "equal" on `out` and 0, or the first counterexample on `out` and 1, or one line on
// `err` and 2 when a file is malformed or the two cannot be compared.
int verifier_pla(std::istream& a, const std::string& nom_a, std::istream& b, const std::string& nom_b,
                 std::ostream& out, std::ostream& err);
