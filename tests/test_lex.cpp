// Expression reader: scanner accept/refuse tables, weights, conversion, expansion into terms.
#include "lex.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

liste_varia noms(std::initializer_list<const char*> l) {
    liste_varia v;
    for (const char* s : l) v.push_back(new_varia(s));
    return v;
}

std::vector<int> numeros(const liste_mint& m) {
    std::vector<int> v;
    for (const mint& t : m) v.push_back(t.numero);
    return v;
}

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

TEST(LexScanner, ConventionalLettersThreeVariables) {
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

TEST(LexScanner, ConventionalLetterRangeFollowsTaille) {
    EXPECT_EQ(reconnait("a", {}, 1), 1);
    EXPECT_EQ(reconnait("b", {}, 1), 0);
    EXPECT_EQ(reconnait("a", {}, 0), 0);
    EXPECT_EQ(reconnait("n", {}, 14), 1);
    EXPECT_EQ(reconnait("o", {}, 14), 0);
}

TEST(LexScanner, TypedNames) {
    const liste_varia x = noms({"x1", "x2", "y"});
    const std::vector<cas_scanner> cas = {
        {"x1*/x2+y", 1}, {"y", 1}, {"/y*x1", 1}, {" x1 * / x2 ", 1},
        {"X1", 0}, {"x1x2", 0}, {"x1*x", 0}, {"x", 0}, {"a", 0}, {"x1+", 0}, {"x1 x2", 0},
        {"x1*//x2", 0}, {"x1_", 0}, {"", 0},
    };
    for (const auto& c : cas) EXPECT_EQ(reconnait(c.texte, x, 3), c.attendu) << '"' << c.texte << '"';
}

TEST(LexScanner, NameWithOtherCharactersCanNeverBeWritten) {
    const liste_varia v = noms({"x_1", "y"});
    EXPECT_EQ(reconnait("x_1", v, 2), 0);
    EXPECT_EQ(reconnait("y", v, 2), 1);
}

TEST(LexScanner, NamesComparedAsWholeStringsWithoutLengthLimit) {
    const std::string long_nom(60, 'v');
    const liste_varia v = noms({long_nom.c_str(), "abc"});
    EXPECT_EQ(reconnait(long_nom, v, 2), 1);
    EXPECT_EQ(reconnait(long_nom.substr(0, 59), v, 2), 0);
    EXPECT_EQ(reconnait(long_nom + "v", v, 2), 0);
    EXPECT_EQ(reconnait("ab", v, 2), 0);
    EXPECT_EQ(reconnait("abcd", v, 2), 0);
}

TEST(LexScanner, NameBeyondTheCountOfVariablesIsRefused) {
    // Only the first `taille` names carry a weight of the term space.
    const liste_varia v = noms({"e1", "a", "b"});
    EXPECT_EQ(reconnait("e1", v, 1), 1);
    EXPECT_EQ(reconnait("a", v, 1), 0);
    EXPECT_EQ(reconnait("e1*b", v, 1), 0);
}

TEST(LexScanner, IdentifierReadersConsumeTheWholeRun) {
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

TEST(LexScanner, LireCGivesNulAtTheEnd) {
    lecteur lex("   ", 3);
    EXPECT_EQ(lex.lire_c(), '\0');
    EXPECT_TRUE(lex.fin());
}

// --- Weights and conversion -------------------------------------------------------------

TEST(LexWeights, PoidsCAndPoidsChaine) {
    for (int j = 0; j < 3; ++j) {
        const std::string t(1, static_cast<char>('a' + j));
        lecteur lex(t, 3);
        EXPECT_EQ(lex.poids_c(), 3 - j) << t;
        EXPECT_EQ(lex.position(), 0u);  // not consumed
    }
    const liste_varia v = noms({"p", "q", "r", "q"});
    const std::vector<std::pair<std::string, int>> cas = {{"p", 4}, {"q", 3}, {"r", 2}, {"s", 0}, {" r*", 2}};
    for (const auto& [t, attendu] : cas) {
        lecteur lex(t, 4);
        EXPECT_EQ(lex.poids_chaine(v), attendu) << t;  // repeated name: the first one decides
    }
}

std::vector<std::vector<std::pair<int, int>>> forme(const std::vector<tab_var>& t) {
    std::vector<std::vector<std::pair<int, int>>> r;
    for (const tab_var& p : t) {
        r.emplace_back();
        for (const poids_var& l : p.terme) r.back().emplace_back(l.poids, l.valeur);
    }
    return r;
}

TEST(LexConversion, WorkedExampleConventionalAndNamed) {
    const std::vector<std::vector<std::pair<int, int>>> attendu = {{{3, 1}, {2, 0}}, {{1, 1}}};
    lecteur lex("a*/b+c", 3);
    ASSERT_EQ(lex.somme({}), 1);
    lex.rembobine();
    EXPECT_EQ(forme(lex.converse_somme({})), attendu);

    const liste_varia v = noms({"p", "q", "r"});
    lecteur lex2("p*/q+r", 3);
    ASSERT_EQ(lex2.somme(v), 1);
    lex2.rembobine();
    EXPECT_EQ(forme(lex2.converse_somme(v)), attendu);
}

TEST(LexConversion, RepeatedVariableGivesOneNodePerOccurrenceAndBlanksAreSkipped) {
    lecteur lex(" / a * a + b ", 3);
    ASSERT_EQ(lex.somme({}), 1);
    lex.rembobine();
    const std::vector<std::vector<std::pair<int, int>>> attendu = {{{3, 0}, {3, 1}}, {{2, 1}}};
    EXPECT_EQ(forme(lex.converse_somme({})), attendu);
}

// --- Arithmetic helpers -----------------------------------------------------------------

TEST(LexArithmetic, PuissanceDeux) {
    const std::vector<std::pair<int, int>> cas = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 4}, {14, 8192}, {15, 16384}};
    for (const auto& [n, attendu] : cas) EXPECT_EQ(puissance_2(n), attendu) << n;
}

TEST(LexArithmetic, Cal) {
    EXPECT_EQ(cal({{3, 1}, {2, 0}, {1, 1}}), 5);
    EXPECT_EQ(cal({}), 0);
}

TEST(LexExpansion, ConsBinBaseTermAndAbsentPositions) {
    lecteur lex("a*/b+c+a*a*/c+b*/b", 3);
    ASSERT_EQ(lex.somme({}), 1);
    lex.rembobine();
    const std::vector<list_bin> p = cons_bin(lex.converse_somme({}), 3);
    ASSERT_EQ(p.size(), 3u);  // b*/b covers nothing and gives no node
    EXPECT_EQ(p[0].valeur, 4);
    ASSERT_EQ(p[0].terme.size(), 1u);
    EXPECT_EQ(p[0].terme[0].poids, 1);
    EXPECT_EQ(p[1].valeur, 1);
    ASSERT_EQ(p[1].terme.size(), 2u);
    EXPECT_EQ(p[1].terme[0].poids, 2);
    EXPECT_EQ(p[1].terme[1].poids, 3);
    EXPECT_EQ(p[2].valeur, 4);  // a*a*/c: a counted once
    ASSERT_EQ(p[2].terme.size(), 1u);
    EXPECT_EQ(p[2].terme[0].poids, 2);
    for (const list_bin& l : p)
        for (const bin& b : l.terme) EXPECT_EQ(b.bin, 0);
}

// --- Whole expansion --------------------------------------------------------------------

struct cas_expansion {
    std::string texte;
    int taille;
    std::optional<std::vector<int>> attendu;  // nothing: not accepted
};

TEST(LexExpansion, WorkedExamplesAndMendedFaults) {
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
            EXPECT_EQ(numeros(*r), *c.attendu) << c.texte;
        }
    }
}

TEST(LexExpansion, TypedNamesAndTheConstantOne) {
    const liste_varia v = noms({"p", "q", "r"});
    const auto r = interprete_chaine("p*/q+r", v, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(numeros(*r), (std::vector<int>{4, 5, 1, 3, 5, 7}));

    // "1" is the constant even when a variable is named 1.
    const liste_varia un = noms({"1", "z"});
    const auto c = interprete_chaine("1", un, 2);
    ASSERT_TRUE(c);
    EXPECT_EQ(numeros(*c), suite(0, 4));
    const auto z = interprete_chaine("z*/1", un, 2);
    ASSERT_TRUE(z);
    EXPECT_EQ(numeros(*z), (std::vector<int>{1}));
}

TEST(LexExpansion, FourteenVariables) {
    const auto un = interprete_chaine("1", {}, 14);
    ASSERT_TRUE(un);
    EXPECT_EQ(numeros(*un), suite(0, 16384));

    const auto a = interprete_chaine("a", {}, 14);
    ASSERT_TRUE(a);
    EXPECT_EQ(numeros(*a), suite(8192, 16384));

    const auto pairs = interprete_chaine("/n", {}, 14);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 8192u);
    for (std::size_t k = 0; k < pairs->size(); ++k) ASSERT_EQ((*pairs)[k].numero, static_cast<int>(2 * k));
}

// Random expressions checked against a direct evaluation of each product: the expansion of
// a product is exactly its satisfying terms, increasing, and products follow in order.
TEST(LexExpansion, RandomExpressionsMatchEvaluation) {
    std::mt19937 gen(12345);
    for (int essai = 0; essai < 300; ++essai) {
        const int n = 1 + static_cast<int>(gen() % 6);
        const int nb_produits = 1 + static_cast<int>(gen() % 4);
        std::string texte;
        std::vector<int> attendu;
        for (int p = 0; p < nb_produits; ++p) {
            if (p) texte += '+';
            const int nb_lit = 1 + static_cast<int>(gen() % 5);
            std::vector<int> exige(n, -1);  // per position j: -1 free, 0, 1, or 2 contradiction
            for (int l = 0; l < nb_lit; ++l) {
                if (l) texte += '*';
                const int j = static_cast<int>(gen() % n);
                const int val = static_cast<int>(gen() % 2);
                if (!val) texte += '/';
                texte += static_cast<char>('a' + j);
                exige[j] = exige[j] == -1 || exige[j] == val ? val : 2;
            }
            for (int t = 0; t < (1 << n); ++t) {
                bool vrai = true;
                for (int j = 0; j < n; ++j) {
                    const int bit = (t >> (n - 1 - j)) & 1;
                    if (exige[j] == 2 || (exige[j] != -1 && exige[j] != bit)) vrai = false;
                }
                if (vrai) attendu.push_back(t);
            }
        }
        // Each term is kept at its first two places only.
        std::vector<int> gardes, copies(1 << n);
        for (int t : attendu)
            if (copies[t]++ < 2) gardes.push_back(t);
        const auto r = interprete_chaine(texte, {}, n);
        ASSERT_TRUE(r) << texte;
        EXPECT_EQ(numeros(*r), gardes) << texte << " n=" << n;
    }
}

// --- Long texts: the passes are loops, a long word is accepted or refused ----------------

TEST(LexLongTexts, HundredThousandCharacters) {
    std::string produit_long = "a";
    while (produit_long.size() < 100000) produit_long += "*a";
    auto r = interprete_chaine(produit_long, {}, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(numeros(*r), suite(4, 8));

    std::string somme_longue = "/a*b";
    while (somme_longue.size() < 100000) somme_longue += "+/a*b";
    r = interprete_chaine(somme_longue, {}, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(numeros(*r), (std::vector<int>{2, 3, 2, 3}));  // a term is listed twice at most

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
    EXPECT_EQ(numeros(*r), (std::vector<int>{2}));
}

// --- Reading the word from the console --------------------------------------------------

TEST(LexEntreeChaine, PromptWordAndPendingRest) {
    std::istringstream in("x junk words\n\n  a*b + c\nb\n");
    std::ostringstream out;
    console con(in, out);
    ASSERT_TRUE(con.lire_mot());  // leaves " junk words\n" pending
    const auto r = entree_chaine(con, {}, 3);
    EXPECT_EQ(out.str(), "\tExpression logique : ");
    ASSERT_TRUE(r);
    EXPECT_EQ(numeros(*r), (std::vector<int>{6, 7}));  // read up to the blank: a*b
    // The rest " + c" is pending and discarded before the next word.
    const auto r2 = entree_chaine(con, {}, 3);
    ASSERT_TRUE(r2);
    EXPECT_EQ(numeros(*r2), (std::vector<int>{2, 3, 6, 7}));
}

TEST(LexEntreeChaine, EndOfInputIsNotAccepted) {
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

TEST(LexEntreeChaine, AcceptedExpressionWithNoTerm) {
    std::istringstream in("a*/a\n");
    std::ostringstream out;
    console con(in, out);
    const auto r = entree_chaine(con, {}, 2);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->empty());
}

}  // namespace
