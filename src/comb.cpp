#include "comb.h"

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

void comb(console& con) {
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
        if (!comp.empty() && !incomp.empty()) prepare(n, comp, incomp);
        list_var = variable(con, 1, n);
    } else {
        list_var = variable(con, 1, n);
        out << "\n";
        std::optional<liste_mint> termes = entree_chaine(con, list_var, n);
        if (!termes) throw fin_de_session{0};
        comp = std::move(*termes);
    }

    for (;;) {
        out << "\nDesirez vous avoir le resultat :\n"
            << "   Sous la forme d'une somme de produits (tapez '1') \n"
            << "   Sous la forme d'un produit de sommes (tapez '2') \n"
            << "   Sortie (tapez '3') \n"
            << "\n\tVotre choix ? ";
        const int choix = scrut(con);
        if (choix == 3) break;
        if (choix != 1 && choix != 2) continue;

        // A product of sums is the cover of the terms of value 0, printed by De Morgan.
        if (choix == 2) comp = complement(std::move(comp), n);
        liste_cell c;
        if (!comp.empty()) c = simplifie(n, comp, incomp);
        if (choix == 2) comp = complement(std::move(comp), n);

        out << "\nResultats :\n\n" << "F = ";
        affiche(out, 1, n, choix, c, comp, incomp, list_var);
        out << "\n\n";
    }
}
