// An allocation failure injected at every allocation of threaded minimisations. With
// allocation N failing, a whole session (the library's dialogue on string streams) must print
// exactly what the clean session prints with status 0, or stop with the one line
// "quintex: memoire insuffisante" and status 2 after printing a prefix of it: never a wrong
// result, a hang or an abort. After a failed session (one in K, --reprise: it doubles the
// cost) the same process runs the session again without failure, which must then print the
// clean output (nothing is left half done in what the process keeps between requests).
//
// Each session runs in a child process (fork) of this one, which starts no thread itself: each
// child starts the engine's threads afresh, so that the failures reach their start too. The
// parent kills a child that runs past the timeout (a hang) and reads how each child ended.
//
//   quintex_injection [--cas NOM] [--depuis N] [--jusqu-a N] [--pas K] [--paralleles J]
//                     [--delai SECONDES] [--reprise K]
//   quintex_injection [--cas NOM] --seul N      one session with allocation N failing, in
//                                               this process (for a debugger)
// Exit status 0 when every run ended as it must, 1 otherwise (each fault on one line).
#include <dlfcn.h>
#include <execinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim.h"
#include "travaux.h"

// The allocation functions of this executable: every allocation counts, the one numbered
// `echec_a` (never when 0) fails as an exhausted heap would.
namespace {

std::atomic<long> compte{0};
std::atomic<long> echec_a{0};
std::atomic<long> sur_aides{0};
std::atomic<std::thread::id> fil_session{};
// Where the failure fell: 0 nowhere (the session made fewer allocations), 1 on the session's
// thread, 2 on another.
std::atomic<int> echec_sur{0};

bool echoue() {
    const long k = compte.fetch_add(1, std::memory_order_relaxed) + 1;
    const bool aide = std::this_thread::get_id() != fil_session.load(std::memory_order_relaxed);
    if (aide) sur_aides.fetch_add(1, std::memory_order_relaxed);
    if (k != echec_a.load(std::memory_order_relaxed)) return false;
    echec_sur.store(aide ? 2 : 1);
    return true;
}

void* allouer(std::size_t n) {
    if (echoue()) throw std::bad_alloc();
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}

void* allouer_aligne(std::size_t n, std::align_val_t a) {
    if (echoue()) throw std::bad_alloc();
    const auto alignement = static_cast<std::size_t>(a);
    if (void* p = std::aligned_alloc(alignement, (n + alignement - 1) / alignement * alignement)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return allouer(n); }
void* operator new[](std::size_t n) { return allouer(n); }
void* operator new(std::size_t n, std::align_val_t a) { return allouer_aligne(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return allouer_aligne(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return echoue() ? nullptr : std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return echoue() ? nullptr : std::malloc(n == 0 ? 1 : n);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// A dense function of `n` variables given as terms: each term a one with probability
// `uns`, a don't-care with probability `phi`, then the sum of products, the product of sums
// and the sum of products again (the second is computed on the complement).
std::string session_dense(int n, double uns, double phi, unsigned graine) {
    std::mt19937 r(graine);
    std::uniform_real_distribution<double> u(0, 1);
    std::string a, b;
    for (int t = 0; t < (1 << n); ++t) {
        const double x = u(r);
        if (x < uns)
            a += std::to_string(t) + "\n";
        else if (x < uns + phi)
            b += std::to_string(t) + "\n";
    }
    return "1\n1\n" + std::to_string(n) + "\n" + a + "\n" + b + "\n2\n1\n2\n1\n3\n";
}

// A state table of 2^internes states and `externes` inputs, every state defined by two
// products going to states of a fixed sequence (the other inputs stay in the state), then
// the equations of the D, JK and T flip-flops: each request minimises its flip-flops side by
// side on the team.
std::string session_bascules(int internes, int externes) {
    std::ostringstream s;
    s << "2\n" << internes << "\n" << externes << "\n2\n";
    const int etats = 1 << internes;
    for (int e = 0; e < etats; ++e) {
        const int a = 1 + e % externes, b = 1 + (e + 1) % externes;
        s << e << "\ne" << a << "*e" << b << "\n" << (e + 1) % etats << "\n/e" << a << "\n" << (3 * e + 2) % etats
          << "\n.\n";
    }
    s << "\n1\n2\n3\n4\n";
    return s.str();
}

struct cas_session {
    const char* nom;
    std::string entree;
};

std::vector<cas_session> cas_connus() {
    return {
        // The default: 4 900 ones and 2 000 don't-cares of 13 variables, the size from which
        // the passes and the selection split their work between the team's threads.
        {"dense_13", session_dense(13, 0.6, 0.25, 13)},
        {"dense_14", session_dense(14, 0.7, 0.2, 14)},
        // 2 000 ones and 600 don't-cares of 12 variables: a few of the passes' jobs on threads.
        {"dense", session_dense(12, 0.5, 0.15, 12)},
        // Four flip-flops of 8 variables side by side, small enough for the sanitizer build.
        {"bascules", session_bascules(4, 4)},
    };
}

struct fin_enfant {
    std::string sortie, erreurs;
    int statut = 0;
};

// An output buffer into room reserved beforehand, so that writing allocates nothing (the
// program's standard output does not allocate either); writing past the room fails.
class tampon_fixe : public std::streambuf {
public:
    explicit tampon_fixe(std::size_t place) { texte_.reserve(place); }
    std::string texte() const { return texte_; }

protected:
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const auto k = static_cast<std::size_t>(n);
        if (texte_.size() + k > texte_.capacity()) return 0;
        texte_.append(s, k);
        return n;
    }

private:
    std::string texte_;
};

constexpr std::size_t place_sortie = 16 << 20;
constexpr std::size_t taille_equipe = 4;

// The session on `entree`, allocation `echec` of it failing (none when 0).
fin_enfant une_session(const std::string& entree, long echec) {
    std::istringstream in(entree);
    tampon_fixe tampon_sortie(place_sortie), tampon_erreurs(4096);
    std::ostream out(&tampon_sortie), err(&tampon_erreurs);
    compte.store(0);
    sur_aides.store(0);
    echec_a.store(echec);
    fin_enfant f;
    {
        // The session's team, as the program's entry point makes one, of a fixed size
        // whatever the machine: its helpers start at the first request that takes them.
        equipe eq(taille_equipe);
        f.statut = session(in, out, err, eq);
    }
    echec_a.store(0);
    f.sortie = tampon_sortie.texte();
    f.erreurs = tampon_erreurs.texte();
    return f;
}

// A child that terminates writes where it was to its standard error first.
[[noreturn]] void fin_brutale() {
    // The frames as offsets in their files, for addr2line -f -C -e FILE OFFSET.
    void* pile[64];
    const int n = ::backtrace(pile, 64);
    std::fprintf(stderr, "quintex_injection: std::terminate called from\n");
    for (int i = 0; i < n; ++i) {
        Dl_info info{};
        if (::dladdr(pile[i], &info) != 0 && info.dli_fname != nullptr)
            std::fprintf(stderr, "  %s 0x%lx\n", info.dli_fname,
                         static_cast<unsigned long>(static_cast<char*>(pile[i]) - static_cast<char*>(info.dli_fbase)));
    }
    std::abort();
}

// How a child's run ended, as its exit status tells the parent.
enum issue_enfant : int {
    exacte = 0,           // the clean output, status 0
    echec_propre = 10,    // status 2, the failure line, a prefix of the clean output
    fausse = 11,          // anything else
    reprise_fausse = 12,  // the session run again after a failure printed something else
};

const char* const ligne_echec = "quintex: memoire insuffisante\n";

// The child: one session with allocation n failing, then, after a failure, one without.
// Writes what went wrong, if anything, to `rapport` (a pipe to the parent).
[[noreturn]] void enfant(const std::string& entree, const fin_enfant& attendue, long n, bool reprise, int rapport) {
    std::set_terminate(fin_brutale);
    fil_session.store(std::this_thread::get_id());
    fin_enfant f = une_session(entree, n);
    int issue = exacte;
    std::string message;
    if (f.statut == 0 && f.sortie == attendue.sortie && f.erreurs.empty()) {
        issue = exacte;
    } else if (f.statut == 2 && f.erreurs == ligne_echec && attendue.sortie.starts_with(f.sortie)) {
        issue = echec_propre;
        const fin_enfant g = reprise ? une_session(entree, 0) : attendue;
        if (g.statut != 0 || g.sortie != attendue.sortie || !g.erreurs.empty()) {
            issue = reprise_fausse;
            message = "status " + std::to_string(g.statut) + " on the session run again";
        }
    } else {
        issue = fausse;
        std::size_t commun = 0;
        while (commun < f.sortie.size() && commun < attendue.sortie.size() &&
               f.sortie[commun] == attendue.sortie[commun])
            ++commun;
        message = "status " + std::to_string(f.statut) + ", error \"" +
                  f.erreurs.substr(0, f.erreurs.find('\n')) + "\", output differs at byte " + std::to_string(commun) +
                  ": \"" + f.sortie.substr(commun, 60) + "\"";
    }
    message = std::to_string(echec_sur.load()) + " " + message;
    if (::write(rapport, message.data(), std::min<std::size_t>(message.size(), PIPE_BUF - 1)) < 0) issue = fausse;
    std::fflush(nullptr);
    std::_Exit(issue);
}

struct en_cours {
    pid_t pid;
    int lecture;
    long n;
    std::chrono::steady_clock::time_point debut;
};

std::string lire_tout(int fd) {
    std::string s;
    char tampon[PIPE_BUF];
    for (ssize_t k; (k = ::read(fd, tampon, sizeof tampon)) > 0;) s.append(tampon, static_cast<std::size_t>(k));
    return s;
}

// The clean session, in a child too: its output and its count of allocations.
bool session_propre(const std::string& entree, fin_enfant& attendue, long& allocations, long& sur_fils) {
    int p[2];
    if (::pipe(p) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(p[0]);
        fil_session.store(std::this_thread::get_id());
        const fin_enfant f = une_session(entree, 0);
        const std::string s = std::to_string(compte.load()) + " " + std::to_string(sur_aides.load()) + " " +
                              std::to_string(f.statut) + " " + std::to_string(f.erreurs.size()) + "\n" + f.sortie;
        for (std::size_t fait = 0; fait < s.size();) {
            const ssize_t k = ::write(p[1], s.data() + fait, s.size() - fait);
            if (k <= 0) std::_Exit(1);
            fait += static_cast<std::size_t>(k);
        }
        std::_Exit(0);
    }
    ::close(p[1]);
    const std::string s = lire_tout(p[0]);
    ::close(p[0]);
    int statut = 0;
    ::waitpid(pid, &statut, 0);
    std::istringstream lu(s);
    long st = -1, nb_erreurs = -1;
    lu >> allocations >> sur_fils >> st >> nb_erreurs;
    attendue.sortie = s.substr(s.find('\n') + 1);
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0 && st == 0 && nb_erreurs == 0;
}

struct options {
    std::string cas = "dense_13";
    long depuis = 1, jusqu_a = 0, pas = 1, seul = 0, reprise = 8;
    // Sessions at a time: half the CPUs this process may use, at most 4 (each session has a
    // team of four threads, and the test suite runs other tests beside this one).
    int paralleles = static_cast<int>(std::clamp<std::size_t>(fils_permis() / 2, 1, 4));
    double delai = 10;
};

bool lire_options(int argc, char** argv, options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view a = argv[i];
        const char* v = argv[i + 1];
        if (a == "--cas")
            o.cas = v;
        else if (a == "--depuis")
            o.depuis = std::atol(v);
        else if (a == "--jusqu-a")
            o.jusqu_a = std::atol(v);
        else if (a == "--reprise")
            o.reprise = std::max(1L, std::atol(v));
        else if (a == "--seul")
            o.seul = std::atol(v);
        else if (a == "--pas")
            o.pas = std::max(1L, std::atol(v));
        else if (a == "--paralleles")
            o.paralleles = std::max(1, std::atoi(v));
        else if (a == "--delai")
            o.delai = std::atof(v);
        else
            return false;
    }
    return argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    options o;
    if (!lire_options(argc, argv, o)) {
        std::fprintf(stderr, "usage: quintex_injection [--cas NOM] [--depuis N] [--jusqu-a N] [--pas K] "
                             "[--paralleles J] [--delai SECONDES] [--reprise K]\n");
        return 2;
    }
    std::string entree;
    for (const cas_session& c : cas_connus())
        if (o.cas == c.nom) entree = c.entree;
    if (entree.empty()) {
        std::fprintf(stderr, "quintex_injection: no case %s\n", o.cas.c_str());
        return 2;
    }

    if (o.seul > 0) {
        // One session in this process, for a debugger: what it printed and its status.
        fil_session.store(std::this_thread::get_id());
        const fin_enfant f = une_session(entree, o.seul);
        const int sur = echec_sur.load();
        std::printf("status %d, failure %s, error: %s", f.statut,
                    sur == 2 ? "on another thread" : sur == 1 ? "on the session's thread" : "not reached",
                    f.erreurs.c_str());
        return 0;
    }

    // The clean session, again until the team's helpers took part in it (on a loaded machine
    // the caller may run every job before they wake): its output is the same each time.
    fin_enfant attendue;
    long total = 0, sur_fils = 0;
    for (int essai = 0; essai < 20 && sur_fils == 0; ++essai) {
        fin_enfant f;
        if (!session_propre(entree, f, total, sur_fils)) {
            std::fprintf(stderr, "quintex_injection: the clean session did not end with status 0\n");
            return 1;
        }
        if (essai > 0 && f.sortie != attendue.sortie) {
            std::fprintf(stderr, "quintex_injection: two clean sessions printed different outputs\n");
            return 1;
        }
        attendue = std::move(f);
    }
    if (sur_fils == 0) {
        std::fprintf(stderr, "quintex_injection: no clean session of 20 made an allocation on another thread\n");
        return 1;
    }
    const long fin = o.jusqu_a > 0 ? std::min(o.jusqu_a, total) : total;
    std::printf("case %s: %ld allocations in the clean session, %ld on other threads; failing %ld to %ld, step %ld\n",
                o.cas.c_str(), total, sur_fils, o.depuis, fin, o.pas);
    std::fflush(stdout);

    std::map<std::string, long> comptes;
    long atteintes_aides = 0, non_atteintes = 0;
    std::vector<en_cours> actifs;
    long suivant = o.depuis;
    int defauts = 0;
    const auto delai = std::chrono::duration<double>(o.delai);
    auto defaut = [&](long n, const std::string& quoi) {
        ++defauts;
        std::printf("FAULT at allocation %ld: %s\n", n, quoi.c_str());
        std::fflush(stdout);
    };
    while (suivant <= fin || !actifs.empty()) {
        while (suivant <= fin && actifs.size() < static_cast<std::size_t>(o.paralleles)) {
            int p[2];
            if (::pipe(p) != 0) return 2;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(p[0]);
                enfant(entree, attendue, suivant, (suivant - o.depuis) / o.pas % o.reprise == 0, p[1]);
            }
            ::close(p[1]);
            actifs.push_back({pid, p[0], suivant, std::chrono::steady_clock::now()});
            suivant += o.pas;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        for (std::size_t i = 0; i < actifs.size();) {
            en_cours& e = actifs[i];
            int statut = 0;
            const pid_t fini = ::waitpid(e.pid, &statut, WNOHANG);
            if (fini == 0) {
                if (std::chrono::steady_clock::now() - e.debut > delai) {
                    ::kill(e.pid, SIGKILL);
                    ::waitpid(e.pid, &statut, 0);
                    defaut(e.n, "hung (killed after the timeout)");
                    comptes["hung"]++;
                    ::close(e.lecture);
                    actifs.erase(actifs.begin() + static_cast<long>(i));
                }
                else {
                    ++i;
                }
                continue;
            }
            const std::string rapport = lire_tout(e.lecture);
            ::close(e.lecture);
            std::istringstream lu(rapport);
            int sur = 0;
            lu >> sur;
            if (sur == 2) ++atteintes_aides;
            if (sur == 0) ++non_atteintes;
            std::string message;
            std::getline(lu >> std::ws, message);
            if (WIFSIGNALED(statut)) {
                defaut(e.n, std::string("ended by signal ") + std::to_string(WTERMSIG(statut)) + " (" +
                                strsignal(WTERMSIG(statut)) + ")");
                comptes["signal"]++;
            } else {
                switch (WEXITSTATUS(statut)) {
                case exacte: comptes["exact output"]++; break;
                case echec_propre: comptes["memory failure line, status 2"]++; break;
                case fausse: defaut(e.n, "wrong result: " + message); comptes["wrong"]++; break;
                case reprise_fausse: defaut(e.n, "after the failure, " + message); comptes["wrong after"]++; break;
                default: defaut(e.n, "exit status " + std::to_string(WEXITSTATUS(statut))); comptes["other"]++;
                }
            }
            actifs.erase(actifs.begin() + static_cast<long>(i));
        }
    }
    for (const auto& [quoi, nb] : comptes) std::printf("  %-32s %ld\n", quoi.c_str(), nb);
    std::printf("  failures on another thread than the session's: %ld; runs with fewer allocations: %ld\n",
                atteintes_aides, non_atteintes);
    std::printf("%s: %d fault(s)\n", defauts == 0 ? "ok" : "FAILED", defauts);
    return defauts == 0 ? 0 : 1;
}
