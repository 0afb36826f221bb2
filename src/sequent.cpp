#include "sequent.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "lex.h"
#include "scrut.h"

namespace {

entier e16(int v) { return static_cast<entier>(v); }

// Asks "\tNouvel etat ? " until the reply is a number from 0 to S - 1; a reply that is no
// number (an empty line included) is refused like any other, never read as a state.
entier nouvel_etat(console& con, int S) {
    for (;;) {
        con.out() << "\tNouvel etat ? ";
        std::optional<entier> k = lire_nombre(con);
        if (k && *k >= 0 && *k < S) {
            con.out() << "\n";
            return *k;
        }
    }
}

// Asks "Etat ? " (after the list of the states defined so far) until the reply is a state or
// ends the table. A reply that is no number ends it, and so does 100 when 100 is no state.
std::optional<entier> question_etat(console& con, int S, const liste_mint& liste_etat) {
    for (;;) {
        if (!liste_etat.empty()) affiche_etat(con.out(), liste_etat);
        con.out() << "Etat ? ";
        std::optional<entier> s = lire_nombre(con);
        if (!s) return std::nullopt;
        if (*s >= 0 && *s < S) return s;
        if (*s == 100) return std::nullopt;
    }
}

// Transitions of one state whose inputs are given by expressions. The entry ends on a
// rejected expression (every combination without a record then leads back to `s`), or as soon
// as every input combination has at least one record.
std::vector<bin> transitions(console& con, entier s, int S, int E, int ex, const liste_varia& externes) {
    std::vector<bin> terme;
    std::vector<bool> vu(static_cast<std::size_t>(std::max(E, 0)), false);
    int distincts = 0;
    for (;;) {
        std::optional<liste_mint> expr = entree_chaine(con, externes, ex);
        if (!expr) {
            for (int c = 0; c < E; ++c)
                if (!vu[static_cast<std::size_t>(c)]) terme.push_back(new_bin(e16(c), s));
            return terme;
        }
        entier k = nouvel_etat(con, S);
        for (const mint& m : *expr) {
            terme.push_back(new_bin(m.numero, k));
            if (m.numero >= 0 && m.numero < E && !vu[static_cast<std::size_t>(m.numero)]) {
                vu[static_cast<std::size_t>(m.numero)] = true;
                ++distincts;
            }
        }
        if (distincts == E) return terme;
    }
}

}  // namespace

int puis(int i) {
    entier p = 1;
    for (int k = 0; k < i; ++k) p = e16(p * 2);
    return p;
}

int not_in(const std::vector<bin>& b, int i) {
    return std::none_of(b.begin(), b.end(), [i](const bin& r) { return r.poids == i; }) ? 1 : 0;
}

int not_app(const std::vector<list_bin>& l, int i) {
    return std::none_of(l.begin(), l.end(), [i](const list_bin& r) { return r.valeur == i; }) ? 1 : 0;
}

void affiche_etat(std::ostream& out, const liste_mint& liste_etat) {
    out << "\nEtat(s) deja defini(s) :\n";
    for (const mint& m : liste_etat) out << "            etat " << m.numero << "\n";
}

void concat_etat(liste_mint& liste_etat, int numero) { liste_etat.push_back(new_mint(e16(numero))); }

std::vector<list_bin> sequent(console& con, int in, int ex, const liste_varia& list_var) {
    const int S = puis(in);
    const int E = puis(ex);
    // Only the external variables may be named in a transition expression.
    const auto nb_ext = static_cast<std::size_t>(std::clamp(ex, 0, static_cast<int>(list_var.size())));
    const liste_varia externes(list_var.begin(), list_var.begin() + static_cast<std::ptrdiff_t>(nb_ext));

    std::vector<list_bin> table;
    liste_mint liste_etat;
    std::vector<bool> defini(static_cast<std::size_t>(std::max(S, 0)), false);
    con.out() << "\n";
    for (;;) {
        std::optional<entier> s = question_etat(con, S, liste_etat);
        if (!s) break;
        concat_etat(liste_etat, *s);
        defini[static_cast<std::size_t>(*s)] = true;
        list_bin noeud = new_list_bin(*s);
        if (E == 1)
            noeud.terme.push_back(new_bin(0, nouvel_etat(con, S)));
        else
            noeud.terme = transitions(con, *s, S, E, ex, externes);
        table.push_back(std::move(noeud));
        con.out() << "\n";
    }
    for (int i = 0; i < S; ++i)
        if (!defini[static_cast<std::size_t>(i)]) table.push_back(new_list_bin(e16(i)));
    return table;
}

std::vector<trans> expres(const std::vector<list_bin>& l, int in, int ex) {
    const int S = puis(in);
    const int E = puis(ex);
    std::vector<trans> t;
    for (int k = 0; k < in; ++k) {
        trans r = new_trans(e16(k));
        for (const list_bin& etat : l) {
            if (etat.terme.empty()) {
                for (int i = 0; i < E; ++i) r.incomp.push_back(new_mint(e16(i * S + etat.valeur)));
                continue;
            }
            for (const bin& b : etat.terme)
                if (b.bin & (1 << k)) r.comp.push_back(new_mint(e16(b.poids * S + etat.valeur)));
        }
        t.push_back(std::move(r));
    }
    return t;
}

std::vector<trans> decomp(std::vector<trans> t) {
    std::vector<trans> d;
    d.reserve(t.size());
    for (const trans& r : t) {
        trans nr = new_trans(r.var);
        const int p = puis(r.var);
        auto paire = [p](liste_mint& haut, liste_mint& bas, const liste_mint& source) {
            for (const mint& m : source) {
                if (m.numero & p) {
                    haut.push_back(m);
                    haut.push_back(new_mint(e16(m.numero - p)));
                } else {
                    bas.push_back(m);
                    bas.push_back(new_mint(e16(m.numero + p)));
                }
            }
        };
        paire(nr.comp, nr.comp1, r.comp);
        paire(nr.incomp, nr.incomp1, r.incomp);
        d.push_back(std::move(nr));
    }
    return d;
}
