/*
 * Feeds scripted replies to the dialogues that read variable names and term lists, then checks
 * both the values returned and the exact text printed. Each case runs through avec_console, which
 * hands the test body a console on the given input and returns what was written. Since the prompts
 * are compared in full, a repeated or missing prompt fails a test even when the values are right.
 * Two cases cut the input short and expect the session to be reported as ended.
 */
#include "entree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outils.h"
#include "scrut.h"
#include "session_util.h"

namespace {

using essai::nombres;

std::vector<std::string> noms(const liste_varia& l) {
    std::vector<std::string> v;
    for (const varia& x : l) v.push_back(x.var);
    return v;
}

const std::string question_noms =
    "\nVoulez vous entrer :\n"
    "  - vos propres noms de variables (tapez 1)\n"
    "  - adopter l'ordre conventionnel (tapez 2)\n"
    "\n\tVotre choix ? ";

TEST(Variable, NomsTapesSurUneOuPlusieursLignes) {
    // Names are separated by any blanks: an empty line or a leading tab is skipped without a new
    // prompt, so all three layouts print exactly three prompts.
    for (const char* entree : {"1\nx\ny\nz\n", "1\nx y z\n", "1\n\n  x\n\ty z\n"}) {
        liste_varia l;
        const std::string sortie = avec_console(entree, [&](console& con) { l = variable(con, 1, 3); });
        EXPECT_EQ(noms(l), (std::vector<std::string>{"x", "y", "z"})) << entree;
        EXPECT_EQ(sortie, question_noms +
                              "\nEntrez vos variables dans l'ordre decroissant des poids...\n"
                              "Variable ? Variable ? Variable ? ");
    }
}

// The unused w must go with its line; left in the input, it would be what scrut reads instead of
// 4.
TEST(Variable, LeResteDeLaLigneDuDernierNomEstJeteAvantLaReponseSuivante) {
    liste_varia l;
    entier apres = 0;
    avec_console("1\nx y z w\n4\n", [&](console& con) {
        l = variable(con, 1, 3);
        apres = scrut(con);
    });
    EXPECT_EQ(noms(l), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(apres, 4);
}

TEST(Variable, OrdreConventionnelPourToutAutreReponse) {
    for (const char* entree : {"2\n", "5\n", "\n", "01x\n"}) {
        // The list starts non-empty so that the check proves the conventional order yields an
        // empty list.
        liste_varia l{varia{"reste"}};
        const std::string sortie = avec_console(entree, [&](console& con) { l = variable(con, 1, 3); });
        EXPECT_TRUE(l.empty()) << entree;
        EXPECT_EQ(sortie, question_noms);
    }
}

TEST(Variable, DialogueSequentielEtNomsLongs) {
    const std::string long_nom(5000, 'q');
    liste_varia l;
    const std::string sortie =
        avec_console("1\nabcdefg " + long_nom + "\n", [&](console& con) { l = variable(con, 2, 2); });
    EXPECT_EQ(noms(l), (std::vector<std::string>{"abcdefg", long_nom}));
    EXPECT_EQ(sortie, question_noms +
                          "\nEntrez vos variables dans l'ordre decroissant des poids...\n"
                          "  (nom des entrees, puis des variables internes)\n"
                          "Variable ? Variable ? ");
}

// The blank line after x does not count as a name and brings no new prompt, so only two prompts
// appear before the input runs out.
TEST(Variable, FinDeLEntreeAvantUnNomTermineLaSession) {
    bool fini = false;
    const std::string sortie = avec_console("1\nx\n  \n", [&](console& con) { variable(con, 1, 3); }, &fini);
    EXPECT_TRUE(fini);
    EXPECT_EQ(sortie, question_noms +
                          "\nEntrez vos variables dans l'ordre decroissant des poids...\n"
                          "Variable ? Variable ? ");
}

struct CasEntree {
    int n;
    const char* entree;
    std::vector<int> comp, incomp;
    // Prompts expected per list: one for each accepted term plus one for the reply that ends the
    // list. With 8, 2, 40000 and an empty line, only 2 is accepted, which gives 2 prompts.
    int invites_1, invites_phi;
};

TEST(Entree, ListesDeTermes) {
    const CasEntree cas[] = {
        {3, "1\n3\n7\n\n5\n\n", {1, 3, 7}, {5}, 4, 2},
        {3, "8\n2\n40000\n\n\n", {2}, {}, 2, 1},            // rejected numbers: no new prompt
        {3, "1\n100\n2\nabc\n", {1}, {2}, 2, 2},            // 100 ends a list of 3 variables
        {8, "99\n100\n101\n\n100\n\n", {99, 100, 101}, {100}, 4, 2},  // 100 is a term with 8
        {3, "4\n4\n\n\n", {4, 4}, {}, 3, 1},
        {3, "\n\n", {}, {}, 1, 1},
        {0, "1\n0\n\n0\n\n", {0}, {0}, 2, 2},
        {15, "0\n1\n\n\n", {}, {}, 1, 1},                   // 2^15 overflows: no term fits
    };
    for (const auto& c : cas) {
        // Both lists start with a 9 that no case expects back, so entree has to replace their
        // contents, not append to them.
        liste_mint comp{mint{9}}, incomp{mint{9}};
        const std::string sortie = avec_console(c.entree, [&](console& con) { entree(con, c.n, comp, incomp); });
        EXPECT_EQ(nombres(comp), c.comp) << c.entree;
        EXPECT_EQ(nombres(incomp), c.incomp) << c.entree;
        std::string attendu = "Numeros des termes valant 1 :\n";
        for (int k = 0; k < c.invites_1; ++k) attendu += "  terme no : ";
        attendu += "\nNumeros des termes valant phi :\n";
        for (int k = 0; k < c.invites_phi; ++k) attendu += "  terme no : ";
        EXPECT_EQ(sortie, attendu) << c.entree;
    }
}

TEST(Entree, FinDeLEntreeDansUneListeTermineLaSession) {
    bool fini = false;
    liste_mint comp, incomp;
    avec_console("1\n2", [&](console& con) { entree(con, 3, comp, incomp); }, &fini);
    EXPECT_TRUE(fini);
}

}  // namespace
