#include "pla_exact.h"

#include <chrono>

#include "affichag.h"
#include "minimum.h"

couverture_minimale couverture_minimum(int n, const fonction_pla& f, bool ps, double secondes, int fils) {
    const instant limite =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(secondes));
    const liste_cell depart = couverture(n, f, ps);
    if (!ps) return couverture_exacte(n, f.comp, f.incomp, limite, depart, methode_par_defaut(), fils);
    // The terms of value 0: neither 1 nor don't care.
    liste_mint zeros = f.comp;
    zeros.insert(zeros.end(), f.incomp.begin(), f.incomp.end());
    zeros = complement(std::move(zeros), n);
    return couverture_exacte(n, zeros, f.incomp, limite, depart, methode_par_defaut(), fils);
}

