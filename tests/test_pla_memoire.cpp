// An exhausted heap in quintex-pla's runs, in the process: this test program replaces the
// global operator new so that from the k-th allocation of a run on, every allocation fails.
// For every k up to the allocations a whole run makes, the run must end with the one line
// "quintex-pla: out of memory" and status 2 (not an abort, not a "read error", not an output
// reported lost), and once no allocation fails, give the same result as without the counter.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>

#include "pla.h"
#include "pla_commande.h"
#include "verif.h"

namespace {

// Allocations counted while armed; from the limit on, each one fails.
std::atomic<bool> arme{false};
std::atomic<long> allocations{0};
std::atomic<long> limite{0};

void* allouer(std::size_t taille) noexcept {
    if (arme.load() && ++allocations >= limite.load()) return nullptr;
    return std::malloc(taille == 0 ? 1 : taille);
}

void* allouer_ou_lever(std::size_t taille) {
    if (void* p = allouer(taille)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Every form but the aligned ones, which keep their own pairs: a block from one form may be
// freed by another (std::get_temporary_buffer takes the nothrow form, frees with the plain one).
void* operator new(std::size_t taille) { return allouer_ou_lever(taille); }
void* operator new[](std::size_t taille) { return allouer_ou_lever(taille); }
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept { return allouer(taille); }
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept { return allouer(taille); }
// The blocks come from malloc: they go back to free (GCC cannot see that the two are paired).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Output into room set aside beforehand: writing to it allocates nothing, as the program's
// standard output and error do.
class tampon_fixe : public std::streambuf {
public:
    tampon_fixe() { setp(octets_, octets_ + sizeof octets_); }
    std::string texte() const { return std::string(pbase(), pptr()); }
    void vider() { setp(octets_, octets_ + sizeof octets_); }

private:
    char octets_[1 << 16];
};

struct essai_run {
    int statut;
    std::string out, err;
    long allocations;
};

const char* const fichier_a =
    "# two outputs with don't cares\n.i 4\n.o 2\n.ilb w x y z\n.ob F G\n"
    "0000 1-\n0001 11\n0011 1-\n0111 01\n1111 -1\n1110 10\n1-00 01\n.e\n";
const char* const fichier_b = ".i 4\n.o 2\n.ilb w x y z\n.ob F G\n000- 10\n0-11 01\n111- 10\n.e\n";

// One whole run of the program's work with allocations failing from the `k`-th on (never
// when k is 0): a minimisation, or with `verification` the check of B against A.
essai_run lancer(long k, bool verification, int fils) {
    static tampon_fixe sortie, erreurs;
    sortie.vider();
    erreurs.vider();
    std::ostream out(&sortie), err(&erreurs);
    std::istringstream a(fichier_a), b(fichier_b);
    signaler_les_echecs(a);
    signaler_les_echecs(b);
    options_pla opt;
    opt.fils_max = fils;
    opt.verifier = true;
    opt.stats = true;
    const std::function<int()> travail = [&] {
        return verification ? verifier_pla(a, "A.pla", b, "B.pla", out, err)
                            : traiter_pla(a, "A.pla", opt, out, err);
    };
    allocations = 0;
    limite = k;
    arme = k > 0;
    const int statut = executer_pla(travail, out, err);
    arme = false;
    return {statut, sortie.texte(), erreurs.texte(), allocations.load()};
}

TEST(PlaMemoire, ChaqueAllocationQuiEchoueDonneUneLigneEtLeStatut2) {
    for (bool verification : {false, true})
        for (int fils : {1, 4}) {
            SCOPED_TRACE((verification ? "verification, " : "minimisation, ") + std::to_string(fils) +
                         " threads");
            // Counted with a limit no run reaches.
            const essai_run libre = lancer(1L << 40, verification, fils);
            ASSERT_EQ(libre.statut, verification ? 1 : 0) << libre.err;
            ASSERT_GT(libre.allocations, 10);
            for (long k = 1; k <= libre.allocations; ++k) {
                const essai_run r = lancer(k, verification, fils);
                // With threads the allocations vary from run to run: a run may make fewer.
                if (fils > 1 && r.statut == libre.statut && r.out == libre.out && r.err == libre.err)
                    continue;
                ASSERT_EQ(r.statut, 2) << "allocation " << k << " of " << libre.allocations << ": " << r.err;
                ASSERT_EQ(r.err, "quintex-pla: out of memory\n") << "allocation " << k;
            }
            if (fils == 1) {
                EXPECT_EQ(lancer(libre.allocations + 1, verification, fils).out, libre.out);
            }
        }
}

}  // namespace
