// Independent jobs run on several threads: the minimisations of one request (the outputs of a
// PLA file, the flip-flops of a state table) share nothing, since the engine keeps no state
// between calls.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/resource.h>

// Whether the process runs under a limit of its address space. Every thread reserves room for
// its stack there, and the jobs running together need more memory than one: under such a
// limit the jobs run one at a time, within what a single job needs.
inline bool espace_limite() {
    rlimit r{};
    return getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY;
}

// Whether the calling thread runs jobs of en_parallele: the jobs of a job then run on it alone,
// so that nested requests do not multiply the threads.
inline thread_local bool dans_un_travail = false;

// Calls f(i) for every i from 0 to n - 1, on at most `fils_max` threads counting the caller's
// (and at most the machine's; only the caller's within a job or under a limit of the address
// space), and returns when every call has returned. A thread that cannot be started leaves its
// share to the others, down to the caller alone. Jobs running together need more memory than
// one: a call that ran out of memory while others ran is made again alone once they are done,
// so f must leave its inputs as they were when it throws. When calls still throw, the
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
    const std::size_t machine = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t fils = dans_un_travail || espace_limite() ? 1 : std::min({n, machine, std::max<std::size_t>(1, fils_max)});
    bool plusieurs = false;  // whether some calls ran beside others
    {
        std::vector<std::jthread> equipe;
        equipe.reserve(fils);
        try {
            for (std::size_t k = 1; k < fils; ++k) equipe.emplace_back(travail);
        } catch (const std::system_error&) {
            // No more threads (a memory limit, a process limit): fewer do the work.
        }
        travail();
        plusieurs = !equipe.empty();
    }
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
