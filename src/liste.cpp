/*
 * Builds default variable names: numbered inputs first, then state letters, where n = 1 gives code
 * 97, 'a'.
 */
#include "liste.h"

#include <string>

varia new_entree(int n) {
    std::string nom = "e";
    nom.append(std::to_string(n));
    return new_varia(nom);
}

varia new_etat(int n) { return new_varia(std::string(1, static_cast<char>(n + 96))); }

liste_varia cree_liste(int ex, int in) {
    liste_varia l;
    for (int k = 1; k <= ex; ++k) l.push_back(new_entree(k));
    for (int k = 1; k <= in; ++k) l.push_back(new_etat(k));
    return l;
}
