// Expression reader: scanner accept/refuse tables, weights, conversion, expansion into terms.
#include "lex.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "outils.h"

namespace {

liste_varia noms(std::initializer_list<const char*> l) {
    liste_varia v;
    for (const char* s : l) v.push_back(new_varia(s));
    return v;
}

using essai::nombres;

std::vector<int> suite(int debut, int fin) {  // debut .. fin - 1
    std::vector<int> v;
    for (int k = debut; k < fin; ++k) v.push_back(k);
    return v;
}

int reconnait(std::string_view texte, const liste_varia& list_var, int taille) {
    lecteur lex(texte, taille);
    return lex.somme(list_var);
}

struct cas_scanner {
    std::string texte;
    int attendu;
};

// --- Recognition pass --------------------------------------------------------------------

TEST(LexAnalyse, LettresConventionnellesTroisVariables) {
    const std::vector<cas_scanner> cas = {
        {"a*/b+c", 1}, {"/a", 1}, {"a*b*c+/a*/b*/c", 1}, {"/a+a", 1}, {"c", 1},
        {"a*a", 1}, {"a*/a", 1},
        // Blanks are skipped before every token, between '/' and the identifier included.
        {"/ a", 1}, {" a * / b + c ", 1}, {"a ", 1},
        {"d", 0}, {"z", 0}, {"ab", 0}, {"A", 0}, {"a b", 0}, {"a+", 0}, {"a*", 0}, {"+a", 0},
        {"*a", 0}, {"a++b", 0}, {"a**b", 0}, {"//a", 0}, {"/", 0}, {"(a)", 0}, {"a'", 0},
        {"0", 0}, {"01", 0}, {"", 0}, {" ", 0}, {"a+b*", 0}, {"a/b", 0},
        {"a\tb", 0}, {"a\t", 0}, {std::string("a\0", 2), 0}, {std::string("\0a", 2), 0},
        {std::string("a+\0b", 4), 0}, {"\xe1", 0}, {"a*\x80", 0}, {"a\n", 0},
    };
    for (const auto& c : cas) EXPECT_EQ(reconnait(c.texte, {}, 3), c.attendu) << '"' << c.texte << '"';
}

TEST(LexAnalyse, LettresConventionnellesSelonTaille) {
    EXPECT_EQ(reconnait("a", {}, 1), 1);
    EXPECT_EQ(reconnait("b", {}, 1), 0);
    EXPECT_EQ(reconnait("a", {}, 0), 0);
    EXPECT_EQ(reconnait("n", {}, 14), 1);
    EXPECT_EQ(reconnait("o", {}, 14), 0);
}

TEST(LexAnalyse, NomsTapes) {
    const liste_varia x = noms({"x1", "x2", "y"});
    const std::vector<cas_scanner> cas = {
        {"x1*/x2+y", 1}, {"y", 1}, {"/y*x1", 1}, {" x1 * / x2 ", 1},
        {"X1", 0}, {"x1x2", 0}, {"x1*x", 0}, {"x", 0}, {"a", 0}, {"x1+", 0}, {"x1 x2", 0},
        {"x1*//x2", 0}, {"x1_", 0}, {"", 0},
    };
    for (const auto& c : cas) EXPECT_EQ(reconnait(c.texte, x, 3), c.attendu) << '"' << c.texte << '"';
}

TEST(LexAnalyse, NomAvecDAutresCaracteresImpossibleAEcrire) {
    const liste_varia v = noms({"x_1", "y"});
    EXPECT_EQ(reconnait("x_1", v, 2), 0);
    EXPECT_EQ(reconnait("y", v, 2), 1);
}

TEST(LexAnalyse, NomsComparesEnEntierSansLimiteDeLongueur) {
    const std::string long_nom(60, 'v');
    const liste_varia v = noms({long_nom.c_str(), "abc"});
    EXPECT_EQ(reconnait(long_nom, v, 2), 1);
    EXPECT_EQ(reconnait(long_nom.substr(0, 59), v, 2), 0);
    EXPECT_EQ(reconnait(long_nom + "v", v, 2), 0);
    EXPECT_EQ(reconnait("ab", v, 2), 0);
    EXPECT_EQ(reconnait("abcd", v, 2), 0);
}

TEST(LexAnalyse, NomAuDelaDuNombreDeVariablesRefuse) {
    // Only the first `taille` names carry a weight of the term space.
    const liste_varia v = noms({"e1", "a", "b"});
    EXPECT_EQ(reconnait("e1", v, 1), 1);
    EXPECT_EQ(reconnait("a", v, 1), 0);
    EXPECT_EQ(reconnait("e1*b", v, 1), 0);
}

TEST(LexAnalyse, LecteursDIdentifiantsLisentToutLeMot) {
    lecteur lex("  abc*d", 3);
    EXPECT_EQ(lex.lire_identifiant_c(), 0);
    EXPECT_EQ(lex.position(), 5u);
    EXPECT_EQ(lex.lire_c(), '*');
    EXPECT_EQ(lex.position(), 5u);  // lire_c does not consume

    const liste_varia v = noms({"x1"});
    lecteur lex2(" x1y+", 1);
    EXPECT_EQ(lex2.lire_identifiant_chaine(v), 0);
    EXPECT_EQ(lex2.position(), 4u);
    EXPECT_EQ(lex2.lire_c(), '+');
}

TEST(LexAnalyse, LireCDonneNulALaFin) {
    lecteur lex("   ", 3);
    EXPECT_EQ(lex.lire_c(), '\0');
    EXPECT_TRUE(lex.fin());
}

// --- Weights and conversion -------------------------------------------------------------

TEST(LexPoids, LecteursDIdentifiantsDonnentLaPositionDuPoids) {
    for (int j = 0; j < 3; ++j) {
        const std::string t(1, static_cast<char>('a' + j));
        lecteur lex(t, 3);
        EXPECT_EQ(lex.lire_identifiant_c(), 3 - j) << t;
        EXPECT_TRUE(lex.fin());
    }
    const liste_varia v = noms({"p", "q", "r", "q"});
    const std::vector<std::pair<std::string, int>> cas = {{"p", 4}, {"q", 3}, {"r", 2}, {"s", 0}, {" r*", 2}};
    for (const auto& [t, attendu] : cas) {
        lecteur lex(t, 4);
        EXPECT_EQ(lex.lire_identifiant_chaine(v), attendu) << t;  // repeated name: the first one decides
    }
}

// The products of an accepted text as (plain positions, complemented positions) bit sets.
std::vector<std::pair<unsigned, unsigned>> produits(std::string_view texte, const liste_varia& v, int taille) {
    lecteur lex(texte, taille);
    std::vector<std::pair<unsigned, unsigned>> r;
    EXPECT_EQ(lex.somme(v, [&r](produit_lu p) { r.emplace_back(p.vrai, p.faux); }), 1) << texte;
    EXPECT_TRUE(lex.fin()) << texte;
    return r;
}

TEST(LexConversion, ExempleConventionnelEtNomme) {
    // a*/b+c over 3 variables: a is position 3 (bit 2), b position 2 (bit 1), c position 1.
    const std::vector<std::pair<unsigned, unsigned>> attendu = {{0b100, 0b010}, {0b001, 0}};
    EXPECT_EQ(produits("a*/b+c", {}, 3), attendu);
    EXPECT_EQ(produits("p*/q+r", noms({"p", "q", "r"}), 3), attendu);
}

TEST(LexConversion, VariablesRepeteesEtBlancs) {
    const std::vector<std::pair<unsigned, unsigned>> attendu = {
        {0b100, 0b100},  // / a * a: both signs
        {0b010, 0},      // b*b: once
        {0, 0b011},      // /c*/b*/c
    };
    EXPECT_EQ(produits(" / a * a + b*b + /c*/b*/c ", {}, 3), attendu);
}

// --- Arithmetic helpers -----------------------------------------------------------------

TEST(LexArithmetique, PuissanceDeux) {
    const std::vector<std::pair<int, int>> cas = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {14, 8192}, {15, 16384}};
    for (const auto& [n, attendu] : cas) EXPECT_EQ(puissance_2(n), attendu) << n;
}

// --- Whole expansion --------------------------------------------------------------------

struct cas_expansion {
    std::string texte;
    int taille;
    std::optional<std::vector<int>> attendu;  // nothing: not accepted
};

TEST(LexExpansion, ExemplesEtDefautsCorriges) {
    const std::vector<cas_expansion> cas = {
        {"a*/b+c", 3, std::vector<int>{4, 5, 1, 3, 5, 7}},
        {"b", 3, std::vector<int>{2, 3, 6, 7}},
        {"/a*/b*/c", 3, std::vector<int>{0}},
        {"a+/a", 3, std::vector<int>{4, 5, 6, 7, 0, 1, 2, 3}},
        {"1", 3, suite(0, 8)},
        {"a+", 3, std::nullopt},
        {"01", 3, std::nullopt},
        {"1", 1, std::vector<int>{0, 1}},
        {"a", 1, std::vector<int>{1}},
        {"/a", 1, std::vector<int>{0}},
        {"1", 0, std::vector<int>{0}},
        {"a*b+a*b", 3, std::vector<int>{6, 7, 6, 7}},  // repeated products keep their repeats
        // A variable repeated with the same sign counts once: a*a is a, a*b*a is a*b.
        {"a*a", 3, std::vector<int>{4, 5, 6, 7}},
        {"a*b*a", 3, std::vector<int>{6, 7}},
        {"/c*/c*b", 3, std::vector<int>{2, 6}},
        // Plain and complemented together: the product covers no term.
        {"a*/a", 3, std::vector<int>{}},
        {"/a*b*a", 3, std::vector<int>{}},
        {"a*/a+b*/b*c", 3, std::vector<int>{}},
        {"a*/a+c", 3, std::vector<int>{1, 3, 5, 7}},
    };
    for (const auto& c : cas) {
        const auto r = interprete_chaine(c.texte, {}, c.taille);
        ASSERT_EQ(r.has_value(), c.attendu.has_value()) << c.texte;
        if (r) {
            EXPECT_EQ(nombres(*r), *c.attendu) << c.texte;
        }
    }
}

TEST(LexExpansion, NomsTapesEtLaConstanteUn) {
    const liste_varia v = noms({"p", "q", "r"});
    const auto r = interprete_chaine("p*/q+r", v, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(nombres(*r), (std::vector<int>{4, 5, 1, 3, 5, 7}));

    // "1" is the constant even when a variable is named 1.
    const liste_varia un = noms({"1", "z"});
    const auto c = interprete_chaine("1", un, 2);
    ASSERT_TRUE(c);
    EXPECT_EQ(nombres(*c), suite(0, 4));
    const auto z = interprete_chaine("z*/1", un, 2);
    ASSERT_TRUE(z);
    EXPECT_EQ(nombres(*z), (std::vector<int>{1}));
}

TEST(LexExpansion, QuatorzeVariables) {
    const auto un = interprete_chaine("1", {}, 14);
    ASSERT_TRUE(un);
    EXPECT_EQ(nombres(*un), suite(0, 16384));

    const auto a = interprete_chaine("a", {}, 14);
    ASSERT_TRUE(a);
    EXPECT_EQ(nombres(*a), suite(8192, 16384));

    const auto pairs = interprete_chaine("/n", {}, 14);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 8192u);
    for (std::size_t k = 0; k < pairs->size(); ++k) ASSERT_EQ((*pairs)[k].numero, static_cast<int>(2 * k));
}

// A random product over n conventional letters: its text and, per position j (heaviest
// first), -1 free, 0 or 1 required, or 2 for a variable written with both signs.
struct produit_aleatoire {
    std::string texte;
    std::vector<int> exige;
};

produit_aleatoire tire_produit(std::mt19937& gen, int n, int max_litteraux) {
    produit_aleatoire p{"", std::vector<int>(static_cast<std::size_t>(n), -1)};
    const int nb_lit = 1 + static_cast<int>(gen() % static_cast<unsigned>(max_litteraux));
    for (int l = 0; l < nb_lit; ++l) {
        if (l) p.texte += '*';
        const auto j = static_cast<std::size_t>(gen() % static_cast<unsigned>(n));
        const int val = static_cast<int>(gen() % 2);
        if (!val) p.texte += '/';
        p.texte += static_cast<char>('a' + j);
        p.exige[j] = p.exige[j] == -1 || p.exige[j] == val ? val : 2;
    }
    return p;
}

// The expansion by direct evaluation: each product's satisfying terms in increasing order,
// products in order, each term kept at its first two places only.
std::vector<int> evalue(const std::vector<produit_aleatoire>& somme, int n) {
    std::vector<int> gardes, copies(static_cast<std::size_t>(1) << n);
    for (const produit_aleatoire& p : somme)
        for (int t = 0; t < (1 << n); ++t) {
            bool vrai = true;
            for (int j = 0; j < n; ++j) {
                const int bit = (t >> (n - 1 - j)) & 1;
                const int e = p.exige[static_cast<std::size_t>(j)];
                if (e == 2 || (e != -1 && e != bit)) vrai = false;
            }
            if (vrai && copies[static_cast<std::size_t>(t)]++ < 2) gardes.push_back(t);
        }
    return gardes;
}

std::string texte_de(const std::vector<produit_aleatoire>& somme) {
    std::string t;
    for (const produit_aleatoire& p : somme) t += (t.empty() ? "" : "+") + p.texte;
    return t;
}

TEST(LexExpansion, ExpressionsAleatoiresCommeLEvaluation) {
    std::mt19937 gen(12345);
    for (int essai = 0; essai < 300; ++essai) {
        const int n = 1 + static_cast<int>(gen() % 6);
        std::vector<produit_aleatoire> somme;
        for (int p = 0, nb = 1 + static_cast<int>(gen() % 4); p < nb; ++p) somme.push_back(tire_produit(gen, n, 5));
        const std::string texte = texte_de(somme);
        const auto r = interprete_chaine(texte, {}, n);
        ASSERT_TRUE(r) << texte;
        EXPECT_EQ(nombres(*r), evalue(somme, n)) << texte << " n=" << n;
    }
}

// Sums drawn from a few short products, so that large products come again and again: the
// products seen twice are skipped, which must change nothing.
TEST(LexExpansion, GrandsProduitsRepetesCommeLEvaluation) {
    std::mt19937 gen(777);
    for (int essai = 0; essai < 60; ++essai) {
        const int n = 6 + static_cast<int>(gen() % 7);
        std::vector<produit_aleatoire> reserve;
        for (int p = 0, nb = 2 + static_cast<int>(gen() % 5); p < nb; ++p) reserve.push_back(tire_produit(gen, n, 3));
        std::vector<produit_aleatoire> somme;
        for (int p = 0, nb = 5 + static_cast<int>(gen() % 40); p < nb; ++p)
            somme.push_back(reserve[gen() % reserve.size()]);
        const std::string texte = texte_de(somme);
        const auto r = interprete_chaine(texte, {}, n);
        ASSERT_TRUE(r) << texte;
        EXPECT_EQ(nombres(*r), evalue(somme, n)) << texte << " n=" << n;
    }
}

// --- Long texts: the passes are loops, a long word is accepted or refused ----------------

TEST(LexTextesLongs, CentMilleCaracteres) {
    std::string produit_long = "a";
    while (produit_long.size() < 100000) produit_long += "*a";
    auto r = interprete_chaine(produit_long, {}, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(nombres(*r), suite(4, 8));

    std::string somme_longue = "/a*b";
    while (somme_longue.size() < 100000) somme_longue += "+/a*b";
    r = interprete_chaine(somme_longue, {}, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(nombres(*r), (std::vector<int>{2, 3, 2, 3}));  // a term is listed twice at most

    // Large products repeated at 14 variables stay within twice the term space.
    std::string grands = "a+/b+c";
    while (grands.size() < 100000) grands += "+a+/b+c+/a";
    r = interprete_chaine(grands, {}, 14);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 2u * 16384u);

    const std::vector<std::string> refuses = {
        produit_long + "*", somme_longue + "+", std::string(100000, '/') + "a", std::string(100000, 'a'),
        std::string(100000, ' '), std::string(100000, '+'), produit_long + std::string(1, '\0'),
    };
    for (const std::string& t : refuses) EXPECT_FALSE(interprete_chaine(t, {}, 3)) << t.substr(0, 20);

    const std::string nom(100000, 'x');
    const liste_varia v = noms({"y", nom.c_str()});
    r = interprete_chaine("y*/" + nom, v, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(nombres(*r), (std::vector<int>{2}));
}

// --- Reading the word from the console --------------------------------------------------

TEST(LexEntreeChaine, InviteMotEtResteEnAttente) {
    std::istringstream in("x junk words\n\n  a*b + c\nb\n");
    std::ostringstream out;
    console con(in, out);
    ASSERT_TRUE(con.lire_mot());  // leaves " junk words\n" pending
    const auto r = entree_chaine(con, {}, 3);
    EXPECT_EQ(out.str(), "\tExpression logique : ");
    ASSERT_TRUE(r);
    EXPECT_EQ(nombres(*r), (std::vector<int>{6, 7}));  // read up to the blank: a*b
    // The rest " + c" is pending and discarded before the next word.
    const auto r2 = entree_chaine(con, {}, 3);
    ASSERT_TRUE(r2);
    EXPECT_EQ(nombres(*r2), (std::vector<int>{2, 3, 6, 7}));
}

TEST(LexEntreeChaine, FinDeLEntreeNonAcceptee) {
    for (const std::string entree : {"", "\n\n  \n", "a"}) {
        std::istringstream in(entree);
        std::ostringstream out;
        console con(in, out);
        if (entree == "a") {
            ASSERT_TRUE(con.lire_mot());  // the only word is already taken
        }
        EXPECT_FALSE(entree_chaine(con, {}, 3)) << entree;
        EXPECT_EQ(out.str(), "\tExpression logique : ");
    }
}

TEST(LexEntreeChaine, ExpressionAccepteeSansTerme) {
    std::istringstream in("a*/a\n");
    std::ostringstream out;
    console con(in, out);
    const auto r = entree_chaine(con, {}, 2);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
}

}  // namespace
