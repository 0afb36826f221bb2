#include "incomp.h"

#include <cstdint>
#include <vector>

#include "simpl.h"

int appart(int num, const liste_mint& m) {
    for (const mint& t : m) {
        if (t.numero == num) return 1;
    }
    return 0;
}

int appartient(int num, const liste_cell& c) {
    for (const cell& k : c) {
        if (appart(num, k.no) == 1) return 1;
    }
    return 0;
}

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
