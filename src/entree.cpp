#include "entree.h"

#include <ostream>

#include "scrut.h"

liste_varia variable(console& con, int i, int n) {
    std::ostream& out = con.out();
    out << "\nVoulez vous entrer :\n";
    out << "  - vos propres noms de variables (tapez 1)\n";
    out << "  - adopter l'ordre conventionnel (tapez 2)\n";
    out << "\n\tVotre choix ? ";
    liste_varia list_var;
    if (scrut(con) != 1) return list_var;
    out << "\nEntrez vos variables dans l'ordre decroissant des poids...\n";
    if (i == 2) out << "  (nom des entrees, puis des variables internes)\n";
    for (int poids = 1; poids <= n; ++poids) {
        out << "Variable ? ";
        auto mot = con.lire_mot();
        if (!mot) throw fin_de_session{0};
        list_var.push_back(new_varia(*mot));
    }
    return list_var;
}

namespace {

// Reads one list of term numbers below `p`. A reply that is no number ends it, and so does
// 100 when it is not itself a term; out-of-range numbers are dropped without a new prompt.
liste_mint lire_termes(console& con, entier p) {
    // The prompts kept back go out with the list, however it ends.
    struct invites_en_sortie {
        console& con;
        ~invites_en_sortie() { con.deverser(); }
    } garde{con};
    liste_mint l;
    for (;;) {
        con.ecrire("  terme no : ");
        for (;;) {
            const reponse r = lire_nombre(con);
            if (!r.nombre) return l;
            const entier i = r.valeur;
            if (i >= 0 && i < p) {
                l.push_back(new_mint(i));
                break;
            }
            if (i == 100) return l;
        }
    }
}

}  // namespace

void entree(console& con, int n, liste_mint& comp, liste_mint& incomp) {
    entier p = 1;
    for (int k = 0; k < n; ++k) p = static_cast<entier>(p * 2);
    con.out() << "Numeros des termes valant 1 :\n";
    comp = lire_termes(con, p);
    con.out() << "\nNumeros des termes valant phi :\n";
    incomp = lire_termes(con, p);
}
