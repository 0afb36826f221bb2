#include "ordres.h"

#include <algorithm>

#include "comptage.h"
#include "parametres.h"

void trier_par_place(std::vector<std::pair<std::uint32_t, cube>>& l) {
    if (l.size() < parametres.tri_par_comparaison) {
        std::sort(l.begin(), l.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        return;
    }
    // Digits of about as many values as there are cells (within the bounds of the parameters),
    // as many as the largest place needs: counting them costs about what placing the cells does.
    std::uint32_t plus_grande = 0;
    for (const auto& x : l) plus_grande = std::max(plus_grande, x.first);
    const auto largeur =
        static_cast<unsigned>(std::clamp(static_cast<int>(std::bit_width(l.size())),
                                         parametres.bits_chiffre_min, parametres.bits_chiffre_max));
    const auto bits = static_cast<unsigned>(std::bit_width(plus_grande));
    std::vector<std::pair<std::uint32_t, cube>> autre(l.size());
    for (unsigned decalage = 0; decalage < bits; decalage += largeur) {
        const auto chiffre = [&](std::uint32_t place) { return (place >> decalage) & ((1u << largeur) - 1); };
        ranger_par_cle(
            std::size_t{1} << largeur,
            [&](const auto& f) {
                for (const auto& x : l) f(chiffre(x.first), x);
            },
            [&](std::size_t) { return autre.data(); });
        l.swap(autre);
    }
}
