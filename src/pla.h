// Truth-table files in the PLA format: reading, minimisation of every output as the
// combinational dialogue does it, and writing of the result as a PLA, as eqntott or ABC
// equations, as BLIF, as Verilog or as the dialogue's equations.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "pointeur.h"
#include "travaux.h"

// A malformed file, or a name the chosen format cannot hold: the line (from 1; 0 when no line
// is at fault) and what is wrong.
struct erreur_pla {
    std::int64_t ligne = 0;
    std::string message;
};

// Which sets the cube lines give (.type): f the on-set, d the don't-care set, r the off-set.
// What the given sets leave is off with f, fd and d, don't care with fr and fdr, on with r
// and dr.
enum class type_pla { f, fd, fr, fdr, r, d, dr };

// One cube: its input part as an implicant (first column the heaviest variable) and, for
// every output, the sets the cube lines put it in: a sum of the bits below (0: none). Cubes
// with the same input part are one cube; `ligne` is the last line that added to it.
enum : std::uint8_t { dans_on = 1, dans_dc = 2, dans_off = 4 };
struct cube_pla {
    std::int64_t ligne = 0;
    entier valeur = 0;
    entier masque = 0;
    std::string sorties;
};

// A warning of the reader (a directive skipped, text taken as a comment).
struct avertissement_pla {
    std::int64_t ligne = 0;
    std::string message;
};

struct fichier_pla {
    int n = 0;                         // .i, 0 to 14
    int m = 0;                         // .o, 1 or more
    std::vector<std::string> entrees;  // .ilb, empty when absent
    std::vector<std::string> sorties;  // .ob, empty when absent
    std::int64_t ligne_ilb = 0, ligne_ob = 0;
    type_pla type = type_pla::fd;
    std::vector<cube_pla> cubes;
    std::vector<std::string> commentaires;  // the comment lines, '#' included, in order
    std::vector<avertissement_pla> avertissements;
    std::int64_t avertissements_de_plus = 0;  // warnings past the ones kept
    std::int64_t derniere_ligne = 0;          // the line where reading stopped (.e, or the last line)
};

// The most outputs a file may declare, and the longest name.
constexpr int sorties_max = 4096;
constexpr std::size_t nom_max = 255;

// Reads a whole PLA as espresso reads it: the file is a stream of characters, a cube may
// span lines and blanks, tabs and '|' may stand anywhere in it. Throws erreur_pla at the
// first malformed place.
fichier_pla lire_pla(std::istream& in);

// A word of the file as it may be shown on a terminal: control bytes and bytes past ASCII as
// \xHH, cut after 40 characters with "...".
std::string montre_mot(std::string_view mot);

// One output as the engine takes it: the terms of value 1 and the don't-care terms, each in
// increasing order, each term once; a term may stand in both lists.
struct fonction_pla {
    liste_mint comp;
    liste_mint incomp;
};

// The function of output j. Throws erreur_pla, on the line that makes it so, when a term is
// given both as on and as off; a term given as don't care and as off is off.
fonction_pla fonction_sortie(const fichier_pla& f, int j);

// The cover that the combinational dialogue prints as its first result for these terms: the
// sum of products, or with `ps` the cover of the terms of value 0 whose sums make the product
// of sums. Empty when nothing needs covering (constant 0, or 1 with `ps`). Minimised on the
// threads of `eq`. With `trace`, the minimisation that gives the cover is recorded there (none
// when nothing needs covering).
struct trace_minimisation;
liste_cell couverture(int n, const fonction_pla& f, bool ps, equipe& eq = equipe_seule(),
                      trace_minimisation* trace = nullptr);

// An implicant without its term list, as the writers take it.
struct produit {
    entier valeur = 0;
    entier masque = 0;
};
using produits = std::vector<produit>;
produits sans_termes(const liste_cell& c);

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
std::string formule(const fichier_pla& f, const produits& c, bool ps);

// The literals of a cover (variables present in its implicants, summed).
int litteraux(int n, const liste_cell& c);
int litteraux(int n, const produits& c);

// The formats the result can be written in.
enum class format_pla { pla, eqntott, eqn, blif, verilog, equations };

// The format named by `nom` ("pla", "eqntott", "eqn", "blif", "verilog", "equations");
// false when it names none.
bool format_de(std::string_view nom, format_pla& format);

// Throws erreur_pla when a name of `f` cannot be written in `format` without ambiguity.
void verifier_noms(const fichier_pla& f, format_pla format);

// The result in `format`, one cover per output; with `ps` the covers are those of the zeros
// (a product of sums). `modele` names the BLIF model and the Verilog module. The PLA has one
// row per distinct input part, the file's comments at the top; with `ps` it is an off-set file
// (.type r). Names are checked first (verifier_noms).
void ecrire(std::ostream& out, format_pla format, const fichier_pla& f,
            const std::vector<produits>& couvertures, bool ps, std::string_view modele);

// The result as a PLA (as `ecrire` with format_pla::pla).
void ecrire_pla(std::ostream& out, const fichier_pla& f, const std::vector<liste_cell>& couvertures, bool ps);

// The search time of --exact per output, in seconds, when not given.
inline constexpr double limite_par_defaut = 10.0;

struct options_pla {
    bool ps = false;
    bool equations = false;  // the same as format = equations
    format_pla format = format_pla::pla;
    bool stats = false;
    bool verifier = false;
    // Covers of fewest products, then literals, among the covers by primes, searched for at
    // most `limite` seconds per output.
    bool exact = false;
    double limite = limite_par_defaut;
    // Every output minimised together, a product serving several: the rows are minimised.
    bool partage = false;
    // Outputs minimised at the same time, at most (and at most the machine's threads).
    int fils_max = 4;
};

// The whole program on one input: reads the PLA from `in` (named `nom` in messages),
// minimises every output and writes the result to `out` once every output is minimised, the
// reader's warnings, statistics and checks to `err`. Returns the exit status: 0, 1 when a
// cover fails the check, 2 for a malformed file or a name the format cannot hold (one line
// "nom:line: message" on `err`, nothing on `out`).
int traiter_pla(std::istream& in, const std::string& nom, const options_pla& opt, std::ostream& out,
                std::ostream& err);
