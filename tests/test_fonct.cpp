// Covering table and cover selection on given candidate lists, on the engine and the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "fonct.h"
#include "index.h"
#include "outils.h"
#include "reference.h"
#include "travaux.h"

namespace {

using essai::implicant;
using essai::implicants;
using essai::termes;

// The engine's selection on a given candidate list, on a team of four threads (long lists are
// then cut into pieces): the candidates' implicants, their covered terms in the lists' own
// order. index_max 0: each term's candidates found by value.
liste_cell ligne_base(const liste_cell& donne, const liste_mint& incomp, std::size_t index_max = index_max_par_defaut) {
    static equipe quatre_fils(4);
    std::vector<cube> cands;
    for (const cell& c : donne) cands.push_back(cube{static_cast<std::uint16_t>(c.valeur), static_cast<std::uint16_t>(c.masque)});
    return choisir_couverture(
        cands, 14, incomp, [&](std::size_t i, liste_mint& no) { no.insert(no.end(), donne[i].no.begin(), donne[i].no.end()); },
        index_max, nullptr, nullptr, quatre_fils);
}

liste_cell cellules(const std::vector<implicant>& liste) {
    liste_cell c;
    for (const implicant& i : liste) {
        c.push_back(new_cell(static_cast<entier>(i.valeur), static_cast<entier>(i.masque), termes(i.no)));
    }
    return c;
}

// The candidates that the merging passes make of the terms 0, 1, 2, 5, 6, 7.
const std::vector<implicant> candidats_sans_essentiel = {
    {0, 1, {0, 1}}, {0, 2, {0, 2}}, {0, 1, {0, 1}}, {0, 2, {0, 2}},
    {1, 4, {1, 5}}, {2, 4, {2, 6}}, {5, 2, {5, 7}}, {6, 1, {6, 7}},
};
const std::vector<implicant> candidats_pairs = {{0, 6, {0, 2, 4, 6}}, {1, 0, {1}}, {0, 1, {0, 1}}};
const std::vector<implicant> candidats_0_1_3 = {{0, 1, {0, 1}}, {0, 1, {0, 1}}, {1, 2, {1, 3}}};

struct cas_choix {
    std::string nom;
    std::vector<implicant> donne;
    std::vector<int> incomp;
    std::vector<implicant> couverture;
};
// A case shows as its name in test output (not as the bytes of the object).
void PrintTo(const cas_choix& c, std::ostream* os) { *os << c.nom; }

const std::vector<cas_choix> cas_choix_couverture = {
    {"un_candidat_essentiel", {{5, 0, {5}}}, {}, {{5, 0, {5}}}},
    {"essentiel_puis_glouton", candidats_0_1_3, {}, {{1, 2, {1, 3}}, {0, 1, {0, 1}}}},
    {"glouton_prefere_le_plus_grand", candidats_pairs, {}, {{0, 6, {0, 2, 4, 6}}, {0, 1, {0, 1}}}},
    {"choix_par_taille_le_plus_tot", candidats_pairs, {0, 2, 4, 6}, {{1, 0, {1}}}},
    {"sans_essentiel", candidats_sans_essentiel, {}, {{0, 1, {0, 1}}, {2, 4, {2, 6}}, {5, 2, {5, 7}}}},
    // The term 3 is also a don't-care: its count is 0 at once, so (1, 2) is no longer essential.
    {"terme_un_et_phi", candidats_0_1_3, {3}, {{0, 1, {0, 1}}}},
    {"rien_a_couvrir", {{1, 0, {1}}, {1, 0, {1}}}, {1}, {}},
};

class Choix : public testing::TestWithParam<cas_choix> {};

TEST_P(Choix, LigneBase) {
    const cas_choix& c = GetParam();
    EXPECT_EQ(implicants(ligne_base(cellules(c.donne), termes(c.incomp))), c.couverture);
    EXPECT_EQ(implicants(reference::ligne_base(cellules(c.donne), termes(c.incomp))), c.couverture);
}

INSTANTIATE_TEST_SUITE_P(Cas, Choix, testing::ValuesIn(cas_choix_couverture),
                         [](const auto& cas) { return cas.param.nom; });

struct cas_calcul {
    std::string nom;
    std::vector<implicant> donne;
    std::vector<std::pair<int, int>> lignes;  // (min, nb) in order
};
// A case shows as its name in test output (not as the bytes of the object).
void PrintTo(const cas_calcul& c, std::ostream* os) { *os << c.nom; }

const std::vector<cas_calcul> cas_calculs = {
    {"copies_comptees", candidats_0_1_3, {{0, 2}, {1, 3}, {3, 1}}},
    {"ordre_de_premiere_apparition", candidats_sans_essentiel, {{0, 4}, {1, 3}, {2, 3}, {5, 2}, {6, 2}, {7, 2}}},
    {"ordre_des_listes", {{0, 3, {3, 1, 2, 0}}, {1, 2, {1, 3}}}, {{3, 2}, {1, 2}, {2, 1}, {0, 1}}},
};

class Calcul : public testing::TestWithParam<cas_calcul> {};

TEST_P(Calcul, Lignes) {
    const cas_calcul& c = GetParam();
    std::vector<std::pair<int, int>> vu;
    for (const reference::ligne& l : reference::calcul(cellules(c.donne))) vu.emplace_back(l.min, l.nb);
    EXPECT_EQ(vu, c.lignes);
}

INSTANTIATE_TEST_SUITE_P(Cas, Calcul, testing::ValuesIn(cas_calculs),
                         [](const auto& cas) { return cas.param.nom; });

// The greedy completion alone, from the choice by size of the worked case without an
// essential implicant: (0, 1) taken, its terms zeroed.
TEST(MacClusk, CompleteDansLOrdreDesTermes) {
    const liste_cell donne = cellules(candidats_sans_essentiel);
    reference::liste_ligne cal = reference::calcul(donne);
    liste_cell res = {donne[0]};
    for (base& l : cal) {
        if (l.min == 0 || l.min == 1) l.nb = 0;
    }
    reference::mac_clusk(donne, res, cal);
    EXPECT_EQ(implicants(res), (std::vector<implicant>{{0, 1, {0, 1}}, {2, 4, {2, 6}}, {5, 2, {5, 7}}}));
    for (const base& l : cal) EXPECT_EQ(l.nb, 0) << l.min;
}

// 65536 copies of one implicant: a 16-bit count would read 0 and leave the terms uncovered.
TEST(Choix, CompteAuDelaDeSeizeBits) {
    const liste_cell donne(65536, new_cell(0, 1, termes({0, 1})));
    const reference::liste_ligne cal = reference::calcul(donne);
    ASSERT_EQ(cal.size(), 2u);
    EXPECT_EQ(cal[0].nb, 65536);
    const std::vector<implicant> attendu = {{0, 1, {0, 1}}};
    EXPECT_EQ(implicants(ligne_base(donne, {})), attendu);
    EXPECT_EQ(implicants(reference::ligne_base(donne, {})), attendu);
}

// A long list is counted by pieces: a term held once in the first piece and once in the last is
// held twice, so (2, 0) is not essential; (2, 4) is, for the term 6, and covers 2.
TEST(Choix, DeuxPorteursDansDeuxMorceaux) {
    liste_cell donne = {new_cell(2, 0, termes({2}))};
    donne.insert(donne.end(), 140000, new_cell(0, 1, termes({0, 1})));
    donne.push_back(new_cell(2, 4, termes({2, 6})));
    const std::vector<implicant> attendu = {{2, 4, {2, 6}}, {0, 1, {0, 1}}};
    EXPECT_EQ(implicants(ligne_base(donne, {})), attendu);
    EXPECT_EQ(implicants(reference::ligne_base(donne, {})), attendu);
}

// A piece of the per-term index holds its candidates' places on 16 bits: 70 000 candidates
// with nothing left to cover (the choice by size takes (0, 63) first) come before those the
// greedy completion chooses among, so one run of candidates without entries passes 65 536.
TEST(Choix, PlacesAuDelaDeSeizeBits) {
    std::vector<int> bas;
    for (int t = 0; t < 64; ++t) bas.push_back(t);
    liste_cell donne = {new_cell(0, 63, termes(bas))};
    donne.insert(donne.end(), 70000, new_cell(0, 1, termes({0, 1})));
    for (const implicant& i : std::vector<implicant>{{64, 1, {64, 65}}, {66, 1, {66, 67}}, {64, 2, {64, 66}}, {65, 2, {65, 67}}}) {
        donne.push_back(new_cell(static_cast<entier>(i.valeur), static_cast<entier>(i.masque), termes(i.no)));
    }
    const std::vector<implicant> attendu = {{0, 63, bas}, {64, 1, {64, 65}}, {66, 1, {66, 67}}};
    EXPECT_EQ(implicants(ligne_base(donne, {})), attendu);
    EXPECT_EQ(implicants(ligne_base(donne, {}, 0)), attendu) << "candidates found by value";
    EXPECT_EQ(implicants(reference::ligne_base(donne, {})), attendu);
}

// Many copies, each term's candidates found by value, not listed per term.
TEST(Choix, GloutonSurBeaucoupDeCopies) {
    liste_cell donne;
    const std::vector<implicant> trois = {{0, 15, {}}, {16, 15, {}}, {8, 23, {}}};
    for (const implicant& i : trois) {
        std::vector<int> no;
        for (unsigned s = static_cast<unsigned>(i.masque);; s = (s - 1) & static_cast<unsigned>(i.masque)) {
            no.insert(no.begin(), i.valeur | static_cast<int>(s));
            if (s == 0) break;
        }
        donne.insert(donne.end(), 50000, new_cell(static_cast<entier>(i.valeur), static_cast<entier>(i.masque), termes(no)));
    }
    const std::vector<implicant> couverture = implicants(ligne_base(donne, {}, 0));
    ASSERT_EQ(couverture.size(), 2u);
    EXPECT_EQ(couverture[0], (implicant{0, 15, essai::nombres(donne.front().no)}));
    EXPECT_EQ(couverture, implicants(reference::ligne_base(donne, {})));
    EXPECT_EQ(couverture, implicants(ligne_base(donne, {})));
}

}  // namespace

namespace {

// Candidate lists of any shape (copies, one implicant with different term orders, nested
// implicants, terms of the lists in any order, don't-care terms inside or outside): the engine
// chooses as the reference does.
TEST(ChoixAleatoire, CommeLaReference) {
    std::mt19937 alea(4242);
    for (int essai_no = 0; essai_no < essai::nombre_essais(2000); ++essai_no) {
        const int n = 1 + static_cast<int>(alea() % 5);
        const unsigned pleins = (1u << n) - 1;
        liste_cell donne;
        const int nb = 1 + static_cast<int>(alea() % 12);
        for (int i = 0; i < nb; ++i) {
            if (!donne.empty() && alea() % 4 == 0) {
                donne.push_back(donne[alea() % donne.size()]);  // a copy
                continue;
            }
            const unsigned masque = static_cast<unsigned>(alea()) & pleins;
            const unsigned valeur = static_cast<unsigned>(alea()) & pleins & ~masque;
            std::vector<int> no;
            for (unsigned s = masque;; s = (s - 1) & masque) {
                no.push_back(static_cast<int>(valeur | s));
                if (s == 0) break;
            }
            if (alea() % 2 == 0) std::shuffle(no.begin(), no.end(), alea);
            donne.push_back(new_cell(static_cast<entier>(valeur), static_cast<entier>(masque), termes(no)));
        }
        std::vector<int> phi;
        for (unsigned t = 0; t <= pleins; ++t) {
            if (alea() % 4 == 0) phi.push_back(static_cast<int>(t));
        }
        SCOPED_TRACE(testing::Message() << "case " << essai_no);
        const std::vector<implicant> attendu = implicants(reference::ligne_base(donne, termes(phi)));
        EXPECT_EQ(implicants(ligne_base(donne, termes(phi))), attendu);
        EXPECT_EQ(implicants(ligne_base(donne, termes(phi), 0)), attendu) << "candidates found by value";
        if (HasFailure()) return;
    }
}

}  // namespace

namespace {

// The index of the candidates holding each term still to cover: per word (its entries grouped
// by the pattern of their low variables, over two pieces) and by value, each term's list is
// every candidate that holds it among those it keeps, whatever their low variables are.
TEST(Index, PorteursDeChaqueTerme) {
    std::mt19937 alea(2027);
    for (int essai_no = 0; essai_no < essai::nombre_essais(40); ++essai_no) {
        const int n = 6 + static_cast<int>(alea() % 5);
        const unsigned pleins = (1u << n) - 1;
        std::vector<cube> cands(20 + alea() % 200);
        for (cube& c : cands) {
            // Masks of every density, so that every pattern of the low variables occurs.
            const unsigned masque = static_cast<unsigned>(alea()) & static_cast<unsigned>(alea() | alea()) & pleins;
            c = cube{static_cast<std::uint16_t>(alea() & pleins & ~masque), static_cast<std::uint16_t>(masque)};
        }
        ensemble_termes vivant(n);
        for (unsigned t = 0; t <= pleins; ++t) {
            if (alea() % 3 != 0) vivant.mettre(t);
        }
        std::vector<std::uint32_t> reste(cands.size());
        for (std::size_t i = 0; i < cands.size(); ++i) reste[i] = vivant.compter(cands[i]);
        index_porteurs par_mot(cands), par_valeur(cands);
        par_mot.par_mot({0, cands.size() / 3, cands.size()}, reste, vivant, equipe_seule());
        std::vector<std::uint32_t> reste_valeur = reste;  // with the candidates it never takes at 0
        par_valeur.par_valeur(reste_valeur, std::size_t{1} << n, equipe_seule());
        std::vector<std::uint32_t> tampon;
        const auto lus = [&](const index_porteurs& index, unsigned t) {
            std::vector<std::uint32_t> l(tampon.begin(), tampon.begin() + static_cast<std::ptrdiff_t>(index.porteurs(t, tampon)));
            std::sort(l.begin(), l.end());
            return l;
        };
        const auto tenants = [&](const std::vector<std::uint32_t>& r, unsigned t) {
            std::vector<std::uint32_t> l;
            for (std::size_t i = 0; i < cands.size(); ++i) {
                if (r[i] != 0 && ((t ^ cands[i].valeur) & ~unsigned{cands[i].masque}) == 0) l.push_back(static_cast<std::uint32_t>(i));
            }
            return l;
        };
        for (unsigned t = 0; t <= pleins; ++t) {
            if (!vivant.a(t)) continue;
            SCOPED_TRACE(testing::Message() << "case " << essai_no << ", term " << t);
            EXPECT_EQ(lus(par_mot, t), tenants(reste, t));
            EXPECT_EQ(lus(par_valeur, t), tenants(reste_valeur, t));
            if (HasFailure()) return;
        }
    }
}

}  // namespace
