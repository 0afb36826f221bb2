#include "seq.h"

#include <array>
#include <optional>
#include <ostream>
#include <string_view>

#include "affichag.h"
#include "entree.h"
#include "incomp.h"
#include "liste.h"
#include "parametres.h"
#include "scrut.h"
#include "sequent.h"
#include "simpl.h"
#include "travaux.h"

namespace {

// Largest number of variables of an equation: beyond it the 16-bit term numbering breaks.
constexpr int max_variables = 14;

// Asks `invite` until the reply is a number from 0 to `max`; refused replies get no message.
int compte(console& con, std::string_view invite, int max) {
    for (;;) {
        con.out() << invite;
        const reponse r = lire_nombre(con);
        if (r.nombre && r.valeur >= 0 && r.valeur <= max) return r.valeur;
    }
}

// The cover of the terms `L` with the don't-care terms `dc`: none for no term; with
// don't-care terms, `prepare` (which appends to `L` the don't-care terms the cover uses).
liste_cell couverture(int n, liste_mint& L, const liste_mint& dc, equipe& eq) {
    if (L.empty()) return {};
    if (!dc.empty()) return prepare(n, L, dc, eq);
    return simplifie(n, L, {}, eq);
}

// D is the next-state function: 1 where the next value is 1, free in the states never defined.
entree_bascule bascule_d(trans& tr, int n, equipe& eq) {
    liste_cell c = couverture(n, tr.comp, tr.incomp, eq);
    return {'D', std::move(c), std::move(tr.comp), std::move(tr.incomp)};
}

// J from the going-to-1 sets; K from the complement of the staying-at-1 set, where the
// don't-care terms that the staying-at-1 cover takes as 1 become zeros of K.
std::vector<entree_bascule> bascule_jk(trans& tr, int n, equipe& eq) {
    std::vector<entree_bascule> e;
    liste_cell j = couverture(n, tr.comp1, tr.incomp1, eq);
    e.push_back({'J', std::move(j), std::move(tr.comp1), std::move(tr.incomp1)});

    if (!tr.incomp.empty() && !tr.comp.empty()) prepare(n, tr.comp, tr.incomp, eq);
    tr.comp = complement(std::move(tr.comp), n);
    // When only don't-care terms are left the engine gives the empty cover: the constant 0.
    liste_cell k;
    if (!tr.comp.empty()) k = simplifie(n, tr.comp, tr.incomp, eq);
    tr.comp = complement(std::move(tr.comp), n);
    e.push_back({'K', std::move(k), std::move(tr.comp), std::move(tr.incomp)});
    return e;
}

// T is 1 where the variable changes value, free in the states never defined.
entree_bascule bascule_t(trans& tr, int n, equipe& eq) {
    const int p = puis(tr.var);
    liste_mint m;
    liste_mint minc;
    for (const mint& x : tr.comp1)
        if (!(x.numero & p)) m.push_back(x);
    for (const mint& x : tr.incomp)
        if (x.numero & p) minc.push_back(x);
    tr.comp = comple(std::move(tr.comp), n, minc);
    for (const mint& x : tr.comp)
        if (x.numero & p) m.push_back(x);
    for (const mint& x : tr.incomp1)
        if (!(x.numero & p)) minc.push_back(x);
    liste_cell c = couverture(n, m, minc, eq);
    return {'T', std::move(c), std::move(m), std::move(minc)};
}

}  // namespace

std::vector<entree_bascule> entrees_bascule(int choix, trans tr, int n, equipe& eq) {
    switch (choix) {
        case 1:
            return {bascule_d(tr, n, eq)};
        case 2:
            return bascule_jk(tr, n, eq);
        case 3:
            return {bascule_t(tr, n, eq)};
        default:
            return {};
    }
}

void seq(console& con, equipe& eq) {
    // The internal count first, until valid, then the external count, which may not take the
    // total beyond the width of the term numbering.
    const int in = compte(con, "\nNombre de variables internes ? ", max_variables);
    const int ex = compte(con, "Nombre de variables externes (entrees) ? ", max_variables - in);
    con.out() << "\n";
    const int n = in + ex;

    liste_varia list_var = variable(con, 2, n);
    if (list_var.empty()) list_var = cree_liste(ex, in);
    const std::vector<list_bin> l = sequent(con, in, ex, list_var);

    // The equations of each flip-flop type, per internal variable, computed at the first
    // request and kept: the table does not change, so a type asked again prints the same.
    std::array<std::optional<std::vector<std::vector<entree_bascule>>>, 3> equations;
    for (;;) {
        con.out() << "\nQuelle bascule ?\n"
                  << "  1 - bascule D\n"
                  << "  2 - bascule JK\n"
                  << "  3 - bascule T\n"
                  << "  4 - sortie\n"
                  << "\n\tChoix ? ";
        const int choix = scrut(con);
        con.out() << "\n";
        if (choix == 4) return;
        con.out() << "Equations des bascules :\n\n";
        if (choix < 1 || choix > 3) continue;
        std::optional<std::vector<std::vector<entree_bascule>>>& e =
            equations[static_cast<std::size_t>(choix - 1)];
        if (!e) {
            // The term sets are built from the table. One job per internal variable, their
            // equations sharing nothing; each uses up its own term sets. A job that fails
            // fails the whole request, and the sets go with it.
            std::vector<trans> t = expres(l, in, ex);
            if (choix != 1) t = decomp(std::move(t));
            std::vector<std::vector<entree_bascule>> r(t.size());
            eq.en_parallele(t.size(), parametres.bascules_a_la_fois,
                            [&](std::size_t i) { r[i] = entrees_bascule(choix, std::move(t[i]), n, eq); });
            e = std::move(r);
        }
        // The heading letter is the conventional name of the variable: the last letter first.
        int j = 96 + in;
        for (const std::vector<entree_bascule>& variable_interne : *e) {
            for (const entree_bascule& b : variable_interne) {
                con.out() << b.nom << '(' << static_cast<char>(j) << ") = ";
                affiche(con.out(), 2, n, 1, b.c, b.comp, b.incomp, list_var);
                con.out() << (b.nom == 'J' ? "\n" : "\n\n");
            }
            --j;
        }
    }
}
