#include "simpl.h"

#include <bit>
#include <cstdint>

#include "fonct.h"

namespace {

int nb_bits(int terme) { return std::popcount(static_cast<std::uint16_t>(terme)); }

// 1 when no cell of `cel` is the implicant (v, m).
int existe_pas(int v, int m, const liste_cell& cel) {
    for (const cell& c : cel) {
        if (c.valeur == v && c.masque == m) return 0;
    }
    return 1;
}

// 1 when some term of `mi` is in none of the covered-term lists of `cel1`.
int pas_utilise(const liste_mint& mi, const liste_cell& cel1) {
    for (const mint& t : mi) {
        bool trouve = false;
        for (const cell& c : cel1) {
            for (const mint& u : c.no) {
                if (u.numero == t.numero) {
                    trouve = true;
                    break;
                }
            }
            if (trouve) break;
        }
        if (!trouve) return 1;
    }
    return 0;
}

// 0 when the cells of one node of `en`, together, hold every term of `mi`, else 1.
int non_utilise(const liste_mint& mi, const std::vector<ens>& en) {
    for (const ens& e : en) {
        if (pas_utilise(mi, e.element) == 0) return 0;
    }
    return 1;
}

}  // namespace

std::vector<ens> initial(int n, const liste_mint& reunion) {
    std::vector<ens> groupes;
    for (int i = 0; i <= n; ++i) {
        ens groupe;
        for (const mint& t : reunion) {
            if (nb_bits(t.numero) == i) groupe.element.push_back(new_cell(t.numero, 0, {t}));
        }
        if (!groupe.element.empty()) groupes.push_back(std::move(groupe));
    }
    return groupes;
}

liste_cell candidats(int n, const liste_mint& reunion) {
    liste_cell autre;
    std::vector<ens> valeurs = initial(n, reunion);
    if (valeurs.empty()) return {};
    bool chgt = true;
    while (chgt) {
        chgt = false;
        for (std::size_t i = 0; i + 1 < valeurs.size(); ++i) {
            liste_cell nouvelle;
            for (const cell& a : valeurs[i].element) {
                for (const cell& b : valeurs[i + 1].element) {
                    if (a.masque != b.masque) continue;
                    const int ou_excl = a.valeur ^ b.valeur;
                    if (nb_bits(ou_excl) != 1) continue;
                    const int v = a.valeur & b.valeur;
                    const int m = a.masque | ou_excl;
                    if (existe_pas(v, m, nouvelle) == 1) {
                        cell c = new_cell(static_cast<entier>(v), static_cast<entier>(m), a.no);
                        c.no.insert(c.no.end(), b.no.begin(), b.no.end());
                        nouvelle.push_back(std::move(c));
                        chgt = true;
                    }
                }
                if (pas_utilise(a.no, nouvelle) == 1) autre.push_back(a);
            }
            if (!nouvelle.empty()) valeurs[i].element = std::move(nouvelle);
        }
        if (valeurs.size() >= 2) {
            const liste_cell derniers = std::move(valeurs.back().element);
            valeurs.pop_back();
            for (const cell& x : derniers) {
                if (non_utilise(x.no, valeurs) == 1) autre.push_back(x);
            }
        }
    }
    liste_cell liste = valeurs.front().element;
    liste.insert(liste.end(), autre.begin(), autre.end());
    return liste;
}

liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp) {
    liste_cell liste = candidats(n, reunion);
    if (liste.empty()) return liste;
    return ligne_base(std::move(liste), incomp);
}
