// CBC through its module, loaded on first use: from beside the program, from the build tree,
// or from the installed library folder. Without it, avec_cbc() is false.
#include "cbc_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <numeric>
#include <string>
#include <vector>

#include "ameliorer.h"
#include "exact.h"

namespace {

std::string dossier_du_programme() {
    std::vector<char> chemin(4096);
    const ssize_t n = readlink("/proc/self/exe", chemin.data(), chemin.size() - 1);
    if (n <= 0) return {};
    std::string s(chemin.data(), static_cast<std::size_t>(n));
    return s.substr(0, s.find_last_of('/') + 1);
}

quintex_cbc_resoudre_t* charger() {
    std::vector<std::string> chemins{dossier_du_programme() + "libquintex_cbc.so"};
#ifdef QUINTEX_CBC_CONSTRUIT
    chemins.emplace_back(QUINTEX_CBC_CONSTRUIT);
    chemins.emplace_back(QUINTEX_CBC_INSTALLE);
#endif
    for (const std::string& c : chemins) {
        // Kept loaded until the process ends.
        if (void* module = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL))
            if (void* f = dlsym(module, "quintex_cbc_resoudre"))
                return reinterpret_cast<quintex_cbc_resoudre_t*>(f);
    }
    return nullptr;
}

quintex_cbc_resoudre_t* module_cbc() {
    static quintex_cbc_resoudre_t* const f = charger();
    return f;
}

// CBC's driver keeps state of its own: one run at a time.
std::mutex verrou;

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// CBC 2.10 leaks a little in its threaded search (104 bytes a run), outside this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libCbc.so\nleak:libCbcSolver.so\n"; }
// Those leaks are suppressed, and not listed at the end either: the programs' standard error
// stays what it is in a release build.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

bool avec_cbc() { return module_cbc() != nullptr; }

namespace {

using colonnes = std::vector<std::uint32_t>;

// One solve by the module: the rows of `p` with the costs `couts`, from `depart`, until
// `limite`, its first relaxation until `limite_racine`; with `max_colonnes` >= 0, at most that
// many columns (with `exactes`, that many).
struct reponse_cbc {
    colonnes choisies;
    bool borne_connue = false;
    double borne = 0;
    bool optimal = false;
    std::uint64_t noeuds = 0;
};

// CBC's heuristics: on, off, or off when the start is close to the relaxation's bound.
enum class heuristiques { oui, non, si_loin };

// How one solve is set: at most (or with `exactes`, exactly) `max_colonnes` columns when it
// is >= 0; the heuristics; whether CBC tries its branching candidates first (strong
// branching); at most `noeuds_max` nodes when it is >= 0.
struct reglages {
    int max_colonnes = -1;
    bool exactes = false;
    heuristiques h = heuristiques::oui;
    bool branchement_fort = true;
    int noeuds_max = -1;
    bool par_parties = true;
};

reponse_cbc appeler(const probleme_couverture& p, const std::vector<long long>& couts, const colonnes& depart,
                    instant limite, instant limite_racine, int fils, const reglages& rg = {}) {
    std::vector<int> debut{0}, indices;
    for (const colonnes& l : p.lignes) {
        for (std::uint32_t c : l) indices.push_back(static_cast<int>(c));
        debut.push_back(static_cast<int>(indices.size()));
    }
    std::vector<unsigned char> de(p.couts.size(), 0), choisies(p.couts.size(), 0);
    for (std::uint32_t c : depart) de[c] = 1;
    quintex_cbc_sortie s{choisies.data(), 0, 0.0, 0, 0};
    {
        const std::lock_guard<std::mutex> un_seul(verrou);
        const auto maintenant = std::chrono::steady_clock::now();
        const double reste = std::chrono::duration<double>(limite - maintenant).count();
        const double reste_racine = std::chrono::duration<double>(limite_racine - maintenant).count();
        const quintex_cbc_entree e{static_cast<int>(p.lignes.size()),
                                   debut.data(),
                                   indices.data(),
                                   static_cast<int>(p.couts.size()),
                                   couts.data(),
                                   depart.empty() ? nullptr : de.data(),
                                   reste,
                                   reste_racine,
                                   fils,
                                   rg.max_colonnes,
                                   rg.exactes ? 1 : 0,
                                   rg.h == heuristiques::non ? 1 : 0,
                                   rg.h == heuristiques::si_loin ? 1 : 0,
                                   rg.branchement_fort ? 0 : 1,
                                   rg.noeuds_max};
        if (module_cbc() != nullptr) module_cbc()(&e, &s);
    }
    reponse_cbc r;
    for (std::size_t c = 0; c < choisies.size(); ++c)
        if (choisies[c]) r.choisies.push_back(static_cast<std::uint32_t>(c));
    r.borne_connue = s.borne_connue != 0;
    r.borne = s.borne;
    r.optimal = s.optimal != 0;
    r.noeuds = static_cast<std::uint64_t>(s.noeuds);
    return r;
}

// The costs are whole numbers: a bound a little above an integer proves the next one (the
// margin, relative, absorbs the simplex's rounding on costs of 2^20).
std::int64_t borne_entiere(const reponse_cbc& r) {
    if (!r.borne_connue) return 0;
    return static_cast<std::int64_t>(std::ceil(r.borne - 1e-6 * std::max(1.0, std::abs(r.borne))));
}

// `trouvee` when it is a cover no dearer than `depart` (or `depart` empty), else `depart`.
colonnes meilleure_de(const probleme_couverture& p, const colonnes& trouvee, const colonnes& depart) {
    if (trouvee.empty() || !couvre(p, trouvee) ||
        (!depart.empty() && cout_de(p, trouvee) > cout_de(p, depart)))
        return depart;
    return trouvee;
}

// The instant `part` of the way from now to `limite`.
instant milieu(instant limite, double part) {
    const auto maintenant = std::chrono::steady_clock::now();
    if (limite <= maintenant) return limite;
    return maintenant +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>((limite - maintenant) * part);
}

// `r`'s bound in `dans` when it is known and higher: both bound the same problem.
void garder_la_meilleure_borne(reponse_cbc& dans, const reponse_cbc& r) {
    if (r.borne_connue && (!dans.borne_connue || r.borne > dans.borne)) {
        dans.borne = r.borne;
        dans.borne_connue = true;
    }
}

// Whether `a` costs less than `b` by `couts`.
bool moins_cher(const std::vector<long long>& couts, const colonnes& a, const colonnes& b) {
    long long ca = 0, cb = 0;
    for (std::uint32_t c : a) ca += couts[c];
    for (std::uint32_t c : b) cb += couts[c];
    return ca < cb;
}

// A search of a few nodes without strong branching, for at most a twentieth of the time
// left (its relaxation included), then, when it has not proven its cover, the search with it
// from the best cover found, until the limits; the bound is the better of the two. CBC's
// strong branching costs 5 to 10 ms a node on the cores of random functions of 10 inputs,
// and most of their searches end within a hundred nodes without it; the hard ones need it
// (n12_aleatoire_30_phi_20_1 took 4.8 s with none in its literals phase, 1.8 s with it).
// Without the cap on its time, the first search of n12_aleatoire_50_1's count took the whole
// half of the limit (44 nodes).
// On 111 files of 10 to 14 inputs (bench/exact_aleatoire.py's slices of 40-60% ones and
// bench/exact.sh's files), the whole process's time went from 74.7 s to 69.0 s, the 15 files
// of 50% ones of 10 inputs from 804 to 515 ms, with the same covers. The price is up to two
// hundred nodes for nothing where the search is long: n14_phi_93_uns 0.67 -> 0.83 s, and of
// 15 files of 50% ones and 30% don't cares 11 or 12 unproven in 10 s instead of 10.
reponse_cbc d_abord_sans_branchement_fort(const probleme_couverture& p, const std::vector<long long>& couts,
                                          const colonnes& depart, instant limite, instant limite_racine,
                                          int fils, reglages rg) {
    constexpr int noeuds_sans_branchement_fort = 100;
    constexpr double part_sans_branchement_fort = 0.05;
    reglages vite = rg;
    vite.branchement_fort = false;
    vite.noeuds_max = noeuds_sans_branchement_fort;
    const instant fin_vite = milieu(limite, part_sans_branchement_fort);
    const reponse_cbc r1 = appeler(p, couts, depart, fin_vite, fin_vite, fils, vite);
    if (r1.optimal || std::chrono::steady_clock::now() >= limite) return r1;
    colonnes de = depart;
    if (!r1.choisies.empty() && couvre(p, r1.choisies) &&
        (depart.empty() || moins_cher(couts, r1.choisies, depart)))
        de = r1.choisies;
    reponse_cbc r2 = appeler(p, couts, de, limite, limite_racine, fils, rg);
    if (r2.choisies.empty() || !couvre(p, r2.choisies)) {
        r2.choisies = de;
        r2.optimal = false;
    }
    garder_la_meilleure_borne(r2, r1);
    r2.noeuds += r1.noeuds;
    return r2;
}

// The rows of `p` that `c` leaves uncovered, of those not in `dedans`.
std::vector<std::uint32_t> non_couvertes(const probleme_couverture& p, const colonnes& c,
                                         const std::vector<char>& dedans) {
    std::vector<char> prise(p.couts.size(), 0);
    for (std::uint32_t j : c) prise[j] = 1;
    std::vector<std::uint32_t> res;
    for (std::size_t r = 0; r < p.lignes.size(); ++r)
        if (!dedans[r] && std::none_of(p.lignes[r].begin(), p.lignes[r].end(),
                                       [&](std::uint32_t j) { return prise[j] != 0; }))
            res.push_back(static_cast<std::uint32_t>(r));
    return res;
}

// The search of d_abord_sans_branchement_fort on some of the rows only, when there are many
// more rows than columns: the rows of fewest columns first, as many as there are columns (at
// least 200); then, as long as the cover found on them is proven the cheapest there but
// leaves rows uncovered, those rows added and the search run again. A cover cheapest on some
// rows that covers them all is the cheapest; the bound on some rows bounds every cover. The
// cores of the full space less a few terms have 10 to 40 times more rows than columns, and
// their relaxation alone took seconds: the full space of 14 inputs less 6 terms (9573 rows,
// 255 columns) was left unproven in 10 s, and is proven in 1.9 s in all, on about 300 rows.
reponse_cbc par_lignes_ajoutees(const probleme_couverture& p, const std::vector<long long>& couts,
                                const colonnes& depart, instant limite, instant limite_racine, int fils,
                                const reglages& rg) {
    constexpr std::size_t lignes_sur_colonnes = 4, lignes_au_moins = 200;
    const std::size_t nl = p.lignes.size(), nc = p.couts.size();
    if (!rg.par_parties || depart.empty() || nl <= lignes_sur_colonnes * nc)
        return d_abord_sans_branchement_fort(p, couts, depart, limite, limite_racine, fils, rg);
    std::vector<std::uint32_t> ordre(nl);
    std::iota(ordre.begin(), ordre.end(), 0u);
    std::stable_sort(ordre.begin(), ordre.end(), [&](std::uint32_t a, std::uint32_t b) {
        return p.lignes[a].size() < p.lignes[b].size();
    });
    ordre.resize(std::min(nl, std::max(lignes_au_moins, nc)));
    std::vector<char> dedans(nl, 0);
    probleme_couverture partie{{}, p.couts, p.unite};
    reponse_cbc res;
    res.choisies = depart;
    for (std::vector<std::uint32_t> ajout = ordre; !ajout.empty();) {
        for (std::uint32_t r : ajout) {
            dedans[r] = 1;
            partie.lignes.push_back(p.lignes[r]);
        }
        const reponse_cbc r =
            d_abord_sans_branchement_fort(partie, couts, res.choisies, limite, limite_racine, fils, rg);
        res.noeuds += r.noeuds;
        garder_la_meilleure_borne(res, r);
        if (r.choisies.empty()) break;
        ajout = non_couvertes(p, r.choisies, dedans);
        if (ajout.empty()) {
            if (moins_cher(couts, r.choisies, res.choisies)) res.choisies = r.choisies;
            res.optimal = r.optimal && res.choisies == r.choisies;
        }
        if (!r.optimal) break;
    }
    return res;
}

// The cheapest cover of exactly as many columns as `depart` (their count proven least): every
// cost less the unit, the same for all these covers, so that CBC works on the literals alone
// (its bound then in units of one literal, not of 2^20), and without its heuristics, which
// `depart` makes useless (n12_aleatoire_30_phi_20_1 proven in 3.3 s where the whole costs
// with the heuristics left it unproven in 10 s; n14_phi_93_uns in 0.2 s instead of 0.85 s).
// Its bound is on the rests: add the units of `depart`'s columns.
reponse_cbc exactement(const probleme_couverture& p, const colonnes& depart, instant limite, int fils,
                       bool par_parties) {
    std::vector<long long> restes;
    for (std::int64_t c : p.couts) restes.push_back(c - p.unite);
    reglages rg;
    rg.par_parties = par_parties;
    rg.max_colonnes = static_cast<int>(depart.size());
    rg.exactes = true;
    rg.h = heuristiques::non;
    return par_lignes_ajoutees(p, restes, depart, limite, limite, fils, rg);
}

// `c` (a cover of `p`) improved by the local search until `limite`, whatever its progress:
// where CBC's search leaves the count unproven, it finds smaller covers than CBC in the same
// time. With 10 s in all, CBC's count for 7.5 s then its cheapest cover of at most that many
// columns gave 161 products on n14_parite_phi_90 and 1511 on n14_aleatoire_30_phi_20; CBC's
// count for 5 s, then 2.5 s of this search and 2.5 s of CBC, 157 and 1503; then this search
// alone to the end, 157 and 1500, and within the limit (CBC overran it by 0.2 s at 1 s).
colonnes chercher_encore(const probleme_couverture& p, const colonnes& c, instant limite) {
    constexpr std::uint64_t sans_fin = std::numeric_limits<std::uint64_t>::max();
    const colonnes mieux = ameliorer_couverture(p, c, limite, sans_fin, sans_fin);
    return cout_de(p, mieux) < cout_de(p, c) ? mieux : c;
}

}  // namespace

solution_couverture resoudre_cbc(const probleme_couverture& p, const std::vector<std::uint32_t>& depart,
                                 instant limite, int fils, bool par_parties) {
    solution_couverture res;
    const std::vector<long long> couts(p.couts.begin(), p.couts.end());
    if (p.unite <= 0) {
        const reponse_cbc r = appeler(p, couts, depart, limite, limite, fils);
        res.colonnes = meilleure_de(p, r.choisies, depart);
        res.cout = cout_de(p, res.colonnes);
        res.borne = std::min(res.cout, r.optimal && res.colonnes == r.choisies ? res.cout : borne_entiere(r));
        res.noeuds = r.noeuds;
    } else {
        // The fewest columns first, on their count alone (the count of a 12-input cover proven
        // in 1.5 s where the costs with literals took 7 s, of a 14-input one in 0.6 s where
        // they left it unproven after 20 s), in at most half the time; then, the count proven,
        // the cheapest cover of that many columns; else the local search from the best cover
        // until the limit.
        // The first relaxation may take all the time: without it nothing is bounded. CBC's
        // heuristics are left out when one count at most is left to rule out.
        const std::vector<long long> uns(p.couts.size(), 1);
        reglages rg;
        rg.h = heuristiques::si_loin;
        rg.par_parties = par_parties;
        const reponse_cbc r1 = par_lignes_ajoutees(p, uns, depart, milieu(limite, 0.5), limite, fils, rg);
        colonnes c1 = r1.choisies;
        if (c1.empty() || !couvre(p, c1) || (!depart.empty() && c1.size() > depart.size())) c1 = depart;
        if (!depart.empty() && depart.size() == c1.size() && cout_de(p, depart) < cout_de(p, c1)) c1 = depart;
        // CBC's cover, of the fewest columns it found, is chosen for their count alone: its
        // literals improved by the local search's last moves, the literals phase starts closer.
        if (c1 != depart) c1 = ameliorer_couverture(p, c1, limite, 0);
        const auto nombre = static_cast<std::int64_t>(c1.size());
        const std::int64_t au_moins = std::min(nombre, r1.optimal && couvre(p, r1.choisies)
                                                           ? static_cast<std::int64_t>(r1.choisies.size())
                                                           : borne_entiere(r1));
        res.colonnes = c1;
        res.borne = au_moins * p.unite;
        res.noeuds = r1.noeuds;
        // Without the first relaxation in time, the second would not be solved either.
        if (nombre > 0 && r1.borne_connue && std::chrono::steady_clock::now() < limite) {
            if (au_moins < nombre) {
                res.colonnes = chercher_encore(p, c1, limite);
            } else {
                const reponse_cbc r2 = exactement(p, c1, limite, fils, par_parties);
                res.colonnes = meilleure_de(p, r2.choisies, c1);
                const bool optimale = r2.optimal && res.colonnes == r2.choisies;
                res.borne = std::max(
                    res.borne, optimale ? cout_de(p, res.colonnes) : nombre * p.unite + borne_entiere(r2));
                res.noeuds += r2.noeuds;
            }
        }
        res.cout = cout_de(p, res.colonnes);
        res.borne = std::min(res.borne, res.cout);
    }
    res.prouve = res.borne >= res.cout;
    return res;
}
