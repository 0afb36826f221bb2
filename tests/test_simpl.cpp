// Grouping, merging passes and whole covers: the worked cases, checked on the engine and on the
// plain reference engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <numeric>
#include <random>
#include <string>

#include "outils.h"
#include "reference.h"
#include "fonct.h"
#include "simpl.h"
#include "trace.h"
#include "travaux.h"

namespace {

using essai::implicant;
using essai::implicants;
using essai::paires;
using essai::termes;

struct cas_couverture {
    std::string nom;
    int n;
    std::vector<int> reunion;
    std::vector<int> incomp;
    std::vector<implicant> candidats;  // (valeur, masque) only; empty when not stated
    std::vector<implicant> couverture;  // with the covered terms in order
};
// A case shows as its name in test output (not as the bytes of the object).
void PrintTo(const cas_couverture& c, std::ostream* os) { *os << c.nom; }

const std::vector<cas_couverture> cas_couvertures = {
    {"exemple_0_1_3", 2, {0, 1, 3}, {}, {{0, 1}, {0, 1}, {1, 2}}, {{1, 2, {1, 3}}, {0, 1, {0, 1}}}},
    {"un_terme", 3, {5}, {}, {{5, 0}}, {{5, 0, {5}}}},
    {"aucune_fusion", 2, {0, 3}, {}, {{0, 0}, {0, 0}, {3, 0}}, {{3, 0, {3}}, {0, 0, {0}}}},
    {"candidat_dans_un_plus_grand", 3, {0, 2, 5}, {}, {{0, 2}, {2, 0}, {5, 0}, {0, 2}},
     {{5, 0, {5}}, {0, 2, {0, 2}}}},
    {"sans_essentiel", 3, {0, 1, 2, 5, 6, 7}, {},
     {{0, 1}, {0, 2}, {0, 1}, {0, 2}, {1, 4}, {2, 4}, {5, 2}, {6, 1}},
     {{0, 1, {0, 1}}, {2, 4, {2, 6}}, {5, 2, {5, 7}}}},
    {"impairs", 3, {1, 3, 5, 7}, {}, {{1, 6}}, {{1, 6, {1, 3, 5, 7}}}},
    {"terme_repete", 3, {5, 5}, {}, {}, {{5, 0, {5}}}},
    {"zero_variable", 0, {0}, {}, {{0, 0}}, {{0, 0, {0}}}},
    {"quatorze_variables", 14, {16383}, {}, {{16383, 0}}, {{16383, 0, {16383}}}},
    // The cover selection's worked candidates (0, 6), (1, 0), (0, 1) come from these terms.
    {"termes_0_1_2_4_6", 3, {0, 1, 2, 4, 6}, {}, {{0, 6}, {1, 0}, {0, 1}},
     {{0, 6, {0, 2, 4, 6}}, {0, 1, {0, 1}}}},
    {"memes_termes_phi_pairs", 3, {1, 0, 2, 4, 6}, {0, 2, 4, 6}, {{0, 6}, {1, 0}, {0, 1}}, {{1, 0, {1}}}},
    {"phi_hors_reunion_sans_effet", 3, {1, 3}, {5}, {{1, 2}}, {{1, 2, {1, 3}}}},
    // Every term is a don't-care: nothing to cover, the cover is empty.
    {"tout_phi", 2, {1, 2}, {2, 1}, {}, {}},
    {"quatre_variables_avec_phi", 4, {4, 8, 10, 11, 12, 15, 9, 14}, {9, 14},
     {{8, 6}, {8, 3}, {4, 8}, {12, 2}, {9, 2}, {8, 6}, {8, 3}, {10, 5}},
     {{4, 8, {4, 12}}, {10, 5, {10, 11, 14, 15}}, {8, 6, {8, 10, 12, 14}}}},
};

class Couverture : public testing::TestWithParam<cas_couverture> {};

TEST_P(Couverture, MoteurEtReference) {
    const cas_couverture& c = GetParam();
    const liste_mint reunion = termes(c.reunion);
    const liste_mint incomp = termes(c.incomp);
    if (!c.candidats.empty()) {
        EXPECT_EQ(paires(candidats(c.n, reunion)), c.candidats);
        EXPECT_EQ(paires(reference::candidats(c.n, reunion)), c.candidats);
    }
    EXPECT_EQ(implicants(simplifie(c.n, reunion, incomp)), c.couverture);
    EXPECT_EQ(implicants(reference::simplifie(c.n, reunion, incomp)), c.couverture);
    EXPECT_EQ(essai::nombres(reunion), c.reunion) << "reunion is read only";
}

INSTANTIATE_TEST_SUITE_P(Cas, Couverture, testing::ValuesIn(cas_couvertures),
                         [](const auto& cas) { return cas.param.nom; });

// The whole space, in any order, is one implicant covering every term once.
TEST(Couverture, EspaceEntier) {
    for (int n = 0; n <= 6; ++n) {
        std::vector<int> tous(std::size_t{1} << n);
        std::iota(tous.begin(), tous.end(), 0);
        for (int tour = 0; tour < 3; ++tour) {
            if (tour == 1) std::reverse(tous.begin(), tous.end());
            if (tour == 2) std::rotate(tous.begin(), tous.begin() + tous.size() / 2, tous.end());
            const liste_cell couverture = simplifie(n, termes(tous), {});
            ASSERT_EQ(couverture.size(), 1u) << n;
            EXPECT_EQ(couverture[0].valeur, 0);
            EXPECT_EQ(couverture[0].masque, (1 << n) - 1);
            std::vector<int> couverts = essai::nombres(couverture[0].no);
            std::sort(couverts.begin(), couverts.end());
            std::vector<int> attendus(tous);
            std::sort(attendus.begin(), attendus.end());
            EXPECT_EQ(couverts, attendus);
            EXPECT_EQ(implicants(couverture), implicants(reference::simplifie(n, termes(tous), {})));
        }
    }
}

struct cas_groupes {
    std::string nom;
    int n;
    std::vector<int> reunion;
    std::vector<std::vector<int>> groupes;  // the terms of each node, in order
};
// A case shows as its name in test output (not as the bytes of the object).
void PrintTo(const cas_groupes& c, std::ostream* os) { *os << c.nom; }

const std::vector<cas_groupes> cas_groupements = {
    {"trois_noeuds", 2, {0, 1, 3}, {{0}, {1}, {3}}},
    {"ordre_de_reunion", 3, {6, 1, 4, 7, 2}, {{1, 4, 2}, {6}, {7}}},
    {"compte_sans_terme", 3, {7, 0}, {{0}, {7}}},
    {"repetition", 2, {2, 2, 1}, {{2, 2, 1}}},
    {"trop_de_bits", 1, {3, 1}, {{1}}},
    {"quatorze_bits", 14, {16383, 0}, {{0}, {16383}}},
};

class Groupes : public testing::TestWithParam<cas_groupes> {};

// The grouping of the reference, which the engine's canonical orders start from.
TEST_P(Groupes, Initial) {
    const cas_groupes& c = GetParam();
    const std::vector<ens> valeurs = reference::initial(c.n, termes(c.reunion));
    ASSERT_EQ(valeurs.size(), c.groupes.size());
    for (std::size_t i = 0; i < valeurs.size(); ++i) {
        std::vector<implicant> attendus;
        for (int t : c.groupes[i]) attendus.push_back({t, 0, {t}});
        EXPECT_EQ(implicants(valeurs[i].element), attendus) << "node " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, Groupes, testing::ValuesIn(cas_groupements),
                         [](const auto& cas) { return cas.param.nom; });

}  // namespace

// Random functions: the engine and the reference give the same candidates and the same cover,
// and the cover is the function on its care set.
namespace {

using essai::fonction;
using essai::tirer_au_hasard;

// The cover holds no implicant twice, covers every term that needs it and only function terms.
void verifier_aller_retour(const fonction& f, const liste_mint& reunion, const liste_cell& couverture) {
    std::vector<char> dans(std::size_t{1} << f.n, 0), libre(std::size_t{1} << f.n, 0), couvert(dans);
    for (const mint& t : reunion) dans[static_cast<std::size_t>(t.numero)] = 1;
    for (int t : f.phi) libre[static_cast<std::size_t>(t)] = 1;
    std::vector<std::pair<int, int>> vus;
    for (const cell& c : couverture) vus.emplace_back(c.valeur, c.masque);
    std::sort(vus.begin(), vus.end());
    ASSERT_EQ(std::adjacent_find(vus.begin(), vus.end()), vus.end()) << "an implicant twice";
    for (std::size_t i = 0; i < couverture.size(); ++i) {
        // The covered-term list is the implicant's 2^k terms, each once.
        ASSERT_EQ(couverture[i].no.size(), std::size_t{1} << std::popcount(static_cast<unsigned>(couverture[i].masque)));
        std::vector<int> termes_de = essai::nombres(couverture[i].no);
        std::sort(termes_de.begin(), termes_de.end());
        ASSERT_EQ(std::adjacent_find(termes_de.begin(), termes_de.end()), termes_de.end());
        for (int t : termes_de) {
            ASSERT_EQ(t & ~couverture[i].masque, couverture[i].valeur) << t;
            ASSERT_TRUE(dans[static_cast<std::size_t>(t)]) << t;
            couvert[static_cast<std::size_t>(t)] = 1;
        }
    }
    for (std::size_t t = 0; t < dans.size(); ++t) {
        if (dans[t] && !libre[t]) {
            ASSERT_TRUE(couvert[t]) << t;
        }
    }
}

// The list with only the first two occurrences of each term.
liste_mint deux_au_plus(const liste_mint& l) {
    std::vector<int> vus(std::size_t{1} << 16, 0);
    liste_mint r;
    for (const mint& t : l) {
        if (++vus[static_cast<std::uint16_t>(t.numero)] <= 2) r.push_back(t);
    }
    return r;
}

// The engine on a team of four threads, which cuts the passes' and the selection's work into
// pieces as on the machine: the results are those of one thread (Aleatoire.SeulCommeAPlusieurs).
equipe& quatre_fils() {
    static equipe eq(4);
    return eq;
}

// The candidates of `c` that hold a term of value 1 that is no don't-care, in order.
liste_cell avec_un_terme_a_couvrir(const fonction& f, const liste_cell& c) {
    std::vector<char> a_couvrir(std::size_t{1} << f.n, 0);
    for (int t : f.uns) a_couvrir[static_cast<std::size_t>(t)] = 1;
    for (int t : f.phi) a_couvrir[static_cast<std::size_t>(t)] = 0;
    liste_cell r;
    for (const cell& k : c) {
        if (std::any_of(k.no.begin(), k.no.end(), [&](const mint& t) { return a_couvrir[static_cast<std::size_t>(t.numero)] != 0; }))
            r.push_back(k);
    }
    return r;
}

void comparer(const fonction& f) {
    SCOPED_TRACE(testing::Message() << "n=" << f.n << " uns=" << testing::PrintToString(f.uns)
                                    << " phi=" << testing::PrintToString(f.phi));
    liste_mint reunion = termes(f.uns);
    for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
    const liste_mint incomp = termes(f.phi);
    // The passes read each term's first two occurrences only (a third changes no count class).
    const liste_cell attendus = reference::candidats(f.n, deux_au_plus(reunion));
    ASSERT_EQ(implicants(candidats(f.n, reunion, quatre_fils())), implicants(attendus));
    // Left out, the candidates holding no term to cover: the others keep their order.
    ASSERT_EQ(implicants(candidats(f.n, reunion, incomp, quatre_fils())), implicants(avec_un_terme_a_couvrir(f, attendus)));
    const liste_cell couverture = simplifie(f.n, reunion, incomp, quatre_fils());
    ASSERT_EQ(implicants(couverture), implicants(reference::simplifie(f.n, reunion, incomp)));
    verifier_aller_retour(f, reunion, couverture);
}

TEST(Aleatoire, JusquASeptVariables) {
    std::mt19937 alea(20240601);
    for (int essai_no = 0; essai_no < essai::nombre_essais(3000); ++essai_no) {
        comparer(tirer_au_hasard(alea, static_cast<int>(alea() % 8)));
        if (HasFatalFailure()) return;
    }
}

TEST(Aleatoire, HuitEtNeufVariables) {
    std::mt19937 alea(424242);
    for (int essai_no = 0; essai_no < essai::nombre_essais(600); ++essai_no) {
        comparer(tirer_au_hasard(alea, 8 + static_cast<int>(alea() % 2), essai_no % 50 == 49));
        if (HasFatalFailure()) return;
    }
}

TEST(Aleatoire, DixADouzeVariables) {
    std::mt19937 alea(7);
    for (int essai_no = 0; essai_no < essai::nombre_essais(24, 24); ++essai_no) {
        comparer(tirer_au_hasard(alea, 10 + static_cast<int>(alea() % 3), false));
        if (HasFatalFailure()) return;
    }
}

// Dense functions with don't-care terms: many cells merging with nothing but perhaps held by
// the cells formed before them in one node, which are then checked against the node's new list
// walked in order rather than term by term.
TEST(Aleatoire, DensesAvecIncompletes) {
    std::mt19937 alea(31337);
    for (int essai_no = 0; essai_no < essai::nombre_essais(6, 6); ++essai_no) {
        comparer(essai::tirer(alea, 10, 0.55, 0.35, alea() % 2 == 0, false));
        if (HasFatalFailure()) return;
    }
}

// Whatever the passes give the cover selection beside the candidates (their lister of a
// candidate's rows) only spares it work: the cover is the one the selection makes of the bare
// candidate list (the form checked against the reference on random lists). Dense functions
// with don't-cares, terms shuffled, at 9 to 14 variables, where a prime implicant is often no
// candidate.
TEST(Aleatoire, SelectionSurLesCandidatsNus) {
    std::mt19937 alea(8191);
    std::uniform_real_distribution<double> unite(0.0, 1.0);
    for (int essai_no = 0; essai_no < essai::nombre_essais(120, 4); ++essai_no) {
        const int n = 9 + static_cast<int>(alea() % 6);
        const double p = unite(alea);
        const double q = unite(alea) * (1.0 - p);
        const fonction f = essai::tirer(alea, n, p, q, false, true);
        liste_mint reunion = termes(f.uns);
        for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
        const liste_mint incomp = termes(f.phi);
        const liste_cell donne = candidats(n, reunion);
        std::vector<cube> cands;
        for (const cell& c : donne) cands.push_back(cube{static_cast<std::uint16_t>(c.valeur), static_cast<std::uint16_t>(c.masque)});
        const liste_cell nue = choisir_couverture(
            cands, n, incomp, [&](std::size_t i, liste_mint& no) { no.insert(no.end(), donne[i].no.begin(), donne[i].no.end()); });
        ASSERT_EQ(implicants(simplifie(n, reunion, incomp)), implicants(nue))
            << "n=" << n << " uns=" << testing::PrintToString(f.uns) << " phi=" << testing::PrintToString(f.phi);
    }
}

// Several threads change only the schedule: run on a team of eight threads the engine gives
// the candidates and the cover it gives on one. Dense functions with don't-cares at fourteen
// variables, each run several times, so that the threads come at different moments.
TEST(Aleatoire, SeulCommeAPlusieurs) {
    std::mt19937 alea(2612);
    for (int essai_no = 0; essai_no < essai::nombre_essais(6, 2); ++essai_no) {
        const fonction f = essai::tirer(alea, 14, 0.3 + 0.1 * (essai_no % 4), 0.2, false, essai_no % 2 == 1);
        liste_mint reunion = termes(f.uns);
        for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
        const liste_mint incomp = termes(f.phi);
        const liste_cell seul = simplifie(14, reunion, incomp), candidats_seul = candidats(14, reunion);
        ASSERT_GT(seul.size(), 500u) << "a long completion";
        equipe eq(8);
        ASSERT_EQ(implicants(candidats(14, reunion, eq)), implicants(candidats_seul)) << essai_no;
        for (int fois = 0; fois < 3; ++fois) ASSERT_EQ(implicants(simplifie(14, reunion, incomp, eq)), implicants(seul)) << essai_no << " " << fois;
    }
}

// A cover holding many terms is listed on several threads, by pieces of about equal numbers
// of terms: the majority of fourteen variables, 3 003 cells of 64 terms, each cell with its
// whole list, in the order one thread gives.
TEST(Aleatoire, GrandeCouvertureSurPlusieursFils) {
    fonction majorite{14, {}, {}};
    for (int t = 0; t < 1 << 14; ++t) {
        if (std::popcount(static_cast<unsigned>(t)) > 7) majorite.uns.push_back(t);
    }
    const liste_mint reunion = termes(majorite.uns);
    equipe eq(8);
    const liste_cell couverture = simplifie(14, reunion, {}, eq);
    ASSERT_EQ(couverture.size(), 3003u);
    verifier_aller_retour(majorite, reunion, couverture);
    EXPECT_EQ(implicants(couverture), implicants(simplifie(14, reunion, {})));
}

// Most of the space don't-care, as the sequential dialogue makes it: the cover is chosen among
// many candidates of which few hold a term of value 1, the shape where most rows are settled
// long before the last candidate and where a row of count 1 is most often a don't-care term.
TEST(Aleatoire, IncompletsDenses) {
    std::mt19937 alea(9753);
    const double incompletes[] = {0.5, 0.75, 0.9};
    for (int essai_no = 0; essai_no < essai::nombre_essais(80, 20); ++essai_no) {
        const int n = 4 + static_cast<int>(alea() % 6);
        const double q = incompletes[alea() % 3];
        const double p = (1.0 - q) * (alea() % 2 == 0 ? 0.5 : 0.9);
        comparer(essai::tirer(alea, n, p, q, alea() % 2 == 0, alea() % 2 == 0));
        if (HasFatalFailure()) return;
    }
}

// Few terms to cover among many don't-care terms (the shape where espresso is fastest): a few
// terms of value 1, a few of value 0 or none, every other term a don't-care. The passes then
// leave out the candidates holding no term to cover (most of them).
TEST(Aleatoire, PeuDeTermesACouvrir) {
    std::mt19937 alea(20270102);
    const double zeros[] = {0.0, 0.01, 0.05, 0.2};
    for (int essai_no = 0; essai_no < essai::nombre_essais(40, 8); ++essai_no) {
        const int n = 5 + static_cast<int>(alea() % 6);
        const double p = (1.0 + static_cast<double>(alea() % 30)) / static_cast<double>(1 << n);
        const double q = std::max(0.0, 1.0 - p - zeros[alea() % 4]);
        comparer(essai::tirer(alea, n, p, q, alea() % 2 == 0, alea() % 2 == 0));
        if (HasFatalFailure()) return;
    }
}

// A term given a third time or more only raises counts that are 2 already: the cover of the
// whole list (the reference, lists walked as they are) is the cover of the list keeping each
// term's first two occurrences, implicants and covered-term orders alike; and the engine gives
// that cover. Random functions whose terms are given 1 to 5 times, the copies at random places.
void comparer_repetitions(std::mt19937& alea, int n) {
    const fonction f = tirer_au_hasard(alea, n, n < 8);
    liste_mint reunion = termes(f.uns);
    for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
    const std::size_t nb_distincts = reunion.size();
    for (std::size_t i = 0; i < nb_distincts; ++i) {
        for (auto copies = static_cast<unsigned>(alea() % 5); copies > 0; --copies) {
            const auto place = static_cast<std::ptrdiff_t>(alea() % (reunion.size() + 1));
            reunion.insert(reunion.begin() + place, reunion[i]);
        }
    }
    const liste_mint incomp = termes(f.phi);
    SCOPED_TRACE(testing::Message() << "n=" << n << " reunion=" << testing::PrintToString(essai::nombres(reunion))
                                    << " phi=" << testing::PrintToString(f.phi));
    const std::vector<implicant> attendu = implicants(reference::simplifie(n, reunion, incomp));
    ASSERT_EQ(implicants(reference::simplifie(n, deux_au_plus(reunion), incomp)), attendu);
    ASSERT_EQ(implicants(simplifie(n, reunion, incomp)), attendu);
}

TEST(Repetitions, TroisiemeOccurrenceSansEffet) {
    std::mt19937 alea(333);
    for (int essai_no = 0; essai_no < essai::nombre_essais(2000); ++essai_no) {
        comparer_repetitions(alea, static_cast<int>(alea() % 8));
        if (HasFatalFailure()) return;
    }
    for (int essai_no = 0; essai_no < essai::nombre_essais(100); ++essai_no) {
        comparer_repetitions(alea, 8 + static_cast<int>(alea() % 2));
        if (HasFatalFailure()) return;
    }
}

// The whole space, its terms in a random order, some repeated, shared between the terms of value
// 1 and the don't-care terms: the covered-term order of the single implicant follows the order
// of the terms.
TEST(Repetitions, EspaceEntierDansLeDesordre) {
    std::mt19937 alea(4096);
    for (int essai_no = 0; essai_no < essai::nombre_essais(400); ++essai_no) {
        const int n = 1 + essai_no % (essai_no % 40 == 39 ? 8 : 7);
        std::vector<int> tous(std::size_t{1} << n);
        std::iota(tous.begin(), tous.end(), 0);
        for (int copies = static_cast<int>(alea() % 4); copies > 0; --copies) tous.push_back(static_cast<int>(alea() % (1u << n)));
        std::shuffle(tous.begin(), tous.end(), alea);
        fonction f{n, {}, {}};
        for (int t : tous) (alea() % 3 == 0 ? f.phi : f.uns).push_back(t);
        if (f.uns.empty()) std::swap(f.uns, f.phi);
        comparer(f);
        if (HasFatalFailure()) return;
    }
}

}  // namespace

namespace {

// One function in four term orders (increasing, decreasing, shuffled, shuffled with repeats):
// the engine's candidates and covers stay those of the reference.
TEST(Aleatoire, OrdresDesTermes) {
    std::mt19937 alea(2718);
    for (int essai_no = 0; essai_no < essai::nombre_essais(250); ++essai_no) {
        const int n = 2 + static_cast<int>(alea() % 7);
        fonction f = tirer_au_hasard(alea, n, n < 8);
        std::sort(f.uns.begin(), f.uns.end());
        std::sort(f.phi.begin(), f.phi.end());
        for (int ordre = 0; ordre < 4 && !f.uns.empty(); ++ordre) {
            fonction g = f;
            if (ordre == 1) {
                std::reverse(g.uns.begin(), g.uns.end());
                std::reverse(g.phi.begin(), g.phi.end());
            } else if (ordre >= 2) {
                std::shuffle(g.uns.begin(), g.uns.end(), alea);
                std::shuffle(g.phi.begin(), g.phi.end(), alea);
                if (ordre == 3) {
                    for (std::size_t i = 0, nb = g.uns.size(); i < nb; i += 3) {
                        g.uns.insert(g.uns.begin() + static_cast<std::ptrdiff_t>(alea() % g.uns.size()), g.uns[i]);
                    }
                }
            }
            comparer(g);
            if (HasFatalFailure()) return;
        }
    }
}

// The covered terms of every candidate of the reference follow from the ranks of the terms'
// first occurrences alone: those of the half without the absent variable v + b of highest rank,
// then those of the half with it, each by the same rule.
void selon_les_rangs(unsigned v, unsigned m, const std::vector<int>& rang, std::vector<int>& no) {
    if (m == 0) {
        no.push_back(static_cast<int>(v));
        return;
    }
    unsigned coupe = 0;
    for (unsigned b = 1; b <= m; b <<= 1) {
        if ((m & b) != 0 && (coupe == 0 || rang[v | b] > rang[v | coupe])) coupe = b;
    }
    selon_les_rangs(v, m & ~coupe, rang, no);
    selon_les_rangs(v | coupe, m & ~coupe, rang, no);
}

// A prime implicant need not be a candidate: its terms may all be held by the new list when
// it is tested. Here the cover holds (5, 10), which lies inside the implicant (4, 11) of the
// function, and no candidate holds (5, 10) but itself: a selection that passed over the
// candidates lying inside a larger implicant would miss it.
TEST(Regles, ChoisiDansUnImplicantQuiNEstPasCandidat) {
    const int n = 7;
    std::vector<int> reunion = {73,  24,  47,  124, 20,  108, 102, 10,  107, 90,  44,  29,  16,  42,  104, 58,  74,  53,
                                32,  99,  46,  119, 122, 110, 48,  80,  28,  77,  30,  11,  14,  112, 72,  37,  93,  100,
                                17,  88,  75,  114, 94,  25,  39,  91,  5,   0,   27,  31,  69,  84,  33,  51,  49,  2,
                                101, 3,   123, 22,  6,   52,  43,  120, 103, 86,  41,  105, 125, 95,  34,  61,  121, 35,
                                106, 81,  60,  117, 36,  97,  64,  65,  118, 40,  98,  50,  78,  54,  79,  115, 8,   76,
                                38,  15,  85,  57,  63,  13,  7,   19,  59,  109, 87,  4,   111, 26,  18,  89,  96,  21};
    const std::vector<int> phi = {68, 127, 55, 92, 113, 12, 66, 56};
    reunion.insert(reunion.end(), phi.begin(), phi.end());
    const std::vector<implicant> cands = paires(candidats(n, termes(reunion)));
    const auto dans = [](implicant petit, implicant grand) {
        return (petit.masque & ~grand.masque) == 0 && (petit.valeur & ~grand.masque) == grand.valeur;
    };
    EXPECT_EQ(std::count_if(cands.begin(), cands.end(), [&](implicant c) { return dans(implicant{5, 10, {}}, c); }), 1);
    EXPECT_EQ(std::count(cands.begin(), cands.end(), implicant{4, 11, {}}), 0);
    for (const int t : {4, 5, 6, 7, 12, 13, 14, 15}) {
        EXPECT_NE(std::find(reunion.begin(), reunion.end(), t), reunion.end()) << t << " makes (4, 11) an implicant";
    }
    const std::vector<implicant> attendu = implicants(reference::simplifie(n, termes(reunion), termes(phi)));
    EXPECT_NE(std::find_if(attendu.begin(), attendu.end(), [](const implicant& c) { return c.valeur == 5 && c.masque == 10; }),
              attendu.end());
    EXPECT_EQ(implicants(simplifie(n, termes(reunion), termes(phi))), attendu);
}

TEST(Regles, TermesCouvertsSelonLesRangs) {
    std::mt19937 alea(161803);
    for (int essai_no = 0; essai_no < essai::nombre_essais(1500); ++essai_no) {
        const fonction f = tirer_au_hasard(alea, 1 + static_cast<int>(alea() % 8), alea() % 4 != 0);
        liste_mint reunion = termes(f.uns);
        for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
        if (alea() % 2 == 0) std::reverse(reunion.begin(), reunion.end());
        std::vector<int> rang(std::size_t{1} << f.n, -1);
        int suivant = 0;
        for (const mint& t : reunion) {
            if (rang[static_cast<std::size_t>(t.numero)] < 0) rang[static_cast<std::size_t>(t.numero)] = suivant++;
        }
        for (const cell& c : reference::candidats(f.n, reunion)) {
            std::vector<int> attendu;
            selon_les_rangs(static_cast<unsigned>(c.valeur), static_cast<unsigned>(c.masque), rang, attendu);
            ASSERT_EQ(essai::nombres(c.no), attendu) << "n=" << f.n << " (" << c.valeur << ", " << c.masque << ")";
        }
    }
}

// Thirteen and fourteen variables against the reference, on sparse to moderate functions of a
// few thousand terms, with don't-care terms, in increasing or shuffled order, some repeated.
TEST(Aleatoire, TreizeEtQuatorzeVariables) {
    std::mt19937 alea(1314);
    const double densites[][2] = {{0.08, 0.05}, {0.15, 0.1}, {0.05, 0.2}, {0.25, 0.0}, {0.2, 0.15}, {0.1, 0.3}};
    for (int essai_no = 0; essai_no < essai::nombre_essais(12, 12); ++essai_no) {
        const auto& [p, q] = densites[essai_no % 6];
        comparer(essai::tirer(alea, 13 + essai_no % 2, p, q, essai_no % 2 == 1, essai_no % 3 != 0));
        if (HasFatalFailure()) return;
    }
}

// Fourteen variables, beyond the reference's reach: the whole space, parity (no merge at all),
// shuffled and repeated terms, and random functions, checked by the round trip alone.
TEST(QuatorzeVariables, AllerRetour) {
    std::vector<int> tous(1 << 14);
    std::iota(tous.begin(), tous.end(), 0);
    std::mt19937 alea(14);
    std::vector<int> melange = tous;
    std::shuffle(melange.begin(), melange.end(), alea);
    {
        const liste_cell couverture = simplifie(14, termes(melange), {});
        ASSERT_EQ(couverture.size(), 1u);
        EXPECT_EQ(couverture[0].masque, (1 << 14) - 1);
        verifier_aller_retour(fonction{14, melange, {}}, termes(melange), couverture);
    }
    {
        std::vector<int> impairs;
        for (int t : tous) {
            if (std::popcount(static_cast<unsigned>(t)) % 2 == 1) impairs.push_back(t);
        }
        const liste_cell couverture = simplifie(14, termes(impairs), {});
        ASSERT_EQ(couverture.size(), impairs.size());
        verifier_aller_retour(fonction{14, impairs, {}}, termes(impairs), couverture);
    }
    for (int essai_no = 0; essai_no < 4; ++essai_no) {
        const fonction f = tirer_au_hasard(alea, 13 + essai_no % 2);
        liste_mint reunion = termes(f.uns);
        for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
        verifier_aller_retour(f, reunion, simplifie(f.n, reunion, termes(f.phi)));
        if (HasFatalFailure()) return;
    }
}


// The whole space but one term at fourteen variables: every size of implicant fills nearly
// every mask, so each level of the passes holds its largest number of sets. The primes are
// the fourteen halves of the space without the missing term, and the cover is all of them.
TEST(QuatorzeVariables, EspaceMoinsUnTerme) {
    std::mt19937 alea(1414);
    for (const int manquant : {0, 0x2A5B, (1 << 14) - 1}) {
        std::vector<int> uns;
        for (int t = 0; t < (1 << 14); ++t) {
            if (t != manquant) uns.push_back(t);
        }
        std::shuffle(uns.begin(), uns.end(), alea);
        const liste_cell couverture = simplifie(14, termes(uns), {});
        verifier_aller_retour(fonction{14, uns, {}}, termes(uns), couverture);
        if (HasFatalFailure()) return;
        ASSERT_EQ(couverture.size(), 14u) << manquant;
        std::vector<int> variables;
        for (const cell& c : couverture) {
            const unsigned present = ~static_cast<unsigned>(c.masque) & ((1u << 14) - 1);
            ASSERT_EQ(std::popcount(present), 1) << manquant;
            // The half holds the values opposite to the missing term's at its one variable.
            EXPECT_EQ(static_cast<unsigned>(c.valeur), ~static_cast<unsigned>(manquant) & present) << manquant;
            variables.push_back(std::countr_zero(present));
        }
        std::sort(variables.begin(), variables.end());
        EXPECT_EQ(std::adjacent_find(variables.begin(), variables.end()), variables.end()) << manquant;
    }
}

}  // namespace

namespace {

// What a minimisation did, counted beside it: the passes, candidates and choices that its
// trace records, the rows its terms make; the cover is the one given without them.
void comparer_statistiques(const essai::fonction& f) {
    SCOPED_TRACE(testing::Message() << "n=" << f.n << " uns=" << f.uns.size() << " phi=" << f.phi.size());
    liste_mint reunion = termes(f.uns);
    for (int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
    const liste_mint incomp = termes(f.phi);
    statistiques_moteur stats;
    stats.gloutons = 99;  // counted afresh
    trace_minimisation trace;
    const liste_cell couverture = simplifie(f.n, reunion, incomp, stats, quatre_fils());
    ASSERT_EQ(implicants(couverture), implicants(simplifie(f.n, reunion, incomp, &trace)));
    std::vector<char> a_couvrir(std::size_t{1} << f.n, 0);
    for (int t : f.uns) a_couvrir[static_cast<std::size_t>(t)] = 1;
    for (int t : f.phi) a_couvrir[static_cast<std::size_t>(t)] = 0;
    std::size_t par_sorte[3] = {0, 0, 0};
    for (const choix_trace& c : trace.choix) ++par_sorte[static_cast<int>(c.sorte)];
    EXPECT_EQ(stats.passes, trace.passes.size());
    // When the terms to cover are few, the candidates holding none are not handed over.
    EXPECT_EQ(stats.candidats, stats.sans_ligne_omis ? avec_un_terme_a_couvrir(f, trace.candidats).size()
                                                     : trace.candidats.size());
    EXPECT_EQ(stats.lignes, static_cast<std::size_t>(std::count(a_couvrir.begin(), a_couvrir.end(), 1)));
    EXPECT_EQ(stats.essentiels, par_sorte[static_cast<int>(sorte_choix::essentiel)]);
    EXPECT_EQ(stats.par_taille, par_sorte[static_cast<int>(sorte_choix::taille)]);
    EXPECT_EQ(stats.gloutons, par_sorte[static_cast<int>(sorte_choix::glouton)]);
    EXPECT_EQ(stats.essentiels + stats.par_taille + stats.gloutons, couverture.size());
    // The greedy completion reads the index of the rows still to cover.
    if (stats.gloutons > 0) {
        EXPECT_GT(stats.entrees_index, 0u);
    }
}

TEST(Statistiques, CommeLaTrace) {
    std::mt19937 alea(4242);
    for (int essai_no = 0; essai_no < essai::nombre_essais(60, 10); ++essai_no) {
        const int n = 2 + static_cast<int>(alea() % 7);
        essai::fonction f = essai::tirer_au_hasard(alea, n, essai_no % 2 == 0);
        std::vector<int> tous = f.uns;
        tous.insert(tous.end(), f.phi.begin(), f.phi.end());
        std::sort(tous.begin(), tous.end());
        // No work, or the whole space, which takes no pass.
        if (f.uns.empty() || std::unique(tous.begin(), tous.end()) - tous.begin() == 1 << n) continue;
        comparer_statistiques(f);
        if (HasFatalFailure()) return;
    }
    // Fourteen variables, dense with don't-care terms: no implicant essential, a long greedy
    // completion.
    comparer_statistiques(essai::tirer(alea, 14, 0.5, 0.2, false, true));
    // Ten, a few terms to cover among don't-care terms: most candidates left out.
    comparer_statistiques(essai::tirer(alea, 10, 0.01, 0.95, false, true));
}

}  // namespace
