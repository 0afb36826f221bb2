/*
 * Checks the conventional names built for a list of variables: e1, e2 and so on for the first
 * count, then letters from a for the second, with nothing at all when both counts are zero.
 */
#include "liste.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> noms(const liste_varia& l) {
    std::vector<std::string> v;
    for (const varia& x : l) v.push_back(x.var);
    return v;
}

TEST(Liste, NomsConventionnels) {
    using V = std::vector<std::string>;
    EXPECT_EQ(noms(cree_liste(2, 3)), (V{"e1", "e2", "a", "b", "c"}));
    EXPECT_EQ(noms(cree_liste(0, 2)), (V{"a", "b"}));
    EXPECT_EQ(noms(cree_liste(2, 0)), (V{"e1", "e2"}));
    EXPECT_TRUE(cree_liste(0, 0).empty());
    EXPECT_EQ(new_etat(1).var, "a");
    EXPECT_EQ(new_entree(12).var, "e12");
}

}  // namespace
