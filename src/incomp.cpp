/*
 * Minimises the required and don't-care terms as one list, then tests each don't-care against the
 * set of terms the resulting cover holds.
 */
#include "incomp.h"

#include <cstdint>
#include <vector>

#include "fonct.h"
#include "simpl.h"

ensemble_termes termes_couverts(const liste_cell& c) {
    ensemble_termes couvert(16);
    for (const cell& k : c) {
        const auto masque = static_cast<std::uint16_t>(k.masque);
        // Absent variables must read 0 in a cube's value: valeur 5 with masque 1 gives 4.
        couvert.ajouter(
            cube{static_cast<std::uint16_t>(static_cast<std::uint16_t>(k.valeur) & ~masque), masque});
    }
    return couvert;
}

liste_cell prepare(int n, liste_mint& comp, const liste_mint& incomp, equipe& eq) {
    liste_mint reunion = comp;
    reunion.insert(reunion.end(), incomp.begin(), incomp.end());
    liste_cell couverture = simplifie(n, reunion, incomp, eq);
    const ensemble_termes couvert = termes_couverts(couverture);
    for (const mint& t : incomp) {
        // A term repeated in `incomp` is appended once per occurrence.
        if (couvert.a(static_cast<std::uint16_t>(t.numero))) comp.push_back(new_mint(t.numero));
    }
    return couverture;
}
