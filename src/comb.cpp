#include "comb.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <utility>

#include "affichag.h"
#include "entree.h"
#include "incomp.h"
#include "lex.h"
#include "scrut.h"
#include "simpl.h"

namespace {

// The largest count of variables whose term numbers fit the 16-bit numbering.
constexpr int taille_max = 14;

}  // namespace

void comb(console& con, equipe& eq) {
    std::ostream& out = con.out();
    out << "\nVoulez-vous entrer votre fonction sous forme :\n"
        << "  - d'une succession de minterms (tapez 1)\n"
        << "  - d'une somme de produits (tapez 2)\n"
        << "\n\tVotre choix ? ";
    const int forme = scrut(con);

    int n = -1;
    while (n < 0 || n > taille_max) {
        out << "\nNombre de variables ? ";
        n = scrut(con);
    }
    out << "\n";

    liste_mint comp, incomp;
    liste_varia list_var;
    if (forme == 1) {
        entree(con, n, comp, incomp);
        // Only the extension of `comp` by the don't-care terms the cover uses is kept.
        if (!comp.empty() && !incomp.empty()) prepare(n, comp, incomp, eq);
        list_var = variable(con, 1, n);
    } else {
        list_var = variable(con, 1, n);
        out << "\n";
        std::optional<liste_mint> termes = entree_chaine(con, list_var, n);
        if (!termes) throw fin_de_session{0};
        comp = std::move(*termes);
    }

    // Each cover is computed once and kept. The product of sums is the cover of the terms of
    // value 0; computing it leaves `comp` in increasing order without repeats, the form it
    // keeps from then on, so the sum of products is computed again once after that change.
    std::optional<liste_cell> somme_produits, produit_sommes;
    for (;;) {
        out << "\nDesirez vous avoir le resultat :\n"
            << "   Sous la forme d'une somme de produits (tapez '1') \n"
            << "   Sous la forme d'un produit de sommes (tapez '2') \n"
            << "   Sortie (tapez '3') \n"
            << "\n\tVotre choix ? ";
        const int choix = scrut(con);
        if (choix == 3) break;
        if (choix != 1 && choix != 2) continue;

        if (choix == 1 && !somme_produits)
            somme_produits = comp.empty() ? liste_cell{} : simplifie(n, comp, incomp, eq);
        if (choix == 2 && !produit_sommes) {
            // A product of sums is the cover of the terms of value 0, printed by De Morgan.
            const bool croissante =
                std::adjacent_find(comp.begin(), comp.end(), [](const mint& a, const mint& b) {
                    return a.numero >= b.numero;
                }) == comp.end();
            comp = complement(std::move(comp), n);
            produit_sommes = comp.empty() ? liste_cell{} : simplifie(n, comp, incomp, eq);
            comp = complement(std::move(comp), n);
            if (!croissante) somme_produits.reset();
        }
        const liste_cell& c = choix == 1 ? *somme_produits : *produit_sommes;

        out << "\nResultats :\n\n"
            << "F = ";
        affiche(out, 1, n, choix, c, comp, incomp, list_var);
        out << "\n\n";
    }
}
