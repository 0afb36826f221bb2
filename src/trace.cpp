#include "trace.h"

#include <algorithm>

void marquer_fusions(passe_trace& p) {
    // Two cells merge when they have one mask and their values differ in one variable: the
    // cell of the node with one 1 bit more holds that variable at 1.
    const auto partenaires = [](cube a, cube b) {
        const unsigned x = unsigned{a.valeur} ^ b.valeur;
        return a.masque == b.masque && x != 0 && (x & (x - 1)) == 0;
    };
    for (noeud_trace& nd : p.noeuds) nd.fusionnee.assign(nd.cellules.size(), false);
    for (std::size_t i = 0; i + 1 < p.noeuds.size(); ++i) {
        noeud_trace& bas = p.noeuds[i];
        noeud_trace& haut = p.noeuds[i + 1];
        for (std::size_t a = 0; a < bas.cellules.size(); ++a) {
            for (std::size_t b = 0; b < haut.cellules.size(); ++b) {
                if (!partenaires(bas.cellules[a], haut.cellules[b])) continue;
                bas.fusionnee[a] = true;
                haut.fusionnee[b] = true;
            }
        }
    }
}
