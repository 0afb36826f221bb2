// Expression reader: scanner of sum-of-products texts and their expansion into terms.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "console.h"
#include "pointeur.h"

// Scanner over one expression text: holds the number of variables and the read position.
// The recognition pass (`somme`, `produit`, `signal`, identifier readers) decides whether the
// text from the read position to its end is an expression and builds nothing; the conversion
// pass (`converse_*`, weight readers) runs on an accepted text only, after `rembobine`.
// Both passes are loops: their depth does not grow with the text.
class lecteur {
public:
    lecteur(std::string_view texte, int taille) : texte_(texte), TAILLE(taille) {}

    // Back to the start of the text, between the two passes.
    void rembobine() { pos_ = 0; }
    std::size_t position() const { return pos_; }
    // True when the whole text has been consumed.
    bool fin() const { return pos_ >= texte_.size(); }

    // Skips blanks; the character there (NUL at the end of the text), not consumed.
    char lire_c();
    // Conventional identifier: one letter among the first TAILLE. Consumes the run of a-z.
    int lire_identifiant_c();
    // Named identifier: the run of letters and digits equals a name of weight position >= 1.
    int lire_identifiant_chaine(const liste_varia& list_var);
    int signal(const liste_varia& list_var);
    int produit(const liste_varia& list_var);
    // 1 when the text from the read position to its end is a valid expression, else 0.
    int somme(const liste_varia& list_var);

    // Skips blanks; the weight position TAILLE - (c - 'a') of the letter c there, not consumed.
    int poids_c();
    // Consumes blanks and the run of letters and digits; TAILLE - j for the first name equal
    // to it (0-based position j), or 0 when none is.
    int poids_chaine(const liste_varia& list_var);
    poids_var converse_signal(const liste_varia& list_var);
    tab_var converse_produit(const liste_varia& list_var);
    std::vector<tab_var> converse_somme(const liste_varia& list_var);

private:
    // Consumes blanks and the maximal run of letters and digits; returns the run.
    std::string_view lire_run_alnum();
    // Position j of the first name equal to `mot`, if any.
    static std::optional<std::size_t> cherche_nom(std::string_view mot, const liste_varia& list_var);

    std::string_view texte_;
    std::size_t pos_ = 0;
    int TAILLE;
};

// 2^(n-1) for n >= 1, and 1 for n <= 1.
int puissance_2(int n);
// Sum of puissance_2(poids) * valeur over the literals.
int cal(const std::vector<poids_var>& p);

// One node per product that covers some term, in written order: its base term (the plain
// literals' weights) and its absent variables in increasing weight position, digits at 0.
// A variable written twice with the same sign counts once; a product holding a variable both
// plain and complemented covers nothing and gives no node.
std::vector<list_bin> cons_bin(const std::vector<tab_var>& tab, int taille);
// Replaces `comp` by the terms of every product in order, each product's terms increasing;
// a term covered by several products is listed once for each of them, at most twice in all
// (further copies change no cover).
void entry(liste_mint& comp, const std::vector<list_bin>& list_binaire);

// Terms of value 1 of the expression `texte` over `taille` variables, or nothing when the text
// is not accepted. "1" alone is the constant 1 (every term). An accepted expression whose
// every product is empty yields an empty list.
std::optional<liste_mint> interprete_chaine(std::string_view texte, const liste_varia& list_var, int taille);

// Prints the expression prompt, reads one word and returns the terms at which the expression
// is 1, in expansion order (repeats kept); nothing when the text is not accepted (the end of
// input counts as an empty, rejected text). An accepted expression may give no term at all.
std::optional<liste_mint> entree_chaine(console& con, const liste_varia& list_var, int taille);
