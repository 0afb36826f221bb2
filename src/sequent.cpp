#include "sequent.h"

#include <algorithm>
#include <cstdint>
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
        const reponse k = lire_nombre(con);
        if (k.nombre && k.valeur >= 0 && k.valeur < S) {
            con.out() << "\n";
            return k.valeur;
        }
    }
}

// Asks "Etat ? " (after the list of the states defined so far) until the reply is a state or
// ends the table; -1 when it ends the table. A reply that is no number ends it, and so does
// 100 when 100 is no state.
int question_etat(console& con, int S, const etats_definis& etats) {
    for (;;) {
        if (!etats.vide()) con.out() << etats.texte();
        con.out() << "Etat ? ";
        const reponse s = lire_nombre(con);
        if (!s.nombre) return -1;
        if (s.valeur >= 0 && s.valeur < S) return s.valeur;
        if (s.valeur == 100) return -1;
    }
}

// The records of the state being entered, counted over all its nodes, each count at most 2:
// entry c * S + k for the input combination c and the next state k.
class copies_etat {
public:
    copies_etat(int S, int E)
        : S_(S),
          compte_(static_cast<std::size_t>(std::max(S, 0)) * static_cast<std::size_t>(std::max(E, 0))) {}

    // True when a record (c, k) may still be kept, and then counts it.
    bool garde(int c, int k) {
        const std::size_t i = indice(c, k);
        if (i >= compte_.size()) return true;
        if (compte_[i] >= 2) return false;
        ++compte_[i];
        return true;
    }
    void compte(const std::vector<bin>& terme) {
        for (const bin& b : terme) garde(b.poids, b.bin);
    }
    // Back to no record, in the time of the records given.
    void oublie(const std::vector<bin>& terme) {
        for (const bin& b : terme) {
            const std::size_t i = indice(b.poids, b.bin);
            if (i < compte_.size()) compte_[i] = 0;
        }
    }

private:
    std::size_t indice(int c, int k) const {
        if (c < 0 || k < 0 || k >= S_) return compte_.size();
        return static_cast<std::size_t>(c) * static_cast<std::size_t>(S_) + static_cast<std::size_t>(k);
    }
    int S_;
    std::vector<std::uint8_t> compte_;
};

// Transitions of one state whose inputs are given by expressions. The entry ends on a
// rejected expression (every combination without a record then leads back to `s`), or as soon
// as every input combination has at least one record. Records beyond two copies are dropped.
std::vector<bin> transitions(console& con, entier s, int S, int E, int ex, const liste_varia& externes,
                             copies_etat& copies) {
    std::vector<bin> terme;
    auto enregistre = [&](entier c, entier k) {
        if (copies.garde(c, k)) terme.push_back(new_bin(c, k));
    };
    std::vector<bool> vu(static_cast<std::size_t>(std::max(E, 0)), false);
    int distincts = 0;
    for (;;) {
        std::optional<liste_mint> expr = entree_chaine(con, externes, ex);
        if (!expr) {
            for (int c = 0; c < E; ++c)
                if (!vu[static_cast<std::size_t>(c)]) enregistre(e16(c), s);
            return terme;
        }
        entier k = nouvel_etat(con, S);
        for (const mint& m : *expr) {
            enregistre(m.numero, k);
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

void etats_definis::ajoute(int numero) {
    texte_ += "            etat ";
    texte_ += std::to_string(numero);
    texte_ += '\n';
    ++nombre_;
}

std::vector<list_bin> sequent(console& con, int in, int ex, const liste_varia& list_var) {
    const int S = puis(in);
    const int E = puis(ex);
    // Only the external variables may be named in a transition expression.
    const auto nb_ext = static_cast<std::size_t>(std::clamp(ex, 0, static_cast<int>(list_var.size())));
    const liste_varia externes(list_var.begin(), list_var.begin() + static_cast<std::ptrdiff_t>(nb_ext));

    std::vector<list_bin> table;
    etats_definis etats;
    std::vector<bool> defini(static_cast<std::size_t>(std::max(S, 0)), false);
    copies_etat copies(S, E);
    con.out() << "\n";
    for (;;) {
        const int s = question_etat(con, S, etats);
        if (s < 0) break;
        etats.ajoute(s);
        // The records that earlier entries of the same state already hold.
        const bool deja = defini[static_cast<std::size_t>(s)];
        if (deja)
            for (const list_bin& n : table)
                if (n.valeur == s) copies.compte(n.terme);
        defini[static_cast<std::size_t>(s)] = true;
        list_bin noeud = new_list_bin(e16(s));
        if (E == 1) {
            const entier k = nouvel_etat(con, S);
            if (copies.garde(0, k)) noeud.terme.push_back(new_bin(0, k));
        } else {
            noeud.terme = transitions(con, e16(s), S, E, ex, externes, copies);
        }
        if (deja)
            for (const list_bin& n : table)
                if (n.valeur == s) copies.oublie(n.terme);
        copies.oublie(noeud.terme);
        // A node with no record would read as a state never defined.
        if (!noeud.terme.empty()) table.push_back(std::move(noeud));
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
