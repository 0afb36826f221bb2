// Independent jobs run on several threads: the minimisations of one request (the outputs of a
// PLA file, the flip-flops of a state table, the nodes of one merging pass) share nothing but
// what they read.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Whether the process runs under a limit of its address space. Every thread reserves room for
// its stack there, and the jobs running together need more memory than one: under such a
// limit the jobs run one at a time, within what a single job needs.
bool espace_limite();

// The CPUs the process may run on (its affinity mask), at least 1; 1 under a limit of the
// address space.
std::size_t fils_permis();

// How many threads a work of `travail` units takes, one per `par_fil` units, at least 1 and at
// most `fils_max`: threads cost more to start than a small work takes.
inline std::size_t fils_pour(std::size_t travail, std::size_t par_fil, std::size_t fils_max) {
    return std::clamp<std::size_t>(travail / par_fil, 1, std::max<std::size_t>(1, fils_max));
}

// How many threads a request of indivisible jobs takes, `travail` units in all, the largest
// `plus_grand` (run first): as fils_pour says, and no more than keep busy until the largest
// ends, ceil(travail / plus_grand), plus `marge` to take up what the others leave uneven. The
// request lasts at least its largest job, so further threads would not shorten it, and every
// helper costs CPU: its start, its wake-up, and its jobs' first reads of what the caller
// wrote, from another core's cache.
inline std::size_t fils_pour_travaux(std::size_t travail, std::size_t plus_grand, std::size_t par_fil,
                                     std::size_t fils_max, std::size_t marge) {
    if (plus_grand == 0) return 1;
    return std::min((travail + plus_grand - 1) / plus_grand + marge, fils_pour(travail, par_fil, fils_max));
}

// The one way work is cut into pieces: the bounds of at most `nb` pieces of consecutive items
// of 0 .. n - 1, of about equal weight (item j weighs poids(j), `total` in all): piece x is
// bornes[x] .. bornes[x + 1] - 1.
template <typename Poids>
std::vector<std::size_t> morceaux_ponderes(std::size_t n, std::size_t total, std::size_t nb, Poids poids) {
    std::vector<std::size_t> bornes{0};
    std::size_t cumul = 0;
    for (std::size_t j = 0; j + 1 < n; ++j) {
        cumul += poids(j);
        if (bornes.size() < nb && cumul * nb >= total * bornes.size()) bornes.push_back(j + 1);
    }
    bornes.push_back(n);
    return bornes;
}

// Whether the calling thread runs jobs of a team: the jobs of a job then run on it alone, so
// that nested requests do not multiply the threads.
inline thread_local bool dans_un_travail = false;

// A team of threads that run the jobs of one request at a time: the caller's and up to
// fils() - 1 helpers, started at the first request that needs them and kept until the team
// goes. Between requests a helper sleeps on a condition variable of its own: it costs
// nothing, and the caller wakes only the helpers a request takes, each on its own, so that
// helpers waking together do not queue on one lock. A helper that comes after the caller has
// run out of jobs stays away: the caller waits only for those at work. A request made while
// another has the helpers, or from inside a job, runs on its caller alone.
class equipe {
public:
    explicit equipe(std::size_t fils = 1) : fils_(std::max<std::size_t>(1, fils)) {}
    ~equipe();
    equipe(const equipe&) = delete;
    equipe& operator=(const equipe&) = delete;

    std::size_t fils() const { return fils_; }
    // Whether en_parallele may run jobs on several threads from here.
    bool plusieurs() const { return fils_ > 1 && !dans_un_travail; }

    // Calls f(i) for every i from 0 to n - 1, on at most `fils_max` threads counting the
    // caller's (and at most the team's), and returns when every call has returned. A call
    // that throws ends the request: the jobs not yet taken are left, and once the others have
    // returned the exception of the lowest job that threw is thrown again here.
    template <typename F>
    void en_parallele(std::size_t n, std::size_t fils_max, F f) {
        const std::size_t fils = n < 2 || !plusieurs() ? 1 : std::min({n, fils_max, fils_});
        if (fils == 1) {
            for (std::size_t i = 0; i < n; ++i) f(i);
            return;
        }
        std::atomic<std::size_t> suivant{0};
        std::mutex m;
        std::size_t premier_echec = n;
        std::exception_ptr echec;
        const auto travail = [&] {
            const bool avant = dans_un_travail;
            dans_un_travail = true;
            for (std::size_t i; (i = suivant.fetch_add(1, std::memory_order_relaxed)) < n;) {
                try {
                    f(i);
                } catch (...) {
                    suivant.store(n, std::memory_order_relaxed);
                    std::lock_guard<std::mutex> verrou(m);
                    if (i < premier_echec) {
                        premier_echec = i;
                        echec = std::current_exception();
                    }
                }
            }
            dans_un_travail = avant;
        };
        executer(fils - 1,
                 tache{[](const void* t) { (*static_cast<const decltype(travail)*>(t))(); }, &travail});
        if (echec) std::rethrow_exception(echec);
    }

private:
    // The work every thread of a request runs: a call that allocates nothing.
    struct tache {
        void (*appel)(const void*);
        const void* donnees;
        void operator()() const { appel(donnees); }
    };
    // One helper: the request it was last called to (0: none yet), under m.
    struct aide {
        std::mutex m;
        std::condition_variable reveil;
        std::uint64_t appel = 0;
        bool fin = false;
        std::thread fil;
    };
    // Runs `travail` on the calling thread and on up to `aides` helpers; returns once every
    // run has returned.
    void executer(std::size_t aides, tache travail);
    void appeler(std::size_t aides, std::uint64_t tour);
    void attendre(aide& a);
    // Joins request `tour` if it is still open: runs its work, then leaves.
    void rejoindre(std::uint64_t tour);

    const std::size_t fils_;
    std::mutex une_a_la_fois_;                  // held by the request that has the helpers
    std::vector<std::unique_ptr<aide>> aides_;  // changed only under une_a_la_fois_
    tache travail_{};                           // the open request's, set before it opens
    std::uint64_t tour_ = 0;                    // requests so far
    // The open request's number (0 when none is) in the high half, the helpers at work on
    // it in the low half: a helper joins only while its request is open.
    std::atomic<std::uint64_t> etat_{0};
    std::mutex m_fini_;
    std::condition_variable fini_;  // the last helper at work on a closed request is done
};

// A team of one thread: every job runs on its caller. For the callers that give none.
equipe& equipe_seule();
