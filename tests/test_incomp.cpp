// Membership tests and minimisation with don't-care terms.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "fonct.h"
#include "incomp.h"
#include "outils.h"
#include "reference.h"

namespace {

using essai::implicant;
using essai::implicants;
using essai::nombres;
using essai::termes;

struct cas_appart {
    int num;
    std::vector<int> liste;
    int attendu;
};

TEST(Appart, Table) {
    const std::vector<cas_appart> table = {
        {3, {}, 0}, {3, {3}, 1}, {3, {1, 3, 3}, 1}, {2, {1, 3}, 0}, {0, {5, 0}, 1},
    };
    for (const cas_appart& c : table) {
        EXPECT_EQ(reference::appart(c.num, termes(c.liste)), c.attendu) << c.num;
    }
}

TEST(Appartient, Table) {
    const liste_cell cellules = {new_cell(0, 1, termes({0, 1})), new_cell(4, 2, termes({4, 6}))};
    const std::vector<std::pair<int, int>> table = {{0, 1}, {1, 1}, {6, 1}, {4, 1}, {2, 0}, {5, 0}};
    for (const auto& [num, attendu] : table) {
        EXPECT_EQ(reference::appartient(num, cellules), attendu) << num;
        EXPECT_EQ(termes_couverts(cellules).a(static_cast<unsigned>(num)), attendu == 1) << num;
    }
    EXPECT_EQ(reference::appartient(0, {}), 0);
    EXPECT_FALSE(termes_couverts({}).a(0));
}

struct cas_prepare {
    std::string nom;
    int n;
    std::vector<int> comp;
    std::vector<int> incomp;
    std::vector<implicant> couverture;
    std::vector<int> comp_apres;
};
// A case shows as its name in test output (not as the bytes of the object).
void PrintTo(const cas_prepare& c, std::ostream* os) { *os << c.nom; }

const std::vector<cas_prepare> cas_prepares = {
    {"phi_utilise", 2, {2}, {3}, {{2, 1, {2, 3}}}, {2, 3}},
    {"phi_inutiles", 3, {1}, {0, 2, 4, 6}, {{1, 0, {1}}}, {1}},
    {"quatre_variables", 4, {4, 8, 10, 11, 12, 15}, {9, 14},
     {{4, 8, {4, 12}}, {10, 5, {10, 11, 14, 15}}, {8, 6, {8, 10, 12, 14}}}, {4, 8, 10, 11, 12, 15, 14}},
    {"terme_un_et_phi", 2, {1, 2}, {2, 3}, {{1, 2, {1, 3}}}, {1, 2, 3}},
    {"phi_repete", 2, {0}, {1, 1}, {{0, 1, {0, 1}}}, {0, 1, 1}},
    // Every term of value 1 is also a don't-care: the cover is empty and nothing is appended.
    {"tout_phi", 2, {1, 2}, {2, 1}, {}, {1, 2}},
    {"sans_phi", 3, {1, 3, 5, 7}, {}, {{1, 6, {1, 3, 5, 7}}}, {1, 3, 5, 7}},
};

class Prepare : public testing::TestWithParam<cas_prepare> {};

TEST_P(Prepare, CouvertureEtTermesAjoutes) {
    const cas_prepare& c = GetParam();
    liste_mint comp = termes(c.comp);
    EXPECT_EQ(implicants(prepare(c.n, comp, termes(c.incomp))), c.couverture);
    EXPECT_EQ(nombres(comp), c.comp_apres);
    liste_mint comp_ref = termes(c.comp);
    EXPECT_EQ(implicants(reference::prepare(c.n, &comp_ref, termes(c.incomp))), c.couverture);
    EXPECT_EQ(nombres(comp_ref), c.comp_apres);
}

INSTANTIATE_TEST_SUITE_P(Cas, Prepare, testing::ValuesIn(cas_prepares),
                         [](const auto& cas) { return cas.param.nom; });

}  // namespace

namespace {

// Random functions with don't-care terms: the engine and the reference give the same cover and
// extend the list of terms of value 1 alike; every appended term is a don't-care term covered.
void comparer_prepare(const essai::fonction& f) {
    SCOPED_TRACE(testing::Message() << "n=" << f.n << " uns=" << testing::PrintToString(f.uns)
                                    << " phi=" << testing::PrintToString(f.phi));
    const liste_mint incomp = termes(f.phi);
    liste_mint comp = termes(f.uns), comp_ref = termes(f.uns);
    const liste_cell couverture = prepare(f.n, comp, incomp);
    ASSERT_EQ(implicants(couverture), implicants(reference::prepare(f.n, &comp_ref, incomp)));
    ASSERT_EQ(nombres(comp), nombres(comp_ref));
    for (std::size_t i = f.uns.size(); i < comp.size(); ++i) {
        ASSERT_EQ(reference::appart(comp[i].numero, incomp), 1);
        ASSERT_EQ(reference::appartient(comp[i].numero, couverture), 1);
    }
}

TEST(PrepareAleatoire, JusquANeufVariables) {
    std::mt19937 alea(31337);
    for (int essai_no = 0; essai_no < essai::nombre_essais(1500); ++essai_no) {
        const int n = static_cast<int>(alea() % 10);
        essai::fonction f = essai::tirer_au_hasard(alea, n, n < 8);
        if (f.uns.empty()) continue;  // prepare is called with terms of value 1 only
        comparer_prepare(f);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
