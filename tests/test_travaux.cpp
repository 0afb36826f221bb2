#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <new>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "travaux.h"

namespace {

TEST(Travaux, ChaqueTravailUneFois) {
    for (const std::size_t taille : {std::size_t{1}, std::size_t{3}, std::size_t{8}}) {
        equipe eq(taille);
        for (const std::size_t fils : {std::size_t{1}, std::size_t{3}, std::size_t{64}}) {
            std::vector<std::atomic<int>> appels(100);
            eq.en_parallele(appels.size(), fils, [&](std::size_t i) { ++appels[i]; });
            for (std::size_t i = 0; i < appels.size(); ++i) {
                EXPECT_EQ(appels[i].load(), 1)
                    << "job " << i << ", " << fils << " of " << taille << " threads";
            }
        }
        bool appele = false;
        eq.en_parallele(0, 8, [&](std::size_t) { appele = true; });
        EXPECT_FALSE(appele);
    }
}

TEST(Travaux, UnSeulFilEstCeluiDeLAppelant) {
    const std::thread::id appelant = std::this_thread::get_id();
    equipe quatre(4);
    for (equipe* eq : {&equipe_seule(), &quatre}) {
        std::vector<std::thread::id> ou(10);
        eq->en_parallele(ou.size(), eq == &quatre ? 1 : 8,
                         [&](std::size_t i) { ou[i] = std::this_thread::get_id(); });
        for (const std::thread::id id : ou) EXPECT_EQ(id, appelant);
    }
}

// A hundred requests one after another on a team of four: each finishes every job, and no
// more threads than the team's take part.
TEST(Travaux, LesFilsSontGardes) {
    equipe eq(4);
    std::mutex m;
    std::set<std::thread::id> vus;
    for (int r = 0; r < 100; ++r) {
        std::vector<int> fait(32, 0);
        eq.en_parallele(fait.size(), 8, [&](std::size_t i) {
            fait[i] = 1;
            std::lock_guard<std::mutex> verrou(m);
            vus.insert(std::this_thread::get_id());
        });
        ASSERT_EQ(fait, std::vector<int>(32, 1)) << "request " << r;
    }
    EXPECT_LE(vus.size(), 4u);
}

// Requests of many threads and of few, one after another: a helper called to a request it
// comes late to stays away from the next, which takes no more threads than it asks for.
TEST(Travaux, UneDemandeNePrendQueSesFils) {
    equipe eq(8);
    for (int r = 0; r < 2000; ++r) {
        const std::size_t fils = r % 3 == 0 ? 8 : r % 3 == 1 ? 2 : 3;
        std::mutex m;
        std::set<std::thread::id> vus;
        std::vector<int> fait(16, 0);
        eq.en_parallele(fait.size(), fils, [&](std::size_t i) {
            fait[i] = 1;
            std::lock_guard<std::mutex> verrou(m);
            vus.insert(std::this_thread::get_id());
        });
        ASSERT_EQ(fait, std::vector<int>(16, 1)) << "request " << r;
        ASSERT_LE(vus.size(), fils) << "request " << r;
    }
}

// Between requests the helpers sleep: a team that has run requests costs no CPU while the
// process waits.
TEST(Travaux, LesAidesDormentEntreDeuxDemandes) {
    equipe eq(8);
    for (int r = 0; r < 20; ++r) {
        std::vector<std::atomic<int>> fait(64);
        eq.en_parallele(fait.size(), 8, [&](std::size_t i) { ++fait[i]; });
    }
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const double avant = cpu();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LT(cpu() - avant, 10.0) << "ms of CPU while the helpers wait";
}

// Two requests at the same time from two threads: one has the helpers, the other runs on its
// own thread; both finish every job.
TEST(Travaux, DeuxDemandesALaFois) {
    equipe eq(4);
    std::vector<std::atomic<int>> a(200), b(200);
    const auto demande = [&](std::vector<std::atomic<int>>& v) {
        eq.en_parallele(v.size(), 4, [&](std::size_t i) {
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
    equipe eq(4);
    std::atomic<int> ailleurs{0}, faits{0};
    eq.en_parallele(4, 4, [&](std::size_t) {
        const std::thread::id ici = std::this_thread::get_id();
        eq.en_parallele(16, 16, [&](std::size_t) {
            ++faits;
            if (std::this_thread::get_id() != ici) ++ailleurs;
        });
    });
    EXPECT_EQ(faits.load(), 64);
    EXPECT_EQ(ailleurs.load(), 0);
    EXPECT_FALSE(dans_un_travail);
}

// A job that throws ends the request: every job before it has run, and the failure of the
// lowest job that threw comes back, running out of memory like any other.
TEST(Travaux, LEchecDuPremierTravail) {
    for (const std::size_t fils : {std::size_t{1}, std::size_t{4}}) {
        equipe eq(fils);
        std::vector<std::atomic<int>> faits(20);
        try {
            eq.en_parallele(faits.size(), fils, [&](std::size_t i) {
                ++faits[i];
                if (i == 13) throw std::runtime_error("13");
                if (i == 5) throw std::runtime_error("5");
            });
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "5");
        }
        for (std::size_t i = 0; i <= 5; ++i) EXPECT_EQ(faits[i].load(), 1) << i;
        for (const std::atomic<int>& f : faits) EXPECT_LE(f.load(), 1);
        EXPECT_THROW(eq.en_parallele(8, fils,
                                     [](std::size_t i) {
                                         if (i == 3) throw std::bad_alloc();
                                     }),
                     std::bad_alloc);
        // The team is whole again for the next request.
        std::atomic<int> apres{0};
        eq.en_parallele(8, fils, [&](std::size_t) { ++apres; });
        EXPECT_EQ(apres.load(), 8);
    }
}

// The threads of a team are those of the CPUs the process may run on, not the machine's.
TEST(Travaux, FilsPermisParLAffinite) {
    cpu_set_t avant;
    ASSERT_EQ(sched_getaffinity(0, sizeof avant, &avant), 0);
    if (espace_limite()) {
        EXPECT_EQ(fils_permis(), 1u);
        return;
    }
    EXPECT_EQ(fils_permis(), static_cast<std::size_t>(CPU_COUNT(&avant)));
    cpu_set_t un;
    CPU_ZERO(&un);
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &avant)) {
            CPU_SET(c, &un);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof un, &un), 0);
    const std::size_t seul = fils_permis();
    ASSERT_EQ(sched_setaffinity(0, sizeof avant, &avant), 0);
    EXPECT_EQ(seul, 1u);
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
