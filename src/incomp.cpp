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

liste_cell prepare(int n, liste_mint& comp, const liste_mint& incomp) {
    liste_mint reunion = comp;
    reunion.insert(reunion.end(), incomp.begin(), incomp.end());
    liste_cell couverture = simplifie(n, reunion, incomp);
    // appartient for every don't-care term, through one set of the covered terms.
    std::vector<bool> couvert(std::size_t{1} << 16, false);
    for (const cell& c : couverture) {
        for (const mint& t : c.no) couvert[static_cast<std::uint16_t>(t.numero)] = true;
    }
    for (const mint& t : incomp) {
        if (couvert[static_cast<std::uint16_t>(t.numero)]) comp.push_back(new_mint(t.numero));
    }
    return couverture;
}
