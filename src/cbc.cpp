// The cyclic core of a covering problem as an integer program, solved by CBC (COIN-OR Branch
// and Cut): the bound of the linear relaxation is far closer to the minimum than that of
// independent rows.
#include "exact.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <CoinPackedMatrix.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>

// GCC 12 warns wrongly about freeing the vectors of this file once CBC's inline code is mixed
// in (a known false positive of -Wfree-nonheap-object).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif

namespace {
std::mutex verrou;
}  // namespace

bool avec_cbc() { return true; }

solution_couverture resoudre_cbc(const probleme_couverture& p, const std::vector<std::uint32_t>& depart,
                                 instant limite, int fils) {
    solution_couverture res;
    const int nb_cols = static_cast<int>(p.couts.size());
    CoinPackedMatrix m(false, 0, 0);
    m.setDimensions(0, nb_cols);
    for (const std::vector<std::uint32_t>& l : p.lignes) {
        CoinPackedVector v;
        for (std::uint32_t c : l) v.insert(static_cast<int>(c), 1.0);
        m.appendRow(v);
    }
    const std::size_t nc = p.couts.size(), nl = p.lignes.size();
    // Every column 0 or 1, of its cost; every row covered at least once.
    const std::vector<double> bas(nc, 0.0), haut(nc, 1.0), lbas(nl, 1.0), lhaut(nl, COIN_DBL_MAX);
    std::vector<double> obj;
    obj.reserve(nc);
    for (std::int64_t c : p.couts) obj.push_back(static_cast<double>(c));
    OsiClpSolverInterface si;
    si.messageHandler()->setLogLevel(0);
    si.loadProblem(m, bas.data(), haut.data(), obj.data(), lbas.data(), lhaut.data());
    for (int c = 0; c < nb_cols; ++c) si.setInteger(c);
    CbcModel modele(si);
    modele.setLogLevel(0);
    modele.messageHandler()->setLogLevel(0);
    if (!depart.empty()) {
        std::vector<double> x(nc, 0.0);
        for (std::uint32_t c : depart) x[c] = 1.0;
        modele.setBestSolution(x.data(), nb_cols, static_cast<double>(cout_de(p, depart)), false);
    }
    // CBC's standard solve (preprocessing, heuristics) closes more of the gap than its plain
    // branch and bound; its driver keeps state of its own, one run at a time.
    {
        const std::lock_guard<std::mutex> un_seul(verrou);
        CbcSolverUsefulData donnees;
        CbcMain0(modele, donnees);
        const double reste = std::chrono::duration<double>(limite - std::chrono::steady_clock::now()).count();
        const std::string sec = std::to_string(std::max(0.001, reste));
        // Cuts off: on the cores of random functions they slow the search (30 s against 14 s
        // on one of 10 inputs). Preprocessing off: with it CBC 2.10 proved 7 columns the
        // minimum of a core that 6 cover. Threads in CBC's deterministic mode (100 + their number), so
        // that a file always gives the same cover.
        const std::string fils_cbc = std::to_string(fils > 1 ? 100 + fils : 0);
        const char* args[] = {"quintex", "-log", "0", "-timeMode", "elapsed", "-sec", sec.c_str(), "-cuts", "off", "-preprocess", "off",
                              "-threads", fils_cbc.c_str(), "-solve", "-quit"};
        CbcMain1(15, args, modele, [](CbcModel*, int) { return 0; }, donnees);
    }
    const double* x = modele.bestSolution();
    if (x != nullptr) {
        for (std::size_t c = 0; c < nc; ++c)
            if (x[c] > 0.5) res.colonnes.push_back(static_cast<std::uint32_t>(c));
    }
    if (res.colonnes.empty() || !couvre(p, res.colonnes) || (!depart.empty() && cout_de(p, res.colonnes) > cout_de(p, depart)))
        res.colonnes = depart;
    res.cout = cout_de(p, res.colonnes);
    const double borne = modele.getBestPossibleObjValue();
    // The costs are whole numbers: a bound a little above an integer proves that integer + 1.
    res.borne = std::min(res.cout, static_cast<std::int64_t>(std::ceil(borne - 1e-6)));
    if (modele.isProvenOptimal()) res.borne = res.cout;
    res.prouve = res.borne >= res.cout;
    res.noeuds = static_cast<std::uint64_t>(modele.getNodeCount());
    return res;
}
