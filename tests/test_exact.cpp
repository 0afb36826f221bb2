// Exact covers against an independent reference: primes from every product of the space,
// then the least (products, literals) over every choice of primes, found by a memoised search.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exact.h"
#include "minimum.h"
#include "outils.h"

namespace {

using cout_paire = std::pair<int, int>;  // products, literals

struct fonction_test {
    int n = 0;
    std::vector<int> uns, phi;  // a term may stand in both: it is then don't care
};

struct produit {
    std::uint64_t termes = 0;
    int litteraux = 0;
};

// The primes by brute force: every product of the space (3^n) inside ones + don't cares,
// kept when no product one variable larger is.
std::vector<produit> premiers_reference(int n, std::uint64_t f) {
    std::vector<std::pair<unsigned, unsigned>> impl;  // valeur, masque
    const unsigned tous = (1u << n) - 1;
    auto termes = [](unsigned v, unsigned m) {
        std::uint64_t t = 0;
        for (unsigned s = m;; s = (s - 1) & m) {
            t |= std::uint64_t{1} << (v | s);
            if (s == 0) break;
        }
        return t;
    };
    std::vector<produit> res;
    for (unsigned m = 0; m <= tous; ++m)
        for (unsigned v = 0; v <= tous; ++v) {
            if (v & m) continue;
            const std::uint64_t t = termes(v, m);
            if ((t & ~f) != 0) continue;
            bool premier = true;
            for (int k = 0; k < n && premier; ++k) {
                const unsigned p = 1u << k;
                if (!(m & p)) premier = (termes(v & ~p, m | p) & ~f) != 0;
            }
            if (premier) res.push_back({t, n - std::popcount(m)});
        }
    return res;
}

// The least cost of covering `reste`: the term of fewest primes branched on, memoised.
cout_paire minimum_reference(const std::vector<produit>& p, std::uint64_t reste,
                             std::map<std::uint64_t, cout_paire>& vus) {
    if (reste == 0) return {0, 0};
    if (const auto it = vus.find(reste); it != vus.end()) return it->second;
    int choisi = -1, moins = 1 << 30;
    for (std::uint64_t x = reste; x != 0; x &= x - 1) {
        const int t = std::countr_zero(x);
        int k = 0;
        for (const produit& q : p) k += static_cast<int>((q.termes >> t) & 1u);
        if (k < moins) {
            moins = k;
            choisi = t;
        }
    }
    cout_paire meilleur{1 << 30, 0};
    for (const produit& q : p) {
        if (!((q.termes >> choisi) & 1u)) continue;
        cout_paire c = minimum_reference(p, reste & ~q.termes, vus);
        c = {c.first + 1, c.second + q.litteraux};
        meilleur = std::min(meilleur, c);
    }
    vus[reste] = meilleur;
    return meilleur;
}

cout_paire reference(const fonction_test& f) {
    std::uint64_t uns = 0, phi = 0;
    for (int t : f.uns) uns |= std::uint64_t{1} << t;
    for (int t : f.phi) phi |= std::uint64_t{1} << t;
    std::map<std::uint64_t, cout_paire> vus;
    return minimum_reference(premiers_reference(f.n, uns | phi), uns & ~phi, vus);
}

instant dans(double secondes) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(secondes));
}

// Checks the exact cover of `f` by method `m`: proven, every product a prime, the care set
// right, and the reference's cost.
void verifier(const fonction_test& f, methode_couverture m) {
    const couverture_minimale r =
        couverture_exacte(f.n, essai::termes(f.uns), essai::termes(f.phi), dans(60), {}, m);
    std::uint64_t uns = 0, phi = 0, couvert = 0;
    for (int t : f.uns) uns |= std::uint64_t{1} << t;
    for (int t : f.phi) phi |= std::uint64_t{1} << t;
    const std::vector<produit> p = premiers_reference(f.n, uns | phi);
    int litteraux = 0;
    for (const cell& c : r.c) {
        std::uint64_t t = 0;
        for (const mint& x : c.no) t |= std::uint64_t{1} << x.numero;
        const bool premier = std::any_of(p.begin(), p.end(), [&](const produit& q) { return q.termes == t; });
        ASSERT_TRUE(premier) << "n = " << f.n << ": (" << c.valeur << ", " << c.masque << ") is not prime";
        couvert |= t;
        litteraux += f.n - std::popcount(static_cast<std::uint16_t>(c.masque));
    }
    ASSERT_EQ(uns & ~phi & ~couvert, 0u) << "a term of value 1 is not covered";
    ASSERT_TRUE(r.prouve);
    const cout_paire attendu = reference(f);
    ASSERT_EQ(cout_paire(static_cast<int>(r.c.size()), litteraux), attendu)
        << "n = " << f.n << ", " << f.uns.size() << " ones, " << f.phi.size() << " don't cares";
    ASSERT_EQ(r.produits_min, attendu.first);
}

// The function of code `code` in base 3 (0 off, 1 on, 2 don't care), of n variables.
fonction_test de_code(int n, std::uint64_t code) {
    fonction_test f{n, {}, {}};
    for (int t = 0; t < (1 << n); ++t, code /= 3) {
        if (code % 3 == 1) f.uns.push_back(t);
        if (code % 3 == 2) f.phi.push_back(t);
    }
    return f;
}

fonction_test aleatoire(int n, double p_un, double p_phi, std::mt19937& g) {
    std::uniform_real_distribution<double> u(0, 1);
    fonction_test f{n, {}, {}};
    for (int t = 0; t < (1 << n); ++t) {
        const double x = u(g);
        if (x < p_un) f.uns.push_back(t);
        else if (x < p_un + p_phi) f.phi.push_back(t);
    }
    return f;
}

const methode_couverture methodes[] = {methode_couverture::branchement, methode_couverture::cbc};

TEST(Exact, ToutesLesFonctionsJusquATroisVariablesAvecPhi) {
    for (methode_couverture m : methodes)
        for (int n = 0; n <= 3; ++n) {
            std::uint64_t codes = 1;
            for (int t = 0; t < (1 << n); ++t) codes *= 3;
            for (std::uint64_t code = 0; code < codes; ++code) verifier(de_code(n, code), m);
        }
}

TEST(Exact, ToutesLesFonctionsDeQuatreVariables) {
    // In a debug build one function in eight, spread over the whole range.
    const int pas = essai::nombre_essais(1, 8) == 1 ? 1 : 8;
    for (methode_couverture m : methodes)
        for (std::uint32_t uns = 0; uns < (1u << 16); uns += static_cast<std::uint32_t>(pas)) {
            fonction_test f{4, {}, {}};
            for (int t = 0; t < 16; ++t)
                if ((uns >> t) & 1u) f.uns.push_back(t);
            verifier(f, m);
        }
}

TEST(Exact, FonctionsAleatoiresDeQuatreASixVariablesAvecPhi) {
    std::mt19937 g(24);
    for (methode_couverture m : methodes) {
        for (int k = 0; k < essai::nombre_essais(20000); ++k) verifier(aleatoire(4, 0.4, 0.3, g), m);
        for (int n : {5, 6})
            for (int k = 0; k < essai::nombre_essais(n == 5 ? 300 : 90); ++k) {
                // No don't care, a few, and many (where CBC's preprocessing once went wrong).
                const double p_phi[] = {0.0, 0.2, 0.5};
                verifier(aleatoire(n, k % 3 == 2 ? 0.3 : 0.5 - p_phi[k % 3] / 2, p_phi[k % 3], g), m);
            }
    }
}

TEST(Exact, JamaisPlusGrandeQueLaPremiereCouverture) {
    // Σm(1,2,3,5,15): the classical cover has a redundant product; three suffice.
    const fonction_test f{4, {1, 2, 3, 5, 15}, {}};
    liste_cell depart;
    for (auto [v, m] : {std::pair{15, 0}, {1, 4}, {1, 2}, {2, 1}})
        depart.push_back(new_cell(static_cast<entier>(v), static_cast<entier>(m), {}));
    const couverture_minimale r = couverture_exacte(4, essai::termes(f.uns), {}, dans(10), depart);
    EXPECT_EQ(r.c.size(), 3u);
    EXPECT_TRUE(r.prouve);
}

TEST(Exact, LaLimiteDeTempsGardeLaMeilleureCouvertureEtUneBorneProuvee) {
    std::mt19937 g(7);
    const fonction_test f = aleatoire(12, 0.5, 0, g);
    const auto debut = std::chrono::steady_clock::now();
    for (methode_couverture m : methodes) {
        const couverture_minimale r = couverture_exacte(12, essai::termes(f.uns), {}, dans(0.2), {}, m);
        EXPECT_FALSE(r.prouve);
        EXPECT_GT(r.produits_min, 0);
        EXPECT_LT(r.produits_min, static_cast<int>(r.c.size()));
        std::vector<bool> couvert(1 << 12);
        for (const cell& c : r.c)
            for (const mint& t : c.no) couvert[static_cast<std::size_t>(t.numero)] = true;
        for (int t : f.uns) ASSERT_TRUE(couvert[static_cast<std::size_t>(t)]) << t;
    }
    // The primes and the reductions come before the search (slow in a debug build).
#ifdef NDEBUG
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
#else
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(60));
#endif
}

TEST(Exact, LaLimiteDeTempsTientPendantLaPremiereRelaxationDeCbc) {
    // 14 variables, half of the terms ones: CBC's first relaxation of the core alone took 5 s,
    // and a limit of 1 s returned after 6.
    if (!avec_cbc()) GTEST_SKIP() << "CBC is not built in";
    std::mt19937 g(14);
    const fonction_test f = aleatoire(14, 0.5, 0, g);
    const auto debut = std::chrono::steady_clock::now();
    const couverture_minimale r =
        couverture_exacte(14, essai::termes(f.uns), {}, dans(1), {}, methode_couverture::cbc);
    const auto duree = std::chrono::steady_clock::now() - debut;
    EXPECT_FALSE(r.prouve);
    EXPECT_GT(r.produits_min, 0);
    EXPECT_LT(r.produits_min, static_cast<int>(r.c.size()));
    std::vector<bool> couvert(1 << 14);
    for (const cell& c : r.c)
        for (const mint& t : c.no) couvert[static_cast<std::size_t>(t.numero)] = true;
    for (int t : f.uns) ASSERT_TRUE(couvert[static_cast<std::size_t>(t)]) << t;
    // The primes and the reductions, slow in a debug build, count in the limit too.
#ifdef NDEBUG
    EXPECT_LT(duree, std::chrono::seconds(2));
#else
    (void)duree;
#endif
}

TEST(Exact, LaRechercheSansBranchementFortPasseLaMainQuandElleNeProuvePas) {
    // 10 variables, 40% ones and 30% don't cares: a hundred nodes without CBC's strong
    // branching do not prove this one's cover; the search with it, from their best cover, does.
    if (!avec_cbc()) GTEST_SKIP() << "CBC is not built in";
    std::mt19937 g(5);
    const fonction_test f = aleatoire(10, 0.4, 0.3, g);
    const couverture_minimale r = couverture_exacte(10, essai::termes(f.uns), essai::termes(f.phi), dans(60), {},
                                                    methode_couverture::cbc);
    EXPECT_TRUE(r.prouve);
    EXPECT_EQ(r.produits_min, static_cast<int>(r.c.size()));
    std::vector<bool> couvert(1 << 10);
    for (const cell& c : r.c)
        for (const mint& t : c.no) couvert[static_cast<std::size_t>(t.numero)] = true;
    for (int t : f.uns) ASSERT_TRUE(couvert[static_cast<std::size_t>(t)]) << t;
}

TEST(Exact, LaRechercheSurUnePartieDesLignesDonneLeMinimumDeTout) {
    // The full space less a few terms, every term a row and every prime a column: about ten
    // times more rows than columns, so that CBC works on some rows at a time, adding those
    // its covers leave out. Its cover must cover every row and cost what CBC's search on all
    // the rows proves the least.
    if (!avec_cbc()) GTEST_SKIP() << "CBC is not built in";
    for (int n : {9, 10})
        for (int k : {4, 6})
            for (unsigned graine = 1; graine <= 2; ++graine) {
                std::mt19937 g(graine);
                std::vector<int> termes(std::size_t{1} << n);
                std::iota(termes.begin(), termes.end(), 0);
                std::shuffle(termes.begin(), termes.end(), g);
                std::vector<int> uns(termes.begin() + k, termes.end());
                std::sort(uns.begin(), uns.end());
                const std::vector<cube> p = premiers(n, essai::termes(uns), {});
                probleme_couverture pb;
                pb.unite = cout_produit;
                pb.lignes.resize(uns.size());
                for (std::size_t j = 0; j < p.size(); ++j) {
                    pb.couts.push_back(cout_cube(n, p[j]));
                    for (std::size_t r = 0; r < uns.size(); ++r)
                        if ((static_cast<unsigned>(uns[r]) & ~p[j].masque) == p[j].valeur)
                            pb.lignes[r].push_back(static_cast<std::uint32_t>(j));
                }
                ASSERT_GT(pb.lignes.size(), 4 * pb.couts.size());
                const std::vector<std::uint32_t> depart =
                    resoudre_couverture(pb, {}, dans(60), methode_couverture::glouton).colonnes;
                const solution_couverture parties = resoudre_cbc(pb, depart, dans(60), 1, true);
                const solution_couverture toutes = resoudre_cbc(pb, depart, dans(60), 1, false);
                const std::string cas =
                    "n = " + std::to_string(n) + ", " + std::to_string(k) + " terms less, seed " + std::to_string(graine);
                EXPECT_TRUE(parties.prouve) << cas;
                EXPECT_TRUE(toutes.prouve) << cas;
                EXPECT_TRUE(couvre(pb, parties.colonnes)) << cas;
                EXPECT_EQ(parties.cout, cout_de(pb, parties.colonnes)) << cas;
                EXPECT_EQ(parties.cout, toutes.cout) << cas;
            }
}

TEST(Exact, ProblemesDeCouvertureSansSolution) {
    // A row that no column covers.
    const probleme_couverture p{{{0}, {}}, {1}};
    EXPECT_FALSE(resoudre_couverture(p, {}, dans(1)).possible);
}

}  // namespace

namespace {

TEST(Exact, CbcChargeLaOuIlAEteConstruit) {
#ifdef QUINTEX_AVEC_CBC
    EXPECT_TRUE(avec_cbc());
    EXPECT_EQ(methode_par_defaut(), methode_couverture::cbc);
#else
    EXPECT_FALSE(avec_cbc());
    EXPECT_EQ(methode_par_defaut(), methode_couverture::branchement);
#endif
}

}  // namespace
