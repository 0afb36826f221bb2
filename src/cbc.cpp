// The CBC module: the cyclic core of a covering problem as an integer program, solved by CBC
// (COIN-OR Branch and Cut), whose linear relaxation bounds random functions' cores far more
// closely than independent rows do.
#include <algorithm>
#include <string>
#include <vector>

#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <CoinPackedMatrix.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>

#include "cbc_module.h"

// GCC 12 warns wrongly about freeing the vectors of this file once CBC's inline code is mixed
// in (a known false positive of -Wfree-nonheap-object).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif

extern "C" __attribute__((visibility("default"))) void quintex_cbc_resoudre(const quintex_cbc_entree* e,
                                                                          quintex_cbc_sortie* s) {
    const auto nc = static_cast<std::size_t>(e->nb_colonnes), nl = static_cast<std::size_t>(e->lignes);
    CoinPackedMatrix m(false, 0, 0);
    m.setDimensions(0, e->nb_colonnes);
    for (std::size_t r = 0; r < nl; ++r) {
        CoinPackedVector v;
        for (int k = e->debut[r]; k < e->debut[r + 1]; ++k) v.insert(e->colonnes[k], 1.0);
        m.appendRow(v);
    }
    // Every column 0 or 1, of its cost; every row covered at least once.
    const std::vector<double> bas(nc, 0.0), haut(nc, 1.0), lbas(nl, 1.0), lhaut(nl, COIN_DBL_MAX);
    std::vector<double> obj;
    obj.reserve(nc);
    for (std::size_t c = 0; c < nc; ++c) obj.push_back(static_cast<double>(e->couts[c]));
    OsiClpSolverInterface si;
    si.messageHandler()->setLogLevel(0);
    si.loadProblem(m, bas.data(), haut.data(), obj.data(), lbas.data(), lhaut.data());
    for (int c = 0; c < e->nb_colonnes; ++c) si.setInteger(c);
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
    // against 14 s on one of 10 inputs). Preprocessing off: with it CBC 2.10 proved 7 columns
    // the minimum of a core that 6 cover. Threads in CBC's deterministic mode (100 + their
    // number), so that a file always gives the same cover; the limit on the clock.
    CbcSolverUsefulData donnees;
    CbcMain0(modele, donnees);
    const std::string sec = std::to_string(std::max(0.001, e->secondes));
    const std::string fils = std::to_string(e->fils > 1 ? 100 + e->fils : 0);
    const char* args[] = {"quintex", "-log", "0", "-timeMode", "elapsed", "-sec", sec.c_str(), "-cuts", "off",
                          "-preprocess", "off", "-threads", fils.c_str(), "-solve", "-quit"};
    CbcMain1(15, args, modele, [](CbcModel*, int) { return 0; }, donnees);
    const double* x = modele.bestSolution();
    for (std::size_t c = 0; c < nc; ++c) s->choisies[c] = x != nullptr && x[c] > 0.5 ? 1 : 0;
    s->borne = modele.getBestPossibleObjValue();
    s->optimal = modele.isProvenOptimal() ? 1 : 0;
    s->noeuds = modele.getNodeCount();
}
