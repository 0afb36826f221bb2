// Truth-table files in the PLA format: reading, minimisation of every output as the
// combinational dialogue does it, and writing of the result as a PLA or as equations.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "pointeur.h"

// A malformed file: the line (from 1) and what is wrong with it.
struct erreur_pla {
    int ligne = 0;
    std::string message;
};

// Which sets the cube lines give (.type): on-set always except for `r`, don't-care set with
// fd and fdr, off-set with fr, fdr and r. What the given sets leave is off with f and fd,
// don't care with fr and fdr, on with r.
enum class type_pla { f, fd, fr, fdr, r };

// One cube line: its input part as an implicant (first column the heaviest variable) and its
// output characters as written.
struct cube_pla {
    int ligne = 0;
    entier valeur = 0;
    entier masque = 0;
    std::string sorties;
};

struct fichier_pla {
    int n = 0;                         // .i, 0 to 14
    int m = 0;                         // .o, 1 or more
    std::vector<std::string> entrees;  // .ilb, empty when absent
    std::vector<std::string> sorties;  // .ob, empty when absent
    type_pla type = type_pla::fd;
    std::vector<cube_pla> cubes;
    int derniere_ligne = 0;  // the line where reading stopped (.e, or the last line)
};

// The most outputs a file may declare.
constexpr int sorties_max = 4096;

// Reads a whole PLA; throws erreur_pla at the first malformed line.
fichier_pla lire_pla(std::istream& in);

// One output as the engine takes it: the terms of value 1 and the don't-care terms, each in
// increasing order, each term once; a term may stand in both lists.
struct fonction_pla {
    liste_mint comp;
    liste_mint incomp;
};

// The function of output j. Throws erreur_pla, on the line that makes it so, when a term is
// given both as off and as on or don't care.
fonction_pla fonction_sortie(const fichier_pla& f, int j);

// The cover that the combinational dialogue prints as its first result for these terms: the
// sum of products, or with `ps` the cover of the terms of value 0 whose sums make the product
// of sums. Empty when nothing needs covering (constant 0, or 1 with `ps`).
liste_cell couverture(int n, const fonction_pla& f, bool ps);

// The first term where `c` (with `ps`: the cover of the zeros) disagrees with the function on
// its care set, or -1 when it agrees everywhere. A term of both lists is don't care.
int terme_en_defaut(int n, const fonction_pla& f, const liste_cell& c, bool ps);

// The name of input j (.ilb, or a, b, c, ...) and of output j (.ob, or F alone, or F1, F2,
// ... with several outputs).
std::string nom_entree(const fichier_pla& f, int j);
std::string nom_sortie(const fichier_pla& f, int j);

// The formula of a cover in the dialogue's notation, without its backspaces: "z + x*/y", or
// with `ps` "( /y + z ) * ( x + z )"; "0" or "1" for a constant.
std::string formule(const fichier_pla& f, const liste_cell& c, bool ps);

// The literals of a cover (variables present in its implicants, summed).
int litteraux(int n, const liste_cell& c);

// The result as a PLA: the header of `f`, one cube per implicant and per output; with `ps` an
// off-set file (.type r) whose cubes are the covers of the zeros.
void ecrire_pla(std::ostream& out, const fichier_pla& f, const std::vector<liste_cell>& couvertures, bool ps);

// The search time of --exact per output, in seconds, when not given.
inline constexpr double limite_par_defaut = 10.0;

struct options_pla {
    bool ps = false;
    bool equations = false;
    bool stats = false;
    bool verifier = false;
    // Covers of fewest products, then literals, among the covers by primes, searched for at
    // most `limite` seconds per output.
    bool exact = false;
    double limite = limite_par_defaut;
    // Outputs minimised at the same time, at most (and at most the machine's threads).
    int fils_max = 4;
};

// The whole program on one input: reads the PLA from `in` (named `nom` in messages),
// minimises every output and writes the result to `out`, statistics and checks to `err`.
// Returns the exit status: 0, 1 when a cover fails the check, 2 for a malformed file (one
// line "nom:line: message" on `err`, nothing on `out`).
int traiter_pla(std::istream& in, const std::string& nom, const options_pla& opt, std::ostream& out,
                std::ostream& err);
