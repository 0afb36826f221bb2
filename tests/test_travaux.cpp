#include "travaux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(Travaux, ChaqueTravailUneFois) {
    for (const std::size_t fils : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
        std::vector<std::atomic<int>> appels(100);
        en_parallele(appels.size(), fils, [&](std::size_t i) { ++appels[i]; });
        for (std::size_t i = 0; i < appels.size(); ++i) EXPECT_EQ(appels[i].load(), 1) << "job " << i << ", " << fils << " threads";
    }
    bool appele = false;
    en_parallele(0, 8, [&](std::size_t) { appele = true; });
    EXPECT_FALSE(appele);
}

TEST(Travaux, UnSeulFilEstCeluiDeLAppelant) {
    const std::thread::id appelant = std::this_thread::get_id();
    std::vector<std::thread::id> ou(10);
    en_parallele(ou.size(), 1, [&](std::size_t i) { ou[i] = std::this_thread::get_id(); });
    for (const std::thread::id id : ou) EXPECT_EQ(id, appelant);
}

// A hundred requests one after another on the kept threads: each finishes every job, and no
// more threads than the machine has take part.
TEST(Travaux, LesFilsSontGardes) {
    if (espace_limite()) GTEST_SKIP() << "jobs run one at a time here";
    std::mutex m;
    std::set<std::thread::id> vus;
    for (int r = 0; r < 100; ++r) {
        std::vector<int> fait(32, 0);
        en_parallele(fait.size(), 8, [&](std::size_t i) {
            fait[i] = 1;
            std::lock_guard<std::mutex> verrou(m);
            vus.insert(std::this_thread::get_id());
        });
        ASSERT_EQ(fait, std::vector<int>(32, 1)) << "request " << r;
    }
    EXPECT_LE(vus.size(), fils_machine());
}

// Requests while the kept threads are being started in the background: each finishes every
// job once.
TEST(Travaux, DemandesPendantQueLesFilsDemarrent) {
    preparer_aides();
    for (int r = 0; r < 50; ++r) {
        std::vector<std::atomic<int>> fait(64);
        en_parallele(fait.size(), 8, [&](std::size_t i) { ++fait[i]; });
        for (std::size_t i = 0; i < fait.size(); ++i) ASSERT_EQ(fait[i].load(), 1) << "request " << r << ", job " << i;
    }
    preparer_aides();
}

// Two requests at the same time from two threads: one has the kept threads, the other runs on
// its own thread; both finish every job.
TEST(Travaux, DeuxDemandesALaFois) {
    std::vector<std::atomic<int>> a(200), b(200);
    const auto demande = [](std::vector<std::atomic<int>>& v) {
        en_parallele(v.size(), 4, [&](std::size_t i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++v[i];
        });
    };
    std::thread autre([&] { demande(b); });
    demande(a);
    autre.join();
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].load(), 1) << i;
        EXPECT_EQ(b[i].load(), 1) << i;
    }
}

// The jobs of a job run on its own thread: nested requests do not multiply the threads.
TEST(Travaux, LesTravauxDUnTravailRestentSurSonFil) {
    std::atomic<int> ailleurs{0}, faits{0};
    en_parallele(4, 4, [&](std::size_t) {
        const std::thread::id ici = std::this_thread::get_id();
        en_parallele(16, 16, [&](std::size_t) {
            ++faits;
            if (std::this_thread::get_id() != ici) ++ailleurs;
        });
    });
    EXPECT_EQ(faits.load(), 64);
    EXPECT_EQ(ailleurs.load(), 0);
    EXPECT_FALSE(dans_un_travail);
}

// The failure of the lowest job comes back, after every job has run.
TEST(Travaux, LEchecDuPremierTravail) {
    for (const std::size_t fils : {std::size_t{1}, std::size_t{4}}) {
        std::atomic<int> faits{0};
        try {
            en_parallele(20, fils, [&](std::size_t i) {
                ++faits;
                if (i == 13) throw std::runtime_error("13");
                if (i == 5) throw std::runtime_error("5");
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "5");
        }
        EXPECT_EQ(faits.load(), 20);
    }
}

// A job that runs out of memory only beside others is run again alone, and succeeds.
TEST(Travaux, ManqueDeMemoireAPlusieursRepris) {
    if (std::thread::hardware_concurrency() < 2 || espace_limite()) GTEST_SKIP() << "jobs run one at a time here";
    std::atomic<int> en_cours{0}, ensemble{0};
    std::vector<int> fait(8, 0);
    en_parallele(fait.size(), 8, [&](std::size_t i) {
        const int avant = en_cours++;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const bool seul = avant == 0 && en_cours.load() == 1;
        --en_cours;
        if (!seul) {
            ++ensemble;
            throw std::bad_alloc();
        }
        fait[i] = 1;
    });
    EXPECT_GT(ensemble.load(), 0) << "no two jobs ran together";
    EXPECT_EQ(fait, std::vector<int>(8, 1));
}

// Pieces of equal weight: every item in one piece, in order, at most the pieces asked for, no
// piece empty but when there is nothing, and none heavier than its share and one item.
TEST(Travaux, MorceauxDePoidsEgaux) {
    struct cas {
        std::vector<std::size_t> poids;
        std::size_t nb;
    };
    const std::vector<cas> table = {
        {{}, 4},
        {{5}, 4},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 4},
        {{1, 1, 1, 1, 1, 1, 100, 1}, 3},  // one heavy item: a piece of its own
        {{0, 0, 0, 0}, 2},
        {{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}, 1},
        {{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}, 20},
    };
    for (const cas& c : table) {
        std::size_t total = 0, plus_lourd = 0;
        for (const std::size_t p : c.poids) {
            total += p;
            plus_lourd = std::max(plus_lourd, p);
        }
        const std::vector<std::size_t> bornes =
            morceaux_ponderes(c.poids.size(), total, c.nb, [&](std::size_t j) { return c.poids[j]; });
        SCOPED_TRACE(testing::Message() << c.poids.size() << " items, " << c.nb << " pieces");
        ASSERT_GE(bornes.size(), 2u);
        EXPECT_LE(bornes.size() - 1, c.nb);
        EXPECT_EQ(bornes.front(), 0u);
        EXPECT_EQ(bornes.back(), c.poids.size());
        for (std::size_t x = 0; x + 1 < bornes.size(); ++x) {
            if (!c.poids.empty()) {
                EXPECT_LT(bornes[x], bornes[x + 1]);
            }
            std::size_t poids = 0;
            for (std::size_t j = bornes[x]; j < bornes[x + 1]; ++j) poids += c.poids[j];
            EXPECT_LE(poids, total / c.nb + plus_lourd + 1);
        }
    }
}

}  // namespace
