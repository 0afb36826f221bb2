// The one counting sort of the engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Items with keys below `nb_cles`, grouped by key, in the order a walk gives them within a
// key. parcourir(f) walks the items, calling f(key, item) for each; it is called twice, to
// count, then to place, and must give the same items both times. sortie(n) gives room for
// the n items. Returns the start of each key's items: nb_cles + 1 entries, the last n.
template <typename Parcours, typename Sortie>
std::vector<std::uint32_t> ranger_par_cle(std::size_t nb_cles, Parcours parcourir, Sortie sortie) {
    std::vector<std::uint32_t> debut(nb_cles + 1, 0);
    parcourir([&](std::size_t cle, const auto&) { ++debut[cle + 1]; });
    for (std::size_t c = 0; c < nb_cles; ++c) debut[c + 1] += debut[c];
    auto* o = sortie(std::size_t{debut[nb_cles]});
    std::vector<std::uint32_t> place(debut.begin(), debut.end() - 1);
    parcourir([&](std::size_t cle, const auto& x) { o[place[cle]++] = x; });
    return debut;
}
