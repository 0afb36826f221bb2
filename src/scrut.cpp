/*
 * Turns one console line into a 16-bit number, or into a "no number" reply.
 */
#include "scrut.h"

#include <cstdint>
#include <string>

reponse lire_nombre(console& con) {
    const std::string ligne = con.lire_ligne();
    if (ligne.empty()) return {};
    // The value modulo 2^16, whatever the length of the digit string.
    std::uint16_t valeur = 0;
    for (char c : ligne) {
        if (c < '0' || c > '9') return {};
        valeur = static_cast<std::uint16_t>(valeur * 10u + static_cast<unsigned>(c - '0'));
    }
    // "65535" leaves 65535 in `valeur`, which becomes -1 here; "65536" has already wrapped to 0.
    return {true, static_cast<entier>(valeur)};
}

entier scrut(console& con) {
    const reponse r = lire_nombre(con);
    return r.nombre ? r.valeur : entier{100};
}
