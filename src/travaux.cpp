#include "travaux.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/resource.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Both read once: asking the system costs more than a small request takes.
bool espace_limite() {
    static const bool limite = [] {
        rlimit r{};
        return getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY;
    }();
    return limite;
}

void garder_la_memoire() {
#if defined(__GLIBC__)
    if (espace_limite()) return;
    // Blocks up to 4 MiB come from the heap, which is never trimmed and grows 16 MiB at a time.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_TOP_PAD, 16 << 20);
#endif
}

bool plusieurs_fils() { return !dans_un_travail && !espace_limite() && fils_machine() > 1; }

std::size_t fils_machine() {
#if defined(QUINTEX_FIL_UNIQUE)
    // The fuzzing build: the fuzzer follows what one thread covers, and threads watching for
    // work in an instrumented program only slow each run down.
    return 1;
#else
    static const std::size_t fils = std::max(1u, std::thread::hardware_concurrency());
    return fils;
#endif
}

namespace {

// Threads kept for the life of the process: starting threads for every pass of a minimisation
// would cost more than many passes take. One request has them at a time.
class equipe {
public:
    ~equipe() {
        {
            std::lock_guard<std::mutex> verrou(m_);
            fin_.store(true);
        }
        reveil_.notify_all();
        if (lanceur_.joinable()) lanceur_.join();
        for (std::thread& t : fils_) t.join();
    }

    // Starts up to `aides` threads from a thread of its own, once: a request meanwhile takes
    // those already there, and those started while it runs join it. Each thread is started
    // outside the lock (starting one takes longer than a small request), then kept.
    void preparer(std::size_t aides) {
        std::lock_guard<std::mutex> verrou(m_);
        if (lanceur_.joinable() || fils_.size() >= aides || fin_.load()) return;
        try {
            lance_ = true;
            lanceur_ = std::thread([this, aides, deja = fils_.size()] {
                for (std::size_t n = deja; n < aides && !fin_.load(); ++n) {
                    std::thread t;
                    try {
                        t = std::thread([this] { attendre(); });
                    } catch (const std::system_error&) {
                        break;
                    }
                    std::lock_guard<std::mutex> v(m_);
                    fils_.push_back(std::move(t));
                }
                std::lock_guard<std::mutex> v(m_);
                lance_ = false;
            });
        } catch (const std::system_error&) {
            // No thread to start them: the first request does.
            lance_ = false;
        }
    }

    std::size_t executer(std::size_t aides, const std::function<void()>& travail) {
        std::unique_lock<std::mutex> une(une_a_la_fois_, std::try_to_lock);
        if (!une.owns_lock()) {
            travail();
            return 0;
        }
        bool reveiller = false;
        {
            std::lock_guard<std::mutex> verrou(m_);
            if (!lance_) {
                try {
                    while (fils_.size() < aides) fils_.emplace_back([this] { attendre(); });
                } catch (const std::system_error&) {
                    // No more threads (a process limit): fewer do the work.
                }
                places_ = std::min(aides, fils_.size());
            } else {
                // The threads being started come as they can.
                places_ = aides;
            }
            travail_ = &travail;
            venus_ = 0;
            tour_.store(tour_.load() + 1);
            reveiller = endormis_ > 0;
        }
        if (reveiller) reveil_.notify_all();
        travail();
        std::unique_lock<std::mutex> verrou(m_);
        // The work is done: threads not yet come stay away, those at work finish.
        places_ = 0;
        fini_.wait(verrou, [this] { return actifs_ == 0; });
        travail_ = nullptr;
        return venus_;
    }

private:
    // Between requests a thread first watches for the next one for a moment (the passes of a
    // minimisation come in quick succession, and waking a sleeping thread takes longer), then
    // sleeps.
    void attendre() {
        // The thread's own memory pool is made now, with some room faulted in, rather than
        // at its first job.
        try {
            std::vector<char> place(std::size_t{256} << 10, 1);
            const volatile char vu_ici = place.back();
            (void)vu_ici;
        } catch (const std::bad_alloc&) {
            // Then it is made at the first job, as it would be without this.
        }
        std::uint64_t vu = 0;
        for (;;) {
            const auto limite = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
            while (tour_.load() == vu && !fin_.load() && std::chrono::steady_clock::now() < limite) std::this_thread::yield();
            std::unique_lock<std::mutex> verrou(m_);
            if (tour_.load() == vu && !fin_.load()) {
                ++endormis_;
                reveil_.wait(verrou, [&] { return fin_.load() || tour_.load() != vu; });
                --endormis_;
            }
            if (fin_.load()) return;
            vu = tour_.load();
            if (places_ == 0) continue;
            --places_;
            ++venus_;
            ++actifs_;
            const std::function<void()>* travail = travail_;
            verrou.unlock();
            (*travail)();
            verrou.lock();
            if (--actifs_ == 0) fini_.notify_all();
        }
    }

    std::mutex une_a_la_fois_;
    std::mutex m_;
    std::condition_variable reveil_, fini_;
    std::vector<std::thread> fils_;
    const std::function<void()>* travail_ = nullptr;
    std::size_t places_ = 0;    // threads that may still join the current request
    std::size_t venus_ = 0;     // threads that joined it
    std::size_t actifs_ = 0;    // threads at work on it
    std::size_t endormis_ = 0;  // threads asleep
    std::atomic<std::uint64_t> tour_{0};  // requests so far: changed under m_, watched without
    std::atomic<bool> fin_{false};
    bool lance_ = false;  // threads are being started in the background (under m_)
    std::thread lanceur_;
};

equipe& l_equipe() {
    static equipe e;
    return e;
}

}  // namespace

std::size_t avec_aides(std::size_t aides, const std::function<void()>& travail) { return l_equipe().executer(aides, travail); }

void preparer_aides() {
    if (!plusieurs_fils()) return;
    l_equipe().preparer(std::min<std::size_t>(fils_machine() - 1, aides_preparees));
}
