#include "incomp.h"

#include <cstdint>
#include <vector>

#include "simpl.h"

std::vector<bool> termes_couverts(const liste_cell& c) {
    std::vector<bool> couvert(std::size_t{1} << 16, false);
    for (const cell& k : c)
        for (const mint& t : k.no) couvert[static_cast<std::uint16_t>(t.numero)] = true;
    return couvert;
}

liste_cell prepare(int n, liste_mint& comp, const liste_mint& incomp) {
    liste_mint reunion = comp;
    reunion.insert(reunion.end(), incomp.begin(), incomp.end());
    liste_cell couverture = simplifie(n, reunion, incomp);
    const std::vector<bool> couvert = termes_couverts(couverture);
    for (const mint& t : incomp) {
        if (couvert[static_cast<std::uint16_t>(t.numero)]) comp.push_back(new_mint(t.numero));
    }
    return couverture;
}
