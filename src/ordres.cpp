#include "ordres.h"

#include <algorithm>

void trier_par_place(std::vector<std::pair<std::uint32_t, cube>>& l) {
    if (l.size() < 256) {
        std::sort(l.begin(), l.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        return;
    }
    // Digits of about as many values as there are cells (at most 2^11), as many as the
    // largest place needs: counting them costs about what placing the cells does.
    std::uint32_t plus_grande = 0;
    for (const auto& x : l) plus_grande = std::max(plus_grande, x.first);
    const auto largeur = static_cast<unsigned>(std::clamp(static_cast<int>(std::bit_width(l.size())), 8, 11));
    const auto bits = static_cast<unsigned>(std::bit_width(plus_grande));
    std::vector<std::pair<std::uint32_t, cube>> autre(l.size());
    std::vector<std::uint32_t> debut((std::size_t{1} << largeur) + 1);
    for (unsigned decalage = 0; decalage < bits; decalage += largeur) {
        std::fill(debut.begin(), debut.end(), 0);
        const auto chiffre = [&](std::uint32_t place) { return (place >> decalage) & ((1u << largeur) - 1); };
        for (const auto& x : l) ++debut[chiffre(x.first) + 1];
        for (std::size_t r = 0; r + 1 < debut.size(); ++r) debut[r + 1] += debut[r];
        for (const auto& x : l) autre[debut[chiffre(x.first)]++] = x;
        l.swap(autre);
    }
}
