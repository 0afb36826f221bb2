// Several outputs minimised together, against a reference: the least (rows, literals) over
// every choice of products, each product serving every output it lies in (a memoised search
// over all products of the space, primes or not: a product can always be widened to a
// multiple-output prime serving as many outputs, so the minimum is the same).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "outils.h"
#include "partage.h"

namespace {

using cout_paire = std::pair<int, int>;

struct colonne {
    std::uint64_t lignes = 0;  // bit j * 16 + t: term t of output j
    int litteraux = 0;
};

cout_paire minimum(const std::vector<colonne>& cols, std::uint64_t reste, std::map<std::uint64_t, cout_paire>& vus) {
    if (reste == 0) return {0, 0};
    if (const auto it = vus.find(reste); it != vus.end()) return it->second;
    const int r = std::countr_zero(reste);
    cout_paire meilleur{1 << 20, 0};
    for (const colonne& c : cols) {
        if (!((c.lignes >> r) & 1u)) continue;
        const cout_paire x = minimum(cols, reste & ~c.lignes, vus);
        meilleur = std::min(meilleur, cout_paire{x.first + 1, x.second + c.litteraux});
    }
    vus[reste] = meilleur;
    return meilleur;
}

TEST(Partage, SortiesAleatoiresContreLaReference) {
    std::mt19937 g(8);
    std::uniform_int_distribution<int> etat(0, 9);
    for (int essai_no = 0; essai_no < essai::nombre_essais(300); ++essai_no) {
        const int n = 2 + essai_no % 3, m = 2 + essai_no % 2, taille = 1 << n;
        std::vector<sortie_a_couvrir> f(static_cast<std::size_t>(m));
        std::vector<std::uint32_t> dans(static_cast<std::size_t>(m), 0), a_couvrir(static_cast<std::size_t>(m), 0);
        for (int j = 0; j < m; ++j)
            for (int t = 0; t < taille; ++t) {
                const int e = etat(g);  // 0-3 one, 4-5 don't care, else zero
                const auto ju = static_cast<std::size_t>(j);
                if (e < 4) f[ju].uns.push_back(new_mint(static_cast<entier>(t)));
                if (e >= 4 && e < 6) f[ju].phi.push_back(new_mint(static_cast<entier>(t)));
                if (e < 6) dans[ju] |= 1u << t;
                if (e < 4) a_couvrir[ju] |= 1u << t;
            }
        // Every product of the space, with the terms to cover of every output it lies in.
        std::vector<colonne> cols;
        std::uint64_t tout = 0;
        for (int j = 0; j < m; ++j) tout |= std::uint64_t{a_couvrir[static_cast<std::size_t>(j)]} << (16 * j);
        for (unsigned masque = 0; masque < static_cast<unsigned>(taille); ++masque)
            for (unsigned v = 0; v < static_cast<unsigned>(taille); ++v) {
                if (v & masque) continue;
                std::uint32_t termes = 0;
                for (unsigned s = masque;; s = (s - 1) & masque) {
                    termes |= 1u << (v | s);
                    if (s == 0) break;
                }
                colonne c{0, n - std::popcount(masque)};
                for (int j = 0; j < m; ++j)
                    if ((termes & ~dans[static_cast<std::size_t>(j)]) == 0)
                        c.lignes |= std::uint64_t{termes & a_couvrir[static_cast<std::size_t>(j)]} << (16 * j);
                if (c.lignes != 0) cols.push_back(c);
            }
        std::map<std::uint64_t, cout_paire> vus;
        const cout_paire attendu = minimum(cols, tout, vus);
        const couverture_partagee r = couvrir_ensemble(n, f, {}, std::chrono::steady_clock::now() + std::chrono::seconds(30),
                                                       methode_par_defaut());
        // Right on every output, every product inside the outputs it is given to.
        std::vector<std::uint32_t> couvert(static_cast<std::size_t>(m), 0);
        int litteraux = 0;
        for (const produit_partage& p : r.produits) {
            std::uint32_t termes = 0;
            for (unsigned s = p.c.masque;; s = (s - 1) & p.c.masque) {
                termes |= 1u << (p.c.valeur | s);
                if (s == 0) break;
            }
            ASSERT_FALSE(p.sorties.empty());
            for (int j : p.sorties) {
                ASSERT_EQ(termes & ~dans[static_cast<std::size_t>(j)], 0u) << "case " << essai_no;
                couvert[static_cast<std::size_t>(j)] |= termes;
            }
            litteraux += n - std::popcount(static_cast<unsigned>(p.c.masque));
        }
        for (int j = 0; j < m; ++j)
            ASSERT_EQ(a_couvrir[static_cast<std::size_t>(j)] & ~couvert[static_cast<std::size_t>(j)], 0u) << "case " << essai_no;
        ASSERT_TRUE(r.prouve) << "case " << essai_no;
        ASSERT_EQ(cout_paire(static_cast<int>(r.produits.size()), litteraux), attendu) << "case " << essai_no;
    }
}

TEST(Partage, UnProduitServantAPlusieursSorties) {
    // F1 = a*b + c, F2 = a*b + /c (3 variables): a*b once, three rows.
    std::vector<sortie_a_couvrir> f{{essai::termes({1, 3, 5, 6, 7}), {}}, {essai::termes({0, 2, 4, 6, 7}), {}}};
    const couverture_partagee r =
        couvrir_ensemble(3, f, {}, std::chrono::steady_clock::now() + std::chrono::seconds(10), methode_par_defaut());
    ASSERT_EQ(r.produits.size(), 3u);
    EXPECT_TRUE(r.prouve);
    const auto ab = std::find_if(r.produits.begin(), r.produits.end(), [](const produit_partage& p) {
        return p.c == cube{6, 1};
    });
    ASSERT_NE(ab, r.produits.end());
    EXPECT_EQ(ab->sorties, (std::vector<int>{0, 1}));
}

}  // namespace
