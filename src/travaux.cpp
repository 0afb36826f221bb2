#include "travaux.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/resource.h>

bool espace_limite() {
    rlimit r{};
    return getrlimit(RLIMIT_AS, &r) == 0 && r.rlim_cur != RLIM_INFINITY;
}

std::size_t fils_machine() { return std::max(1u, std::thread::hardware_concurrency()); }

namespace {

// Threads kept for the life of the process: starting threads for every pass of a minimisation
// would cost more than many passes take. One request has them at a time.
class equipe {
public:
    ~equipe() {
        {
            std::lock_guard<std::mutex> verrou(m_);
            fin_ = true;
        }
        reveil_.notify_all();
        for (std::thread& t : fils_) t.join();
    }

    std::size_t executer(std::size_t aides, const std::function<void()>& travail) {
        std::unique_lock<std::mutex> une(une_a_la_fois_, std::try_to_lock);
        if (!une.owns_lock()) {
            travail();
            return 0;
        }
        {
            std::lock_guard<std::mutex> verrou(m_);
            try {
                while (fils_.size() < aides) fils_.emplace_back([this] { attendre(); });
            } catch (const std::system_error&) {
                // No more threads (a process limit): fewer do the work.
            }
            travail_ = &travail;
            places_ = std::min(aides, fils_.size());
            venus_ = 0;
            ++tour_;
        }
        reveil_.notify_all();
        travail();
        std::unique_lock<std::mutex> verrou(m_);
        // The work is done: threads not yet come stay away, those at work finish.
        places_ = 0;
        fini_.wait(verrou, [this] { return actifs_ == 0; });
        travail_ = nullptr;
        return venus_;
    }

private:
    void attendre() {
        std::uint64_t vu = 0;
        std::unique_lock<std::mutex> verrou(m_);
        for (;;) {
            reveil_.wait(verrou, [&] { return fin_ || (tour_ != vu && places_ > 0); });
            if (fin_) return;
            vu = tour_;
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
    std::size_t places_ = 0;  // threads that may still join the current request
    std::size_t venus_ = 0;   // threads that joined it
    std::size_t actifs_ = 0;  // threads at work on it
    std::uint64_t tour_ = 0;  // requests so far
    bool fin_ = false;
};

}  // namespace

std::size_t avec_aides(std::size_t aides, const std::function<void()>& travail) {
    static equipe e;
    return e.executer(aides, travail);
}
