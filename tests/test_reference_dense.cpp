// Dense functions of 13 and 14 variables against the literal reference: the candidates that the
// passes hand to the cover selection (about 95 000 for the densest) and the cover, with every
// covered term in order. The reference walks its lists as they are: minutes per case in an
// optimised build, so each case is a test of its own under the label reference_dense
// (tests/CMakeLists.txt says which are registered).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "outils.h"
#include "reference.h"
#include "simpl.h"

namespace {

using essai::fonction;
using essai::implicants;
using essai::termes;

enum class ordre { croissant, decroissant, melange };

struct cas_dense {
    std::string nom;
    int n;
    double uns, phi;  // probabilities of a one and of a don't-care per term
    ordre termes_tapes;
    bool repetitions;
    unsigned graine;
};
void PrintTo(const cas_dense& c, std::ostream* os) { *os << c.nom; }

const std::vector<cas_dense> cas_denses = {
    {"treize_45_45_melange", 13, 0.45, 0.45, ordre::melange, true, 45},
    {"treize_70_20_repetes", 13, 0.7, 0.2, ordre::croissant, true, 13},
    {"quatorze_70_20", 14, 0.7, 0.2, ordre::croissant, false, 11},
    {"quatorze_60_30_melange", 14, 0.6, 0.3, ordre::melange, false, 63},
    {"quatorze_70_20_decroissant", 14, 0.7, 0.2, ordre::decroissant, false, 12},
    {"quatorze_10_80", 14, 0.1, 0.8, ordre::croissant, false, 1080},
};

// The list with only the first two occurrences of each term: the passes read no more.
liste_mint deux_au_plus(const liste_mint& l) {
    std::vector<int> vus(std::size_t{1} << 16, 0);
    liste_mint r;
    for (const mint& t : l) {
        if (++vus[static_cast<std::uint16_t>(t.numero)] <= 2) r.push_back(t);
    }
    return r;
}

fonction tirer(const cas_dense& c) {
    std::mt19937 alea(c.graine);
    fonction f = essai::tirer(alea, c.n, c.uns, c.phi, c.repetitions, c.termes_tapes == ordre::melange);
    if (c.termes_tapes == ordre::decroissant) {
        std::reverse(f.uns.begin(), f.uns.end());
        std::reverse(f.phi.begin(), f.phi.end());
    }
    return f;
}

class ReferenceDense : public testing::TestWithParam<cas_dense> {};

TEST_P(ReferenceDense, MemesCandidatsEtCouverture) {
    const fonction f = tirer(GetParam());
    liste_mint reunion = termes(f.uns);
    for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
    const liste_mint incomp = termes(f.phi);

    const auto attendus = implicants(reference::candidats(f.n, deux_au_plus(reunion)));
    const auto obtenus = implicants(candidats(f.n, reunion));
    // Dense enough to be the size these cases are for.
    EXPECT_GT(attendus.size(), 20000u);
    std::printf("%zu candidates\n", attendus.size());
    ASSERT_EQ(obtenus.size(), attendus.size());
    for (std::size_t i = 0; i < attendus.size(); ++i) ASSERT_EQ(obtenus[i], attendus[i]) << "candidate " << i;

    const auto couverture = implicants(simplifie(f.n, reunion, incomp));
    ASSERT_EQ(couverture, implicants(reference::simplifie(f.n, reunion, incomp)));
    ASSERT_FALSE(couverture.empty());
}

INSTANTIATE_TEST_SUITE_P(Cas, ReferenceDense, testing::ValuesIn(cas_denses),
                         [](const auto& cas) { return cas.param.nom; });

}  // namespace
