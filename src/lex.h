// Expression reader: scanner of sum-of-products texts and their expansion into terms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console.h"
#include "pointeur.h"

// One product as the scanner reads it: the weight positions written plain (`vrai`) and
// complemented (`faux`), bit r-1 for position r. A variable written twice with the same sign
// counts once; one written with both signs makes the product cover nothing.
struct produit_lu {
    std::uint32_t vrai = 0;
    std::uint32_t faux = 0;
};

// Scanner over one expression text: holds the number of variables and the read position.
// One pass over the text decides whether it is an expression and, as it goes, hands each
// product read to the caller; the caller drops what it built when the text is refused.
// The pass is a loop: its depth does not grow with the text.
class lecteur {
public:
    lecteur(std::string_view texte, int taille) : texte_(texte), TAILLE(taille) {}

    std::size_t position() const { return pos_; }
    // True when the whole text has been consumed.
    bool fin() const { return pos_ >= texte_.size(); }

    // Skips blanks; the character there (NUL at the end of the text), not consumed.
    char lire_c();
    // Conventional identifier: a run of exactly one letter c among the first TAILLE gives its
    // weight position TAILLE - (c - 'a'); anything else 0. Consumes blanks and the run of a-z.
    int lire_identifiant_c();
    // Named identifier: the weight position TAILLE - j of the first name (0-based position
    // j < TAILLE) equal to the run of letters and digits; 0 when none is. Consumes blanks and
    // the run.
    int lire_identifiant_chaine(const liste_varia& list_var);
    // Literal: an optional '/' then an identifier of the mode. 1 when valid, and then `l`
    // holds its weight position and sign (1 plain, 0 complemented); else 0.
    int signal(const liste_varia& list_var, poids_var& l);
    // Product: literals joined by '*'. 1 when valid, and then `p` holds it; else 0.
    int produit(const liste_varia& list_var, produit_lu& p);
    // 1 when the text from the read position to its end is a valid expression, else 0.
    // Every product read, in written order, is handed to `recoit` (also those read before a
    // fault is found).
    template <class F>
    int somme(const liste_varia& list_var, F&& recoit) {
        for (;;) {
            produit_lu p;
            if (!produit(list_var, p)) return 0;
            recoit(p);
            const char c = lire_c();
            if (fin()) return 1;
            if (c != '+') return 0;
            ++pos_;
        }
    }
    int somme(const liste_varia& list_var) {
        return somme(list_var, [](produit_lu) {});
    }

private:
    // Consumes blanks and the maximal run of letters and digits; returns the run.
    std::string_view lire_run_alnum();
    // Position j of the first name equal to `mot`, if any.
    static std::optional<std::size_t> cherche_nom(std::string_view mot, const liste_varia& list_var);

    std::string_view texte_;
    std::size_t pos_ = 0;
    int TAILLE;
};

// 2^(n-1) for n >= 1, and 1 for n <= 1: the term weight of weight position n.
int puissance_2(int n);

// The terms of the products of one expression over `taille` variables (at most 15), built as
// the products are read: in written order, each product's terms increasing (the lightest
// absent variable the fastest digit), and a term kept at its first two places only. The
// minimisation only tells a term held once from a term held several times, so further copies
// change no result; without the bound a long sum of large products would list hundreds of
// millions of terms. Memory: two bytes per term and one per term number, plus two bits per
// possible product once a product of 64 terms or more is met (a product already expanded
// twice is then skipped whole, without enumerating its terms again).
class expansion {
public:
    explicit expansion(int taille);
    void ajoute(produit_lu p);
    liste_mint& termes() { return termes_; }

private:
    int taille_;
    std::vector<std::uint8_t> copies_;
    std::vector<std::uint64_t> produits_vus_;
    liste_mint termes_;
};

// Terms of value 1 of the expression `texte` over `taille` variables, or nothing when the text
// is not accepted. "1" alone is the constant 1 (every term). An accepted expression whose
// every product is empty yields an empty list.
std::optional<liste_mint> interprete_chaine(std::string_view texte, const liste_varia& list_var, int taille);

// Prints the expression prompt, reads one word and returns the terms at which the expression
// is 1, in expansion order (repeats kept); nothing when the text is not accepted (the end of
// input counts as an empty, rejected text). An accepted expression may give no term at all.
std::optional<liste_mint> entree_chaine(console& con, const liste_varia& list_var, int taille);
