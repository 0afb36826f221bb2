// The local search that improves the first cover of the exact search: never a non-cover,
// never dearer than its start, and the moves it is for (a redundant column dropped, two
// columns replaced by one, a column replaced by a cheaper one).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "ameliorer.h"
#include "exact.h"

namespace {

using colonnes = std::vector<std::uint32_t>;

instant dans(double secondes) {
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(secondes));
}

// A problem given by each column's rows (the form easiest to read), its costs beside.
probleme_couverture par_colonnes(std::size_t lignes, const std::vector<colonnes>& cols,
                                 const std::vector<std::int64_t>& couts) {
    probleme_couverture p{std::vector<colonnes>(lignes), couts};
    for (std::size_t c = 0; c < cols.size(); ++c)
        for (std::uint32_t r : cols[c]) p.lignes[r].push_back(static_cast<std::uint32_t>(c));
    return p;
}

struct cas_petit {
    const char* quoi;
    std::size_t lignes;
    std::vector<colonnes> cols;
    std::vector<std::int64_t> couts;
    colonnes depart, attendu;
};

TEST(Ameliorer, LesMouvementsSurDePetitsProblemes) {
    const cas_petit cas[] = {
        {"a redundant column dropped", 3, {{0, 1}, {1, 2}, {1}}, {10, 10, 10}, {0, 1, 2}, {0, 1}},
        {"two columns replaced by one", 4, {{0, 1}, {2, 3}, {0, 1, 2, 3}}, {10, 10, 10}, {0, 1}, {2}},
        {"a column replaced by a cheaper one", 3, {{0, 1}, {2}, {2}}, {10, 12, 11}, {0, 1}, {0, 2}},
        {"three columns replaced by two", 6, {{0, 1}, {2, 3}, {4, 5}, {0, 1, 2}, {3, 4, 5}}, {10, 10, 10, 10, 10},
         {0, 1, 2}, {3, 4}},
        {"not a cover: left as it is", 3, {{0, 1}, {2}}, {10, 10}, {0}, {0}},
        {"already the least: left as it is", 2, {{0}, {1}, {0}}, {10, 10, 10}, {0, 1}, {0, 1}},
    };
    for (const cas_petit& c : cas) {
        const probleme_couverture p = par_colonnes(c.lignes, c.cols, c.couts);
        EXPECT_EQ(ameliorer_couverture(p, c.depart, dans(10), 1000), c.attendu) << c.quoi;
    }
}

TEST(Ameliorer, LesEchangesDePairesSansLaRecherche) {
    // No step of the weighted search: the moves made on the cover it ends with. A pair of
    // columns whose rows a cheaper pair covers, and one column that covers a pair's own rows.
    const cas_petit cas[] = {
        {"two columns replaced by a cheaper pair", 4, {{0, 1}, {2, 3}, {0, 2}, {1, 3}}, {10, 10, 9, 9}, {0, 1},
         {2, 3}},
        {"two columns replaced by one beside a third", 5, {{0, 1}, {2, 3}, {4}, {0, 1, 2, 3}}, {10, 10, 10, 12},
         {0, 1, 2}, {2, 3}},
        {"a pair that no cheaper pair replaces: left as it is", 4, {{0, 1}, {2, 3}, {0, 2}, {1, 3}},
         {10, 10, 10, 10}, {0, 1}, {0, 1}},
    };
    for (const cas_petit& c : cas) {
        const probleme_couverture p = par_colonnes(c.lignes, c.cols, c.couts);
        EXPECT_EQ(ameliorer_couverture(p, c.depart, dans(10), 0), c.attendu) << c.quoi;
    }
}

// Random problems: for each row a few columns, costs like those of products (a large unit
// and a few literals); `densite` columns per row on average.
probleme_couverture aleatoire(std::size_t lignes, std::size_t nb_colonnes, double densite, std::mt19937& g) {
    probleme_couverture p{std::vector<colonnes>(lignes), {}};
    std::uniform_int_distribution<std::uint32_t> col(0, static_cast<std::uint32_t>(nb_colonnes - 1));
    std::uniform_int_distribution<std::int64_t> litteraux(1, 12);
    for (colonnes& l : p.lignes) {
        const std::size_t k = 1 + static_cast<std::size_t>(densite * std::uniform_real_distribution<double>(0, 2)(g));
        for (std::size_t i = 0; i < k; ++i) l.push_back(col(g));
        std::sort(l.begin(), l.end());
        l.erase(std::unique(l.begin(), l.end()), l.end());
    }
    for (std::size_t c = 0; c < nb_colonnes; ++c) p.couts.push_back((std::int64_t{1} << 20) + litteraux(g));
    return p;
}

TEST(Ameliorer, UneCouvertureJamaisPlusChereQueSonDepart) {
    std::mt19937 g(24);
    int meilleures = 0;
    for (int k = 0; k < 300; ++k) {
        const probleme_couverture p = aleatoire(1 + static_cast<std::size_t>(k % 60) * 5,
                                                2 + static_cast<std::size_t>(k % 37) * 4, 1 + k % 6, g);
        // Every column that covers a row: a cover, and a poor one.
        colonnes tout;
        for (const colonnes& l : p.lignes) tout.insert(tout.end(), l.begin(), l.end());
        std::sort(tout.begin(), tout.end());
        tout.erase(std::unique(tout.begin(), tout.end()), tout.end());
        // No step, a few, many, and a limit already past.
        for (auto [pas, limite] : {std::pair{std::uint64_t{0}, dans(10)}, {20, dans(10)}, {5000, dans(10)},
                                   {5000, dans(-1)}}) {
            const colonnes r = ameliorer_couverture(p, tout, limite, pas);
            ASSERT_TRUE(couvre(p, r)) << "problem " << k << ", " << pas << " steps";
            ASSERT_LE(cout_de(p, r), cout_de(p, tout)) << "problem " << k;
            ASSERT_TRUE(std::is_sorted(r.begin(), r.end()));
            ASSERT_EQ(std::adjacent_find(r.begin(), r.end()), r.end()) << "a column twice";
            meilleures += cout_de(p, r) < cout_de(p, tout);
        }
        // From the exact solver's cover, proven least (the smaller problems): kept as cheap.
        if (p.lignes.size() > 60) continue;
        const solution_couverture s = resoudre_couverture(p, {}, dans(10), methode_couverture::branchement);
        if (!s.prouve) continue;
        const colonnes r = ameliorer_couverture(p, s.colonnes, dans(10), 5000);
        ASSERT_TRUE(couvre(p, r));
        ASSERT_EQ(cout_de(p, r), s.cout) << "problem " << k;
    }
    // The start, every column that covers a row, is seldom the least (1 100 of the 1 200 runs
    // improved it when this was written).
    EXPECT_GT(meilleures, 900) << meilleures;
}

}  // namespace
