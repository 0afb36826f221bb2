#include "travaux.h"

#include <sched.h>
#include <sys/resource.h>

#include <new>
#include <system_error>

// Read once: asking the system costs more than a small request takes.
bool espace_limite() {
    static const bool limite = [] {
        rlimit r{};
        return getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY;
    }();
    return limite;
}

std::size_t fils_permis() {
    if (espace_limite()) return 1;
    cpu_set_t permis;
    CPU_ZERO(&permis);
    if (sched_getaffinity(0, sizeof permis, &permis) != 0) return 1;
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&permis)));
}

equipe::~equipe() {
    {
        std::lock_guard<std::mutex> verrou(m_);
        fin_ = true;
    }
    reveil_.notify_all();
    for (std::thread& t : aides_) t.join();
}

void equipe::executer(std::size_t aides, tache travail) {
    std::unique_lock<std::mutex> une(une_a_la_fois_, std::try_to_lock);
    if (!une.owns_lock()) {
        travail();
        return;
    }
    std::size_t reveiller = 0;
    {
        std::lock_guard<std::mutex> verrou(m_);
        try {
            aides_.reserve(fils_ - 1);
            while (aides_.size() < aides) aides_.emplace_back([this] { attendre(); });
        } catch (const std::system_error&) {
            // No more threads (a process limit): fewer do the work.
        } catch (const std::bad_alloc&) {
        }
        places_ = std::min(aides, aides_.size());
        travail_ = travail;
        ++tour_;
        reveiller = places_;
    }
    // As many helpers as may join are woken, not the whole team: a small request costs no
    // more than its own threads.
    for (std::size_t k = 0; k < reveiller; ++k) reveil_.notify_one();
    travail();
    std::unique_lock<std::mutex> verrou(m_);
    // The work is done: helpers not yet come stay away, those at work finish.
    places_ = 0;
    fini_.wait(verrou, [this] { return actifs_ == 0; });
}

void equipe::attendre() {
    std::unique_lock<std::mutex> verrou(m_);
    std::uint64_t vu = tour_ - 1;  // the request that started the helper is one to join
    for (;;) {
        reveil_.wait(verrou, [&] { return fin_ || tour_ != vu; });
        if (fin_) return;
        vu = tour_;
        if (places_ == 0) continue;
        --places_;
        ++actifs_;
        const tache travail = travail_;
        verrou.unlock();
        travail();
        verrou.lock();
        if (--actifs_ == 0) fini_.notify_all();
    }
}

equipe& equipe_seule() {
    static equipe e(1);
    return e;
}
