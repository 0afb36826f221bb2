// The CBC module: the cyclic core of a covering problem as an integer program, solved by CBC
// (COIN-OR Branch and Cut), whose linear relaxation bounds random functions' cores far more
// closely than independent rows do.
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <ClpEventHandler.hpp>
#include <CoinPackedMatrix.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cbc_module.h"

// GCC 12 warns wrongly about freeing the vectors of this file once CBC's inline code is mixed
// in (a known false positive of -Wfree-nonheap-object).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif

namespace {

using horloge = std::chrono::steady_clock;

// The state of the solve under way (one at a time: the program calls the module under a
// lock): when it began and must end, whether the first relaxation is being solved, whether it
// was stopped, whether the search was left out.
struct etat_racine {
    horloge::time_point debut, fin;
    bool en_cours = false;
    bool arretee = false;
    // The search not begun (see apres_etape), and the relaxation's value then.
    bool sans_recherche = false;
    double valeur = 0;
    // The heuristics dropped when the start is close to the relaxation (see apres_etape).
    bool heuristiques_si_loin = false;
};
etat_racine racine;

// Stops the first relaxation once the time is up: CBC looks at the clock between its nodes
// only, and that linear program alone may take seconds on a large core. Only that one: a
// simplex stopped later, in a heuristic, gave CBC a "solution" that covers nothing.
class limite_racine : public ClpEventHandler {
public:
    explicit limite_racine(horloge::time_point fin) : fin_(fin) {}

    int event(Event quoi) override {
        if (quoi != endOfIteration || !racine.en_cours || (++iterations_ & 15u) != 0 || horloge::now() < fin_)
            return -1;
        racine.arretee = true;
        return 0;
    }

    // Clp takes ownership of the copy.
    ClpEventHandler* clone() const override { return std::make_unique<limite_racine>(*this).release(); }

private:
    horloge::time_point fin_;
    unsigned iterations_ = 0;
};

// Called by CBC's driver after each of its steps (step 1: the first relaxation solved, when
// it had to be solved; 3: the search about to begin). Once the first relaxation is stopped,
// CBC has nothing more to do in the time left. When less time is left than the relaxation
// took, the search is not begun: the feasibility pump's first linear program takes about as
// long and does not look at the clock (a limit of 6 s overrun by 2 s). CBC, stopped there,
// calls its start optimal: only the relaxation's value bounds the cost then.
//
// With `heuristiques_si_loin` (costs of whole numbers), the heuristics are dropped at that
// step when the start costs at most one more than the relaxation rounded up: one cost is left
// to rule out, and the search's own covers find it when there is one. The heuristics cost
// more than they save then (n14_phi_93_uns, its count: 0.65 s with them, of which 0.25 s in
// the feasibility pump and then 372 nodes; 0.41 s and 342 nodes without).
int apres_etape(CbcModel* modele, int etape) {
    racine.en_cours = false;
    if (racine.arretee) return 1;
    if (etape == 3 && racine.heuristiques_si_loin && modele->getObjValue() < 1e30 &&
        std::ceil(modele->solver()->getObjValue() - 1e-6) >= modele->getObjValue() - 1 - 1e-6)
        modele->setNumberHeuristics(0);
    const auto maintenant = horloge::now();
    if (etape != 3 || racine.fin - maintenant >= maintenant - racine.debut) return 0;
    racine.sans_recherche = true;
    racine.arretee = !modele->solver()->isProvenOptimal();
    racine.valeur = modele->solver()->getObjValue();
    return 1;
}

// The rows as a row-ordered matrix, built at once (row by row it took 69 s for 1.6 million
// entries); with the bound on the number of columns as a last row.
CoinPackedMatrix matrice(const quintex_cbc_entree* e) {
    std::vector<int> indices(e->colonnes, e->colonnes + e->debut[e->lignes]),
        debut(e->debut, e->debut + e->lignes + 1), longueurs;
    for (int r = 0; r < e->lignes; ++r) longueurs.push_back(e->debut[r + 1] - e->debut[r]);
    if (e->max_colonnes >= 0) {
        for (int c = 0; c < e->nb_colonnes; ++c) indices.push_back(c);
        longueurs.push_back(e->nb_colonnes);
        debut.push_back(static_cast<int>(indices.size()));
    }
    const std::vector<double> uns(indices.size(), 1.0);
    return CoinPackedMatrix(false, e->nb_colonnes, static_cast<int>(longueurs.size()),
                            static_cast<CoinBigIndex>(indices.size()), uns.data(), indices.data(),
                            debut.data(), longueurs.data());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void quintex_cbc_resoudre(const quintex_cbc_entree* e,
                                                                            quintex_cbc_sortie* s) {
    const auto debut = horloge::now();
    const auto duree = [](double secondes) {
        return std::chrono::duration_cast<horloge::duration>(
            std::chrono::duration<double>(std::max(0.001, secondes)));
    };
    const auto fin = debut + duree(e->secondes_racine);
    const auto nc = static_cast<std::size_t>(e->nb_colonnes), nl = static_cast<std::size_t>(e->lignes);
    const CoinPackedMatrix m = matrice(e);
    // Every column 0 or 1, of its cost; every row covered at least once; the number of
    // columns bounded.
    const std::vector<double> bas(nc, 0.0), haut(nc, 1.0);
    std::vector<double> lbas(nl, 1.0), lhaut(nl, COIN_DBL_MAX);
    if (e->max_colonnes >= 0) {
        lbas.push_back(e->colonnes_exactes ? e->max_colonnes : 0.0);
        lhaut.push_back(e->max_colonnes);
    }
    std::vector<double> obj;
    obj.reserve(nc);
    for (std::size_t c = 0; c < nc; ++c) obj.push_back(static_cast<double>(e->couts[c]));
    OsiClpSolverInterface si;
    si.messageHandler()->setLogLevel(0);
    si.loadProblem(m, bas.data(), haut.data(), obj.data(), lbas.data(), lhaut.data());
    for (int c = 0; c < e->nb_colonnes; ++c) si.setInteger(c);
    const limite_racine limite(fin);
    si.getModelPtr()->passInEventHandler(&limite);
    CbcModel modele(si);
    modele.setLogLevel(0);
    modele.messageHandler()->setLogLevel(0);
    if (e->depart != nullptr) {
        std::vector<double> x(nc, 0.0);
        double cout = 0;
        for (std::size_t c = 0; c < nc; ++c)
            if (e->depart[c]) {
                x[c] = 1.0;
                cout += obj[c];
            }
        modele.setBestSolution(x.data(), e->nb_colonnes, cout, false);
    }
    // CBC's standard solve (heuristics, its own search) closes more of the gap than its plain
    // branch and bound. Cuts off: on the cores of random functions they slow the search (30 s
    // against 14 s on one of 10 inputs) and at the root they found none. Preprocessing off:
    // with it CBC 2.10 proved 7 columns the minimum of a core that 6 cover. Threads in CBC's
    // deterministic mode (100 + their number), so that a file always gives the same cover;
    // the limit on the clock.
    CbcSolverUsefulData donnees;
    CbcMain0(modele, donnees);
    const std::string sec = std::to_string(std::max(0.001, e->secondes));
    const std::string fils = std::to_string(e->fils > 1 ? 100 + e->fils : 0);
    const char* heuristiques = e->sans_heuristiques ? "off" : "on";
    const std::string noeuds = std::to_string(e->noeuds_max);
    std::vector<const char*> args = {
        "quintex",   "-log", "0",           "-timeMode", "elapsed",  "-sec",       sec.c_str(),
        "-cuts",     "off",  "-preprocess", "off",       "-threads", fils.c_str(), "-heuristicsOnOff",
        heuristiques};
    if (e->sans_branchement_fort) args.insert(args.end(), {"-strong", "0"});
    if (e->noeuds_max >= 0) args.insert(args.end(), {"-maxNodes", noeuds.c_str()});
    args.insert(args.end(), {"-solve", "-quit"});
    racine =
        etat_racine{debut, debut + duree(e->secondes), true, false, false, 0.0, e->heuristiques_si_loin != 0};
    CbcMain1(static_cast<int>(args.size()), args.data(), modele, apres_etape, donnees);
    const double* x = modele.bestSolution();
    for (std::size_t c = 0; c < nc; ++c) s->choisies[c] = x != nullptr && x[c] > 0.5 ? 1 : 0;
    // Without the first relaxation nothing is proven; without the search, only it.
    s->borne_connue = racine.arretee ? 0 : 1;
    s->borne = racine.arretee          ? 0.0
               : racine.sans_recherche ? racine.valeur
                                       : modele.getBestPossibleObjValue();
    s->optimal = !racine.arretee && !racine.sans_recherche && modele.isProvenOptimal() ? 1 : 0;
    s->noeuds = modele.getNodeCount();
}
