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

namespace {

// etat_: the open request's number in the high half, the helpers at work in the low half.
constexpr std::uint64_t au_travail = 0xFFFFFFFFu;
std::uint64_t ouverte(std::uint64_t tour) { return (tour & au_travail) << 32; }

}  // namespace

equipe::~equipe() {
    for (const std::unique_ptr<aide>& a : aides_) {
        {
            std::lock_guard<std::mutex> verrou(a->m);
            a->fin = true;
        }
        a->reveil.notify_one();
    }
    for (const std::unique_ptr<aide>& a : aides_) a->fil.join();
}

void equipe::executer(std::size_t aides, tache travail) {
    std::unique_lock<std::mutex> une(une_a_la_fois_, std::try_to_lock);
    if (!une.owns_lock()) {
        travail();
        return;
    }
    // A request's number is never 0 in etat_, where 0 means that none is open.
    do {
        ++tour_;
    } while (ouverte(tour_) == 0);
    travail_ = travail;
    etat_.store(ouverte(tour_), std::memory_order_release);
    appeler(aides, tour_);
    travail();
    // The work is done: closed, the request takes no more helpers; those at work finish.
    if ((etat_.fetch_and(au_travail, std::memory_order_acq_rel) & au_travail) != 0) {
        std::unique_lock<std::mutex> verrou(m_fini_);
        fini_.wait(verrou, [this] { return etat_.load(std::memory_order_acquire) == 0; });
    }
}

// Wakes the first `aides` helpers for request `tour`, starting those the team has not yet.
void equipe::appeler(std::size_t aides, std::uint64_t tour) {
    const std::size_t prets = std::min(aides, aides_.size());
    for (std::size_t h = 0; h < prets; ++h) {
        aide& a = *aides_[h];
        {
            std::lock_guard<std::mutex> verrou(a.m);
            a.appel = tour;
        }
        a.reveil.notify_one();
    }
    try {
        aides_.reserve(fils_ - 1);
        while (aides_.size() < aides) {
            auto a = std::make_unique<aide>();
            a->appel = tour;  // a new helper joins this request first
            aide& nouvel = *a;
            a->fil = std::thread([this, &nouvel] { attendre(nouvel); });
            aides_.push_back(std::move(a));
        }
    } catch (const std::system_error&) {
        // No more threads (a process limit): fewer do the work.
    } catch (const std::bad_alloc&) {
    }
}

void equipe::attendre(aide& a) {
    std::unique_lock<std::mutex> verrou(a.m);
    std::uint64_t vu = 0;
    for (;;) {
        a.reveil.wait(verrou, [&] { return a.fin || a.appel != vu; });
        if (a.fin) return;
        vu = a.appel;
        verrou.unlock();
        rejoindre(vu);
        verrou.lock();
    }
}

void equipe::rejoindre(std::uint64_t tour) {
    std::uint64_t e = etat_.load(std::memory_order_relaxed);
    do {
        if ((e & ~au_travail) != ouverte(tour)) return;  // closed: the caller did without it
    } while (!etat_.compare_exchange_weak(e, e + 1, std::memory_order_acquire, std::memory_order_relaxed));
    travail_();
    // The last one at work on a closed request lets its caller go on.
    if (etat_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        { std::lock_guard<std::mutex> verrou(m_fini_); }
        fini_.notify_one();
    }
}

equipe& equipe_seule() {
    static equipe e(1);
    return e;
}
