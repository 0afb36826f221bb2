/*
 * Turns engine lists into plain values that tests can compare and print, and draws random
 * functions for comparison runs. termes and nombres convert between numbers and term lists,
 * keeping order and repeats, and implicants relies on nombres to flatten each cell.
 * tirer_au_hasard picks the densities and options and hands them to tirer; both draw from the
 * caller's generator and advance it.
 */
#include "outils.h"

#include <algorithm>

namespace essai {

liste_mint termes(const std::vector<int>& nombres) {
    liste_mint m;
    for (int x : nombres) m.push_back(new_mint(static_cast<entier>(x)));
    return m;
}

std::vector<int> nombres(const liste_mint& m) {
    std::vector<int> r;
    for (const mint& u : m) r.push_back(u.numero);
    return r;
}

std::ostream& operator<<(std::ostream& os, const implicant& i) {
    os << "(" << i.valeur << ", " << i.masque << ")";
    if (!i.no.empty()) {
        os << "[";
        for (std::size_t k = 0; k < i.no.size(); ++k) os << (k == 0 ? "" : " ") << i.no[k];
        os << "]";
    }
    return os;
}

std::vector<implicant> implicants(const liste_cell& c) {
    std::vector<implicant> r;
    for (const cell& k : c) r.push_back(implicant{k.valeur, k.masque, nombres(k.no)});
    return r;
}

std::vector<implicant> paires(const liste_cell& c) {
    std::vector<implicant> r;
    for (const cell& k : c) r.push_back(implicant{k.valeur, k.masque, {}});
    return r;
}

fonction tirer(std::mt19937& alea, int n, double p, double q, bool repetitions, bool melange) {
    fonction f{n, {}, {}};
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int t = 0; t < (1 << n); ++t) {
        const double x = u(alea);
        if (x < p) {
            f.uns.push_back(t);
            // About q / 4 of the terms of value 1 also enter phi, so the two lists may overlap.
            if (u(alea) < q / 4) f.phi.push_back(t);
        } else if (x < p + q) {
            f.phi.push_back(t);
        }
        if (repetitions && u(alea) < 0.05 && !f.uns.empty()) f.uns.push_back(f.uns[alea() % f.uns.size()]);
        if (repetitions && u(alea) < 0.05 && !f.phi.empty()) f.phi.push_back(f.phi[alea() % f.phi.size()]);
    }
    if (melange) {
        std::shuffle(f.uns.begin(), f.uns.end(), alea);
        std::shuffle(f.phi.begin(), f.phi.end(), alea);
    }
    return f;
}

fonction tirer_au_hasard(std::mt19937& alea, int n, bool dense) {
    static const double densites[] = {0.05, 0.2, 0.5, 0.65, 0.8, 0.95, 1.0};
    // Without dense the draw stops at 0.65 and q at 0.15, hence 0.8 at most.
    const double p = dense ? densites[alea() % 7] : densites[alea() % 4];
    // The minimum keeps p + q within 1: p = 0.95 leaves about 0.05 for q, p = 1.0 leaves nothing.
    const double q = (alea() % 2 == 0) ? 0.0 : std::min(1.0 - p, dense ? 0.25 : 0.15);
    return tirer(alea, n, p, q, alea() % 3 == 0, alea() % 2 == 0);
}

}  // namespace essai
