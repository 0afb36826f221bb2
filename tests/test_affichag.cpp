/*
 * Checks the exact bytes that affiche writes, and the term lists that complement and comple
 * return. cube builds an implicant together with the covered terms that the list of retained terms
 * depends on, and ecrit captures the output in a string. Backspaces are part of the expected text,
 * since the layout uses them to overwrite a trailing operator.
 */
#include "affichag.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "outils.h"

namespace {

using essai::nombres;
using essai::termes;

// An implicant with its covered terms listed from the cube.
cell cube(int n, int valeur, int masque) {
    // A term belongs when its bits outside masque equal valeur, so valeur must have no bit inside
    // masque. cube(3, 1, 6) holds 1, 3, 5 and 7.
    liste_mint no;
    for (int t = 0; t < (1 << n); ++t)
        if ((t & ~masque) == valeur) no.push_back(new_mint(static_cast<entier>(t)));
    return new_cell(static_cast<entier>(valeur), static_cast<entier>(masque), no);
}

liste_varia noms(const std::vector<std::string>& v) {
    liste_varia l;
    for (const auto& s : v) l.push_back(new_varia(s));
    return l;
}

std::string ecrit(int i, int n, int choix, const liste_cell& t, const liste_mint& comp, const liste_mint& incomp,
                  const liste_varia& list_var = {}) {
    std::ostringstream out;
    affiche(out, i, n, choix, t, comp, incomp, list_var);
    return out.str();
}

const std::string retenus = "\n\nLes minterms retenus pour la fonction complete sont :\n";

TEST(Affiche, FormulesEcritesOctetParOctet) {
    const liste_cell sp = {cube(3, 4, 1), cube(3, 1, 6)};
    const liste_cell ps = {cube(3, 0, 2), cube(3, 2, 4)};
    EXPECT_EQ(ecrit(1, 3, 1, sp, {}, {}), "a*/b*\b + c*\b  ");
    // The cubes describe the complement, so each literal is inverted: valeur 0 with masque 2 means
    // a = 0 and c = 0, which gives the sum a + c.
    EXPECT_EQ(ecrit(1, 3, 2, ps, {}, {}), "( a + c +\b) * ( /b + c +\b)");
    EXPECT_EQ(ecrit(1, 3, 1, sp, {}, {}, noms({"x", "y", "z"})), "x*/y*\b + z*\b  ");
    EXPECT_EQ(ecrit(1, 3, 1, {cube(3, 0, 3)}, {}, {}), "/a*\b  ");
    EXPECT_EQ(ecrit(1, 3, 1, {cube(3, 1, 6)}, {}, {}, noms({"x", "y", "z"})), "z*\b  ");
    EXPECT_EQ(ecrit(1, 1, 1, {cube(1, 1, 0)}, {}, {}), "a*\b  ");
    EXPECT_EQ(ecrit(1, 1, 1, {cube(1, 0, 0)}, {}, {}), "/a*\b  ");
    EXPECT_EQ(ecrit(1, 1, 2, {cube(1, 0, 0)}, {}, {}), "( a +\b)");
    EXPECT_EQ(ecrit(1, 2, 2, {cube(2, 2, 0)}, {}, {}, noms({"long_nom", "q"})), "( /long_nom + q +\b)");
}

TEST(Affiche, Constantes) {
    // An empty cover means 0 as a sum of products, but 1 as a product of sums, where it stands for
    // an empty complement.
    EXPECT_EQ(ecrit(1, 3, 1, {}, {}, {}), "0\n\b  ");
    EXPECT_EQ(ecrit(1, 3, 2, {}, {}, {}), "1\n");
    // A full mask leaves no literal, so the single cube is the whole space.
    EXPECT_EQ(ecrit(1, 3, 1, {cube(3, 0, 7)}, {}, {}), "1\n\b  ");
    EXPECT_EQ(ecrit(1, 3, 2, {cube(3, 0, 7)}, {}, {}), "0\n(\b)");
    // With no variables the space is the single term 0, and masque 0 is already full.
    EXPECT_EQ(ecrit(1, 0, 1, {cube(0, 0, 0)}, {}, {}), "1\n\b  ");
    EXPECT_EQ(ecrit(1, 3, 5, {}, {}, {}), "1\n");
    EXPECT_EQ(ecrit(1, 3, 5, {cube(3, 1, 6)}, {}, {}), "");
}

TEST(Affiche, TermesRetenus) {
    const liste_mint comp = termes({1, 3, 5, 7});
    const liste_mint incomp = termes({0});
    EXPECT_EQ(ecrit(1, 3, 1, {cube(3, 1, 6)}, comp, incomp), "c*\b  " + retenus + "1 3 5 7 ");
    const liste_cell pairs = {cube(3, 0, 6)};
    // This cube covers 0, 2, 4 and 6, none of them in comp, so all four terms of comp are kept.
    EXPECT_EQ(ecrit(1, 3, 2, pairs, comp, incomp), "( c +\b)" + retenus + "1 3 5 7 ");
    // Product of sums: the terms of comp that no implicant of the complement covers, in comp's order.
    EXPECT_EQ(ecrit(1, 3, 2, {cube(3, 1, 4)}, termes({7, 1, 3}), incomp), "( b + /c +\b)" + retenus + "7 3 ");
    // Sum of products: only the covered terms, in comp's order.
    EXPECT_EQ(ecrit(1, 3, 1, {cube(3, 3, 4)}, termes({7, 1, 3}), incomp), "b*c*\b  " + retenus + "7 3 ");
    // Nothing is covered here, and the next case covers everything in the complement: both leave
    // the heading with no term under it.
    EXPECT_EQ(ecrit(1, 3, 1, {}, comp, incomp), "0\n\b  " + retenus);
    EXPECT_EQ(ecrit(1, 3, 2, {cube(3, 0, 7)}, comp, incomp), "0\n(\b)" + retenus);
    EXPECT_EQ(ecrit(1, 3, 4, {cube(3, 1, 6)}, comp, incomp), retenus);
    // Never in the sequential dialogue, nor without don't-care terms.
    EXPECT_EQ(ecrit(2, 3, 1, {cube(3, 1, 6)}, comp, incomp), "c*\b  ");
    EXPECT_EQ(ecrit(1, 3, 1, {cube(3, 1, 6)}, comp, {}), "c*\b  ");
}

TEST(Complement, ExclutLesTermesDonnes) {
    using V = std::vector<int>;
    EXPECT_EQ(nombres(complement(termes({5, 1, 3, 1, 7}), 3)), (V{0, 2, 4, 6}));
    EXPECT_EQ(nombres(complement(termes({0, 2, 4, 6}), 3)), (V{1, 3, 5, 7}));
    // comple leaves out the terms of both lists, here 1, 3 and 5, 6.
    EXPECT_EQ(nombres(comple(termes({1, 3}), 3, termes({5, 6}))), (V{0, 2, 4, 7}));
    EXPECT_EQ(nombres(complement({}, 2)), (V{0, 1, 2, 3}));
    EXPECT_TRUE(complement(termes({0, 1, 2, 3}), 2).empty());
    EXPECT_TRUE(comple(termes({0, 3}), 2, termes({1, 2})).empty());
    EXPECT_EQ(nombres(complement({}, 0)), (V{0}));
    EXPECT_EQ(nombres(complement(termes({1}), 1)), (V{0}));
    EXPECT_EQ(nombres(complement(termes({1, 1, 3}), 2)), (V{0, 2}));
    EXPECT_EQ(nombres(complement(termes({-5, 9, 1}), 2)), (V{0, 2, 3}));  // out-of-range terms are ignored
    // Above 14 variables the result is empty, whereas 14 still gives all 2^14 terms.
    EXPECT_TRUE(complement({}, 15).empty());
    EXPECT_TRUE(complement({}, 16).empty());
    EXPECT_EQ(complement({}, 14).size(), 16384u);
    // Twice: the distinct in-range terms, sorted.
    EXPECT_EQ(nombres(complement(complement(termes({6, 2, 6, 0}), 3), 3)), (V{0, 2, 6}));
}

}  // namespace
