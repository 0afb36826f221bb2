#include "sequent.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "liste.h"
#include "session_util.h"

namespace {

using Termes = std::vector<int>;
using Transitions = std::vector<std::pair<int, int>>;  // (input combination, next state)

Termes termes(const liste_mint& l) {
    Termes v;
    for (const mint& m : l) v.push_back(m.numero);
    return v;
}

liste_mint liste(const Termes& v) {
    liste_mint l;
    for (int x : v) l.push_back(new_mint(static_cast<entier>(x)));
    return l;
}

struct Etat {
    int s;
    Transitions t;
};

std::vector<list_bin> table(const std::vector<Etat>& etats) {
    std::vector<list_bin> l;
    for (const Etat& e : etats) {
        list_bin n = new_list_bin(static_cast<entier>(e.s));
        for (auto [c, k] : e.t) n.terme.push_back(new_bin(static_cast<entier>(c), static_cast<entier>(k)));
        l.push_back(n);
    }
    return l;
}

std::vector<Etat> etats(const std::vector<list_bin>& l) {
    std::vector<Etat> v;
    for (const list_bin& n : l) {
        Etat e{n.valeur, {}};
        for (const bin& b : n.terme) e.t.emplace_back(b.poids, b.bin);
        v.push_back(e);
    }
    return v;
}

bool operator==(const Etat& a, const Etat& b) { return a.s == b.s && a.t == b.t; }

void PrintTo(const Etat& e, std::ostream* os) {
    *os << "{etat " << e.s << ":";
    for (auto [c, k] : e.t) *os << " (" << c << "," << k << ")";
    *os << "}";
}

// ---- small list operations ----

TEST(Sequent, Puis) {
    const std::vector<std::pair<int, int>> cas = {{-3, 1}, {0, 1}, {1, 2}, {3, 8}, {7, 128}, {14, 16384},
                                                  {15, -32768}, {16, 0}, {20, 0}};
    for (auto [i, attendu] : cas) EXPECT_EQ(puis(i), attendu) << "puis(" << i << ")";
}

TEST(Sequent, NotInEtNotApp) {
    const std::vector<bin> b = {new_bin(3, 0), new_bin(1, 2), new_bin(3, 1)};
    EXPECT_EQ(not_in(b, 3), 0);
    EXPECT_EQ(not_in(b, 1), 0);
    EXPECT_EQ(not_in(b, 2), 1);  // a next state is not an input combination
    EXPECT_EQ(not_in(b, 0), 1);
    EXPECT_EQ(not_in({}, 0), 1);

    const std::vector<list_bin> l = table({{2, {{0, 1}}}, {0, {}}});
    EXPECT_EQ(not_app(l, 2), 0);
    EXPECT_EQ(not_app(l, 0), 0);
    EXPECT_EQ(not_app(l, 1), 1);
    EXPECT_EQ(not_app({}, 0), 1);
}

TEST(Sequent, EtatsDefinisUneLigneParEtat) {
    etats_definis e;
    EXPECT_TRUE(e.vide());
    for (int s : {3, 0, 3, 32767}) e.ajoute(s);
    EXPECT_FALSE(e.vide());
    EXPECT_EQ(e.texte(),
              "\nEtat(s) deja defini(s) :\n"
              "            etat 3\n"
              "            etat 0\n"
              "            etat 3\n"
              "            etat 32767\n");
}

// ---- next-state functions ----

// The toggle flip-flop: state 0 goes to 1 and state 1 to 0 when e1 is 1, both stay otherwise.
const std::vector<Etat> bascule_e1 = {{0, {{1, 1}, {0, 0}}}, {1, {{1, 0}, {0, 1}}}};
// The counter modulo 3 with enable e1 (state 3 never defined).
const std::vector<Etat> modulo3 = {{0, {{1, 1}, {0, 0}}}, {1, {{1, 2}, {0, 1}}}, {2, {{1, 0}, {0, 2}}}, {3, {}}};

struct CasExpres {
    const char* nom;
    std::vector<Etat> table;
    int in, ex;
    std::vector<std::pair<Termes, Termes>> attendu;  // (comp, incomp) per internal variable
};

TEST(Sequent, Expres) {
    const std::vector<CasExpres> cas = {
        {"bascule e1", bascule_e1, 1, 1, {{{2, 1}, {}}}},
        {"modulo 3", modulo3, 2, 1, {{{4, 1}, {3, 7}}, {{5, 2}, {3, 7}}}},
        // No state defined: every term is free, grouped by state in increasing state order.
        {"aucun etat", {{0, {}}, {1, {}}}, 1, 1, {{{}, {0, 2, 1, 3}}}},
        // A state entered twice puts its terms in once per node; the undefined states follow.
        {"etat double", {{1, {{0, 1}}}, {1, {{0, 3}}}, {0, {}}, {2, {}}, {3, {}}}, 2, 0,
         {{{1, 1}, {0, 2, 3}}, {{1}, {0, 2, 3}}}},
        // Two next states for one combination: the term goes to every variable either sets.
        {"conflit", {{0, {{0, 1}, {0, 2}}}, {1, {{0, 0}}}, {2, {{0, 0}}}, {3, {{0, 0}}}}, 2, 0,
         {{{0}, {}}, {{0}, {}}}},
        {"pas de variable interne", {{0, {{0, 0}, {1, 0}}}}, 0, 1, {}},
    };
    for (const CasExpres& c : cas) {
        const std::vector<trans> t = expres(table(c.table), c.in, c.ex);
        ASSERT_EQ(t.size(), c.attendu.size()) << c.nom;
        for (std::size_t k = 0; k < t.size(); ++k) {
            EXPECT_EQ(t[k].var, static_cast<int>(k)) << c.nom;
            EXPECT_EQ(termes(t[k].comp), c.attendu[k].first) << c.nom << " var " << k;
            EXPECT_EQ(termes(t[k].incomp), c.attendu[k].second) << c.nom << " var " << k;
            EXPECT_TRUE(t[k].comp1.empty() && t[k].incomp1.empty()) << c.nom;
        }
    }
}

struct CasDecomp {
    int var;
    Termes comp, incomp;
    Termes d_comp, d_incomp, d_comp1, d_incomp1;
};

TEST(Sequent, Decomp) {
    const std::vector<CasDecomp> cas = {
        {0, {2, 1}, {}, {1, 0}, {}, {2, 3}, {}},                    // the toggle flip-flop
        {0, {4, 1}, {3, 7}, {1, 0}, {3, 2, 7, 6}, {4, 5}, {}},      // modulo 3, variable b
        {1, {5, 2}, {3, 7}, {2, 0}, {3, 1, 7, 5}, {5, 7}, {}},      // modulo 3, variable a
        {2, {4, 4, 0}, {1, 6}, {4, 0, 4, 0}, {6, 2}, {0, 4}, {1, 5}},  // repeats carried over
        {1, {}, {}, {}, {}, {}, {}},
    };
    std::vector<trans> t;
    for (const CasDecomp& c : cas) {
        trans r = new_trans(static_cast<entier>(c.var));
        r.comp = liste(c.comp);
        r.incomp = liste(c.incomp);
        t.push_back(r);
    }
    const std::vector<trans> d = decomp(t);
    ASSERT_EQ(d.size(), cas.size());
    for (std::size_t i = 0; i < cas.size(); ++i) {
        EXPECT_EQ(d[i].var, cas[i].var) << i;
        EXPECT_EQ(termes(d[i].comp), cas[i].d_comp) << i;
        EXPECT_EQ(termes(d[i].incomp), cas[i].d_incomp) << i;
        EXPECT_EQ(termes(d[i].comp1), cas[i].d_comp1) << i;
        EXPECT_EQ(termes(d[i].incomp1), cas[i].d_incomp1) << i;
    }
    EXPECT_TRUE(decomp({}).empty());
}

// ---- the state table dialogue ----

struct CasSequent {
    const char* nom;
    int in, ex;
    std::vector<std::string> noms;  // empty: the conventional list
    std::string entree;
    std::string sortie;             // whole output of the entry
    std::vector<Etat> table;
    bool fini = false;              // the input ends inside the entry
};

const std::string EXPR = "\tExpression logique : ";
const std::string NOUVEL = "\tNouvel etat ? ";
const std::string ETAT = "Etat ? ";

std::string liste_etats(const std::vector<int>& v) {
    std::string s = "\nEtat(s) deja defini(s) :\n";
    for (int e : v) s += "            etat " + std::to_string(e) + "\n";
    return s;
}

std::vector<CasSequent> cas_sequent() {
    std::vector<CasSequent> cas;
    cas.push_back({"exemple de la bascule e1", 1, 1, {}, "0\ne1\n1\n0\n1\ne1\n0\n0\n\n",
                   "\n" + ETAT + EXPR + NOUVEL + "\n" + EXPR + "\n" + liste_etats({0}) + ETAT + EXPR + NOUVEL + "\n" +
                       EXPR + "\n" + liste_etats({0, 1}) + ETAT,
                   bascule_e1});
    cas.push_back({"aucun etat", 2, 1, {}, "\n", "\n" + ETAT, {{0, {}}, {1, {}}, {2, {}}, {3, {}}}});
    cas.push_back({"pas d'entree: une seule question par etat", 1, 0, {}, "1\n1\n0\n1\nx\n",
                   "\n" + ETAT + NOUVEL + "\n\n" + liste_etats({1}) + ETAT + NOUVEL + "\n\n" + liste_etats({1, 0}) + ETAT,
                   {{1, {{0, 1}}}, {0, {{0, 1}}}}});
    // "1" sends every combination to the next state and ends the state at once.
    cas.push_back({"constante 1", 1, 2, {}, "1\n1\n0\n\n", "\n" + ETAT + EXPR + NOUVEL + "\n\n" + liste_etats({1}) + ETAT,
                   {{1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, {0, {}}}});
    // A rejected first expression: the state never leaves itself.
    cas.push_back({"premiere expression refusee", 1, 2, {}, "1\n+\n\n", "\n" + ETAT + EXPR + "\n" + liste_etats({1}) + ETAT,
                   {{1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}}, {0, {}}}});
    // Out of range at both questions: asked again, the list shown again before "Etat ? ".
    cas.push_back({"reponses hors limites", 1, 0, {}, "2\n65535\n0\n2\n-1\n 1\n\n1x\n1\n\n",
                   "\n" + ETAT + ETAT + ETAT + NOUVEL + NOUVEL + NOUVEL + NOUVEL + NOUVEL + NOUVEL + "\n\n" +
                       liste_etats({0}) + ETAT,
                   {{0, {{0, 1}}}, {1, {}}}});
    // Fewer than 7 internal variables: 100 is no state and ends the table, like no number.
    cas.push_back({"100 termine", 2, 0, {}, "3\n0\n100\n", "\n" + ETAT + NOUVEL + "\n\n" + liste_etats({3}) + ETAT,
                   {{3, {{0, 0}}}, {0, {}}, {1, {}}, {2, {}}}});
    // "\tNouvel etat ? " refuses 100 when it is no state, and every reply that is no number.
    cas.push_back({"nouvel etat 100 refuse", 2, 0, {}, "0\n100\n\nz\n2\n\n",
                   "\n" + ETAT + NOUVEL + NOUVEL + NOUVEL + NOUVEL + "\n\n" + liste_etats({0}) + ETAT,
                   {{0, {{0, 2}}}, {1, {}}, {2, {}}, {3, {}}}});
    // A state entered twice: two nodes, both kept, shown twice in the list.
    cas.push_back({"etat entre deux fois", 1, 0, {}, "0\n1\n0\n0\n\n",
                   "\n" + ETAT + NOUVEL + "\n\n" + liste_etats({0}) + ETAT + NOUVEL + "\n\n" + liste_etats({0, 0}) + ETAT,
                   {{0, {{0, 1}}}, {0, {{0, 0}}}, {1, {}}}});
    // A record is kept twice at most over all the entries of a state; an entry left without a
    // record adds no node.
    cas.push_back({"trois copies", 1, 1, {}, "0\ne1\n1\ne1\n1\ne1\n1\n/e1\n0\n0\ne1\n1\nx\n\n",
                   "\n" + ETAT + EXPR + NOUVEL + "\n" + EXPR + NOUVEL + "\n" + EXPR + NOUVEL + "\n" + EXPR + NOUVEL +
                       "\n\n" + liste_etats({0}) + ETAT + EXPR + NOUVEL + "\n" + EXPR + "\n" + liste_etats({0, 0}) + ETAT,
                   {{0, {{1, 1}, {1, 1}, {0, 0}}}, {0, {{0, 0}}}, {1, {}}}});
    cas.push_back({"entree sans nouvel enregistrement", 1, 0, {}, "0\n1\n0\n1\n0\n1\n\n",
                   "\n" + ETAT + NOUVEL + "\n\n" + liste_etats({0}) + ETAT + NOUVEL + "\n\n" + liste_etats({0, 0}) + ETAT +
                       NOUVEL + "\n\n" + liste_etats({0, 0, 0}) + ETAT,
                   {{0, {{0, 1}}}, {0, {{0, 1}}}, {1, {}}}});
    // Overlapping expressions: the entry goes on until every combination has a record.
    cas.push_back({"expressions qui se recouvrent", 1, 1, {}, "0\ne1+e1\n1\n/e1\n0\n\n",
                   "\n" + ETAT + EXPR + NOUVEL + "\n" + EXPR + NOUVEL + "\n\n" + liste_etats({0}) + ETAT,
                   {{0, {{1, 1}, {1, 1}, {0, 0}}}, {1, {}}}});
    // Four records for four combinations, yet 0 and 1 have none: the fill still comes.
    cas.push_back({"recouvrement puis refus", 1, 2, {}, "0\ne1+e1\n1\n#\n\n",
                   "\n" + ETAT + EXPR + NOUVEL + "\n" + EXPR + "\n" + liste_etats({0}) + ETAT,
                   {{0, {{2, 1}, {3, 1}, {2, 1}, {3, 1}, {0, 0}, {1, 0}}}, {1, {}}}});
    // An accepted expression covering nothing: the next state is asked, nothing appended.
    cas.push_back({"expression vide", 1, 1, {}, "0\ne1*/e1\n1\n1\n0\n\n",
                   "\n" + ETAT + EXPR + NOUVEL + "\n" + EXPR + NOUVEL + "\n\n" + liste_etats({0}) + ETAT,
                   {{0, {{0, 0}, {1, 0}}}, {1, {}}}});
    // Only the external variables may be named: an internal name is not accepted.
    cas.push_back({"variable interne refusee", 1, 1, {}, "0\na\n\n", "\n" + ETAT + EXPR + "\n" + liste_etats({0}) + ETAT,
                   {{0, {{0, 0}, {1, 0}}}, {1, {}}}});
    cas.push_back({"noms tapes", 1, 1, {"x", "q"}, "1\nx\n0\nq\n\n",
                   "\n" + ETAT + EXPR + NOUVEL + "\n" + EXPR + "\n" + liste_etats({1}) + ETAT,
                   {{1, {{1, 0}, {0, 1}}}, {0, {}}}});
    // The input ends: at a state question, at a next-state question, at an expression.
    cas.push_back({"fin a l'etat", 1, 0, {}, "0\n1\n", "\n" + ETAT + NOUVEL + "\n\n" + liste_etats({0}) + ETAT, {}, true});
    cas.push_back({"fin au nouvel etat", 1, 0, {}, "0\n\n", "\n" + ETAT + NOUVEL + NOUVEL, {}, true});
    cas.push_back({"fin a l'expression", 1, 1, {}, "0\n", "\n" + ETAT + EXPR + "\n" + liste_etats({0}) + ETAT, {}, true});
    return cas;
}

TEST(Sequent, DialogueDeLaTable) {
    for (const CasSequent& c : cas_sequent()) {
        liste_varia noms;
        for (const std::string& s : c.noms) noms.push_back(new_varia(s));
        if (noms.empty()) noms = cree_liste(c.ex, c.in);
        std::vector<list_bin> t;
        bool fini = false;
        const std::string sortie = avec_console(
            c.entree, [&](console& con) { t = sequent(con, c.in, c.ex, noms); }, &fini);
        EXPECT_EQ(sortie, c.sortie) << c.nom;
        EXPECT_EQ(fini, c.fini) << c.nom;
        if (!c.fini) {
            EXPECT_EQ(etats(t), c.table) << c.nom;
        }
    }
}

// With 7 internal variables 100 is a state at both questions; only a reply that is no number
// ends the table, and 128 is refused.
TEST(Sequent, Etat100AvecSeptVariablesInternes) {
    const liste_varia noms = cree_liste(0, 7);
    std::vector<list_bin> t;
    const std::string sortie =
        avec_console("100\n100\n127\n128\n5\n128\n\n", [&](console& con) { t = sequent(con, 7, 0, noms); });
    EXPECT_EQ(sortie, "\n" + ETAT + NOUVEL + "\n\n" + liste_etats({100}) + ETAT + NOUVEL + NOUVEL + "\n\n" +
                          liste_etats({100, 127}) + ETAT + liste_etats({100, 127}) + ETAT);
    ASSERT_EQ(t.size(), 128u);
    EXPECT_EQ(etats({t[0], t[1]}), (std::vector<Etat>{{100, {{0, 100}}}, {127, {{0, 5}}}}));
    for (std::size_t i = 2; i < t.size(); ++i) {
        const int attendu = static_cast<int>(i) - 2 + (i - 2 >= 100 ? 1 : 0);
        EXPECT_EQ(t[i].valeur, attendu);
        EXPECT_TRUE(t[i].terme.empty());
    }
}

}  // namespace
