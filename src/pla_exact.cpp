#include "pla_exact.h"

#include <algorithm>
#include <chrono>

#include "affichag.h"
#include "minimum.h"
#include "partage.h"

namespace {

// The instant `secondes` from now, at most a year: the clock counts nanoseconds in 64 bits
// (292 years in all), and a limit of 1e10 s overflowed it into the past, so that nothing
// was searched.
instant dans(double secondes) {
    constexpr double un_an = 365.0 * 24 * 3600;
    return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(std::min(secondes, un_an)));
}

// The terms of value 0: neither 1 nor don't care.
liste_mint zeros_de(int n, const fonction_pla& f) {
    liste_mint z = f.comp;
    z.insert(z.end(), f.incomp.begin(), f.incomp.end());
    return complement(std::move(z), n);
}

}  // namespace

couverture_minimale couverture_minimum(int n, const fonction_pla& f, bool ps, double secondes, int fils) {
    const instant limite = dans(secondes);
    const liste_cell depart = couverture(n, f, ps);
    if (!ps) return couverture_exacte(n, f.comp, f.incomp, limite, depart, methode_par_defaut(), fils);
    return couverture_exacte(n, zeros_de(n, f), f.incomp, limite, depart, methode_par_defaut(), fils);
}

resultat_partage couvertures_partagees(const fichier_pla& f, bool ps, bool exact, double secondes, int fils) {
    const instant limite = dans(secondes);
    std::vector<sortie_a_couvrir> sorties;
    std::vector<liste_cell> depart;
    for (int j = 0; j < f.m; ++j) {
        const fonction_pla fn = fonction_sortie(f, j);
        depart.push_back(couverture(f.n, fn, ps));
        sorties.push_back({ps ? zeros_de(f.n, fn) : fn.comp, fn.incomp});
    }
    const couverture_partagee c = couvrir_ensemble(
        f.n, sorties, depart, limite, exact ? methode_par_defaut() : methode_couverture::glouton, fils);
    resultat_partage res;
    res.par_sortie.resize(static_cast<std::size_t>(f.m));
    for (const produit_partage& p : c.produits) {
        for (int j : p.sorties)
            res.par_sortie[static_cast<std::size_t>(j)].push_back(
                {static_cast<entier>(p.c.valeur), static_cast<entier>(p.c.masque)});
        res.litteraux += f.n - static_cast<int>(nb_bits(p.c.masque));
    }
    res.lignes = c.produits.size();
    res.lignes_min = c.produits_min;
    res.prouve = c.prouve;
    return res;
}
