#include "seq.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "affichag.h"
#include "liste.h"
#include "outils.h"
#include "reference.h"
#include "sequent.h"
#include "session_util.h"

namespace {

const std::string INT = "\nNombre de variables internes ? ";
const std::string EXT = "Nombre de variables externes (entrees) ? ";
const std::string NOMS = "\nVoulez vous entrer :\n";

// The counts are asked again, each with its own prompt and no message, until the internal
// count is from 0 to 14 and then the external one from 0 to 14 minus it.
TEST(Seq, ComptesDemandesDeNouveau) {
    struct Cas {
        std::string entree;
        int nb_int, nb_ext;  // prompts printed
    };
    const std::vector<Cas> cas = {
        {"2\n1\n", 1, 1},
        {"15\n\n-1\nx\n100\n 2\n2\n13\n65535\n\n12\n", 7, 4},
        {"14\n1\n0\n", 1, 2},
        {"0\n15\n14\n", 1, 2},
        {"00014\n00\n", 1, 1},
        {"65550\n65537\n65536\n", 1, 2},  // replies read modulo 2^16: 14, then 1 refused, then 0
    };
    for (const Cas& c : cas) {
        bool fini = false;
        const std::string sortie = avec_console(c.entree, [](console& con) { seq(con); }, &fini);
        std::string attendu;
        for (int i = 0; i < c.nb_int; ++i) attendu += INT;
        for (int i = 0; i < c.nb_ext; ++i) attendu += EXT;
        attendu += "\n" + NOMS;
        EXPECT_TRUE(fini) << c.entree;
        EXPECT_EQ(sortie.substr(0, attendu.size()), attendu) << c.entree;
    }
}

// ---- the flip-flop inputs against the state table, over random machines ----

struct Machine {
    int in, ex;
    std::vector<int> suivant;  // next state of term c * S + s; -1 for a state never defined
    std::vector<list_bin> table;
};

// Every defined state lists each input combination once, in a random order; the undefined
// states come last, as the state table entry leaves them.
Machine machine_au_hasard(std::mt19937& g, int in, int ex) {
    Machine m{in, ex, {}, {}};
    const int S = 1 << in, E = 1 << ex;
    m.suivant.assign(static_cast<std::size_t>(S * E), -1);
    std::vector<int> ordre(static_cast<std::size_t>(S));
    for (int s = 0; s < S; ++s) ordre[static_cast<std::size_t>(s)] = s;
    std::shuffle(ordre.begin(), ordre.end(), g);
    std::vector<int> indefinis;
    for (int s : ordre) {
        if (std::uniform_int_distribution<int>(0, 3)(g) == 0) {
            indefinis.push_back(s);
            continue;
        }
        list_bin n = new_list_bin(static_cast<entier>(s));
        std::vector<int> c(static_cast<std::size_t>(E));
        for (int i = 0; i < E; ++i) c[static_cast<std::size_t>(i)] = i;
        std::shuffle(c.begin(), c.end(), g);
        for (int x : c) {
            const int k = std::uniform_int_distribution<int>(0, S - 1)(g);
            n.terme.push_back(new_bin(static_cast<entier>(x), static_cast<entier>(k)));
            m.suivant[static_cast<std::size_t>(x * S + s)] = k;
        }
        m.table.push_back(std::move(n));
    }
    std::sort(indefinis.begin(), indefinis.end());
    for (int s : indefinis) m.table.push_back(new_list_bin(static_cast<entier>(s)));
    return m;
}

bool vaut(const liste_cell& c, int terme) {
    return std::any_of(c.begin(), c.end(), [terme](const cell& x) { return (terme & ~x.masque) == x.valeur; });
}

void bien_formee(const liste_cell& c, int n, const std::string& ctx) {
    for (const cell& x : c) {
        EXPECT_EQ(x.valeur & x.masque, 0) << ctx;
        EXPECT_LT(x.valeur | x.masque, 1 << n) << ctx;
        EXPECT_GE(x.valeur, 0) << ctx;
        EXPECT_GE(x.masque, 0) << ctx;
    }
}

// D is the next value; J and K (independent of the variable) give it by
// next = /Q*J + Q*/K; T is 1 exactly where the value changes. Only defined states are checked:
// the others are free.
TEST(Seq, EquationsConformesALaTable) {
    std::mt19937 g(20261222);
    for (int essai = 0; essai < 400; ++essai) {
        const int in = 1 + essai % 3;
        const int ex = (essai / 3) % 4;
        const int n = in + ex;
        const Machine m = machine_au_hasard(g, in, ex);
        const int S = 1 << in;
        for (int choix = 1; choix <= 3; ++choix) {
            std::vector<trans> t = expres(m.table, in, ex);
            if (choix != 1) t = decomp(std::move(t));
            ASSERT_EQ(static_cast<int>(t.size()), in);
            for (trans& tr : t) {
                const int k = tr.var;
                const int p = 1 << k;
                const std::string ctx = "essai " + std::to_string(essai) + " choix " + std::to_string(choix) +
                                        " var " + std::to_string(k);
                const std::vector<entree_bascule> e = entrees_bascule(choix, std::move(tr), n);
                ASSERT_EQ(e.size(), choix == 2 ? 2u : 1u) << ctx;
                for (const entree_bascule& x : e) bien_formee(x.c, n, ctx);
                if (choix == 2) {
                    EXPECT_EQ(e[0].nom, 'J');
                    EXPECT_EQ(e[1].nom, 'K');
                    for (const entree_bascule& x : e)
                        for (const cell& c : x.c) EXPECT_TRUE(c.masque & p) << ctx << ": " << x.nom << " uses its variable";
                } else {
                    EXPECT_EQ(e[0].nom, choix == 1 ? 'D' : 'T');
                }
                for (int terme = 0; terme < (1 << n); ++terme) {
                    const int suiv = m.suivant[static_cast<std::size_t>(terme)];
                    if (suiv < 0) continue;
                    const bool q = (terme % S) & p;
                    const bool q1 = suiv & p;
                    bool obtenu = false, attendu = q1;
                    if (choix == 1) obtenu = vaut(e[0].c, terme);
                    if (choix == 2) obtenu = q ? !vaut(e[1].c, terme) : vaut(e[0].c, terme);
                    if (choix == 3) {
                        obtenu = vaut(e[0].c, terme);
                        attendu = q != q1;
                    }
                    EXPECT_EQ(obtenu, attendu) << ctx << " terme " << terme;
                }
            }
        }
    }
}

// ---- the same inputs by the plain reading of the steps, with the reference engine ----

liste_mint complement_simple(const liste_mint& l, int n, const liste_mint& inc = {}) {
    liste_mint r;
    for (int k = 0; k < (1 << n); ++k)
        if (!reference::appart(k, l) && !reference::appart(k, inc)) r.push_back(new_mint(static_cast<entier>(k)));
    return r;
}

liste_cell couverture_simple(int n, liste_mint& L, const liste_mint& dc) {
    if (L.empty()) return {};
    if (!dc.empty()) return reference::prepare(n, &L, dc);
    return reference::simplifie(n, L, {});
}

// The covers of one record, step by step as the dialogue describes them.
std::vector<liste_cell> entrees_simples(int choix, trans tr, int n) {
    if (choix == 1) return {couverture_simple(n, tr.comp, tr.incomp)};
    if (choix == 2) {
        liste_cell j = couverture_simple(n, tr.comp1, tr.incomp1);
        if (!tr.incomp.empty() && !tr.comp.empty()) reference::prepare(n, &tr.comp, tr.incomp);
        tr.comp = complement_simple(tr.comp, n);
        liste_cell k;
        if (!tr.comp.empty()) k = reference::simplifie(n, tr.comp, tr.incomp);
        return {j, k};
    }
    const int p = 1 << tr.var;
    liste_mint m, minc;
    for (const mint& x : tr.comp1)
        if (!(x.numero & p)) m.push_back(x);
    for (const mint& x : tr.incomp)
        if (x.numero & p) minc.push_back(x);
    tr.comp = complement_simple(tr.comp, n, minc);
    for (const mint& x : tr.comp)
        if (x.numero & p) m.push_back(x);
    for (const mint& x : tr.incomp1)
        if (!(x.numero & p)) minc.push_back(x);
    return {couverture_simple(n, m, minc)};
}

// Same implicants in the same order: the list orders handed to the engine are the ones the
// steps build (the K step's use of the staying-at-1 cover included).
TEST(Seq, MemesCouverturesQueLaLectureSimple) {
    std::mt19937 g(7);
    for (int essai = 0; essai < 240; ++essai) {
        const int in = 1 + essai % 3;
        const int ex = (essai / 3) % 3;
        const int n = in + ex;
        const Machine m = machine_au_hasard(g, in, ex);
        for (int choix = 1; choix <= 3; ++choix) {
            std::vector<trans> t = expres(m.table, in, ex);
            if (choix != 1) t = decomp(std::move(t));
            for (const trans& tr : t) {
                const std::vector<entree_bascule> e = entrees_bascule(choix, tr, n);
                const std::vector<liste_cell> r = entrees_simples(choix, tr, n);
                ASSERT_EQ(e.size(), r.size());
                for (std::size_t i = 0; i < e.size(); ++i)
                    EXPECT_EQ(essai::paires(e[i].c), essai::paires(r[i]))
                        << "essai " << essai << " choix " << choix << " var " << tr.var << " " << e[i].nom;
            }
        }
    }
}

// With only don't-care terms left for K (a flip-flop whose state 1 was never defined), K is
// the empty cover; the other inputs take the undefined state as they please.
TEST(Seq, KSansTermeACouvrir) {
    const std::vector<list_bin> l = {[] {
                                         list_bin n = new_list_bin(0);
                                         n.terme.push_back(new_bin(0, 1));
                                         return n;
                                     }(),
                                     new_list_bin(1)};
    std::vector<trans> t = decomp(expres(l, 1, 0));
    ASSERT_EQ(t.size(), 1u);
    const std::vector<entree_bascule> jk = entrees_bascule(2, t[0], 1);
    ASSERT_EQ(jk.size(), 2u);
    EXPECT_TRUE(jk[1].c.empty());
    ASSERT_EQ(jk[0].c.size(), 1u);
    EXPECT_EQ(jk[0].c[0].masque, 1);  // J = 1
    EXPECT_TRUE(entrees_bascule(4, t[0], 1).empty());
    EXPECT_TRUE(entrees_bascule(0, t[0], 1).empty());
}

// The printed equations of every internal variable for one menu choice.
std::string equations_imprimees(const std::vector<list_bin>& table, int in, int ex, int choix) {
    std::vector<trans> t = expres(table, in, ex);
    if (choix != 1) t = decomp(std::move(t));
    std::ostringstream out;
    const liste_varia noms = cree_liste(ex, in);
    for (trans& tr : t)
        for (const entree_bascule& e : entrees_bascule(choix, std::move(tr), in + ex)) {
            out << e.nom << " = ";
            affiche(out, 2, in + ex, 1, e.c, e.comp, e.incomp, noms);
        }
    return out.str();
}

// A state's record (input combination, next state) held a third time, in any node of that
// state, changes no equation: tables with many copies give the equations of the same tables
// with every copy after the second dropped (and a node left without a record dropped).
TEST(Seq, UnEnregistrementAuDelaDeDeuxCopiesNeChangeAucuneEquation) {
    std::mt19937 g(99);
    for (int essai = 0; essai < 150; ++essai) {
        const int in = 1 + static_cast<int>(g() % 3);
        const int ex = static_cast<int>(g() % 3);
        const int S = 1 << in, E = 1 << ex;
        std::vector<list_bin> table;
        std::vector<bool> defini(static_cast<std::size_t>(S), false);
        // A few records per state, each repeated up to five times, shuffled; some states
        // entered twice, some never.
        for (int entree = 0, nb = 1 + static_cast<int>(g() % static_cast<unsigned>(2 * S)); entree < nb; ++entree) {
            const int s = static_cast<int>(g() % static_cast<unsigned>(S));
            defini[static_cast<std::size_t>(s)] = true;
            list_bin noeud = new_list_bin(static_cast<entier>(s));
            for (int r = 0, nr = 1 + static_cast<int>(g() % 4); r < nr; ++r) {
                const bin b = new_bin(static_cast<entier>(g() % static_cast<unsigned>(E)),
                                      static_cast<entier>(g() % static_cast<unsigned>(S)));
                for (unsigned fois = 0, f = 1 + static_cast<unsigned>(g() % 5); fois < f; ++fois) noeud.terme.push_back(b);
            }
            std::shuffle(noeud.terme.begin(), noeud.terme.end(), g);
            table.push_back(std::move(noeud));
        }
        for (int s = 0; s < S; ++s)
            if (!defini[static_cast<std::size_t>(s)]) table.push_back(new_list_bin(static_cast<entier>(s)));

        std::vector<list_bin> bornee;
        std::map<std::tuple<int, int, int>, int> copies;
        for (const list_bin& n : table) {
            list_bin m = new_list_bin(n.valeur);
            for (const bin& b : n.terme)
                if (++copies[{n.valeur, b.poids, b.bin}] <= 2) m.terme.push_back(b);
            if (n.terme.empty() || !m.terme.empty()) bornee.push_back(std::move(m));
        }
        for (int choix = 1; choix <= 3; ++choix)
            EXPECT_EQ(equations_imprimees(bornee, in, ex, choix), equations_imprimees(table, in, ex, choix))
                << "essai " << essai << " choix " << choix;
    }
}

// A whole session asking the flip-flop types again and again prints, for each request, what a
// session asking only that type prints.
TEST(Seq, UnTypeDemandeDeNouveauImprimeCeQuUnePremiereDemandeImprime) {
    std::mt19937 g(5);
    for (int essai = 0; essai < 20; ++essai) {
        const int in = 1 + essai % 3, ex = essai % 2;
        const int S = 1 << in;
        std::string table = "2\n" + std::to_string(in) + "\n" + std::to_string(ex) + "\n2\n";
        for (int s = 0; s < S; ++s) {
            if (g() % 4 == 0) continue;
            table += std::to_string(s) + "\n";
            if (ex == 0)
                table += std::to_string(g() % static_cast<unsigned>(S)) + "\n";
            else
                table += "e1\n" + std::to_string(g() % static_cast<unsigned>(S)) + "\nx\n";
        }
        table += "\n";
        const std::string sans_equation = lancer_session(table + "4\n").sortie;
        std::string reponses, attendu = sans_equation;
        for (int r = 0; r < 7; ++r) {
            const int choix = 1 + static_cast<int>(g() % 3);
            reponses += std::to_string(choix) + "\n";
            attendu += lancer_session(table + std::to_string(choix) + "\n4\n").sortie.substr(sans_equation.size());
        }
        EXPECT_EQ(lancer_session(table + reponses + "4\n").sortie, attendu) << table << reponses;
    }
}

}  // namespace
