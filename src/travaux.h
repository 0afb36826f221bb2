// Independent jobs run on several threads: the minimisations of one request (the outputs of a
// PLA file, the flip-flops of a state table, the nodes of one merging pass) share nothing but
// what they read.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <new>
#include <vector>

// Whether the process runs under a limit of its address space. Every thread reserves room for
// its stack there, and the jobs running together need more memory than one: under such a
// limit the jobs run one at a time, within what a single job needs.
bool espace_limite();

// The threads of the machine, at least 1.
std::size_t fils_machine();

// For the whole process: the memory it frees is kept for its later requests rather than given
// back to the system and faulted in again (the footprint stays that of the largest request).
// Nothing changes under a limit of the address space.
void garder_la_memoire();

// Runs `travail` on the calling thread and on up to `aides` threads kept from one request to
// the next (started at the first that needs them), and returns once every run has returned.
// Returns how many kept threads took part: none when they cannot be started, or while another
// request has them.
std::size_t avec_aides(std::size_t aides, const std::function<void()>& travail);

// Starts in the background the threads that avec_aides keeps, as many as the jobs of a large
// function take: called while such a function is read, so that they are ready when it is
// minimised. Nothing under a limit of the address space or on one thread.
inline constexpr std::size_t aides_preparees = 9;
void preparer_aides();

// How many threads a work of `travail` units takes, one per `par_fil` units, at least 1 and at
// most `fils_max`: threads cost more to start than a small work takes.
inline std::size_t fils_pour(std::size_t travail, std::size_t par_fil, std::size_t fils_max) {
    return std::clamp<std::size_t>(travail / par_fil, 1, std::max<std::size_t>(1, fils_max));
}

// The bounds of `nb` pieces of about equal length of 0 .. n - 1: piece x is bornes[x] ..
// bornes[x + 1] - 1.
inline std::vector<std::size_t> morceaux_egaux(std::size_t n, std::size_t nb) {
    std::vector<std::size_t> bornes(nb + 1);
    for (std::size_t x = 0; x <= nb; ++x) bornes[x] = n * x / nb;
    return bornes;
}

// The bounds of at most `nb` pieces of consecutive items of 0 .. n - 1, of about equal weight
// (item j weighs poids(j), `total` in all): piece x is bornes[x] .. bornes[x + 1] - 1.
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

// Whether the calling thread runs jobs of en_parallele: the jobs of a job then run on it alone,
// so that nested requests do not multiply the threads.
inline thread_local bool dans_un_travail = false;

// Whether en_parallele may run jobs on several threads from here.
bool plusieurs_fils();

// Calls f(i) for every i from 0 to n - 1, on at most `fils_max` threads counting the caller's
// (and at most the machine's; only the caller's within a job or under a limit of the address
// space), and returns when every call has returned. Jobs running together need more memory
// than one: a call that ran out of memory while others ran is made again alone once they are
// done, so f must leave its inputs as they were when it throws. When calls still throw, the
// exception of the lowest i is thrown again here, as a run in order would have thrown it first.
template <typename F>
void en_parallele(std::size_t n, std::size_t fils_max, F f) {
    std::vector<std::exception_ptr> echecs(n);
    std::atomic<std::size_t> suivant{0};
    auto travail = [&] {
        const bool avant = dans_un_travail;
        dans_un_travail = true;
        for (std::size_t i; (i = suivant++) < n;) {
            try {
                f(i);
            } catch (...) {
                echecs[i] = std::current_exception();
            }
        }
        dans_un_travail = avant;
    };
    const std::size_t fils = n < 2 || fils_max < 2 || !plusieurs_fils() ? 1 : std::min({n, fils_max, fils_machine()});
    const bool plusieurs = fils > 1 && avec_aides(fils - 1, travail) > 0;
    if (fils == 1) travail();
    for (std::size_t i = 0; i < n; ++i) {
        if (!echecs[i]) continue;
        if (plusieurs) {
            try {
                std::rethrow_exception(echecs[i]);
            } catch (const std::bad_alloc&) {
                echecs[i] = nullptr;
                f(i);
                continue;
            } catch (...) {
            }
        }
        std::rethrow_exception(echecs[i]);
    }
}
