/*
 * Writes a cover as a sum of products or a product of sums, and lists the terms absent from given
 * sets. The formula is built in one string, each cell adding its text, and goes to the stream at
 * the end. Separators are written after each literal, and the surplus one is overprinted through a
 * backspace, so the raw output holds control characters. The term lists come from marking a table
 * of flags, then scanning it upwards.
 */
#include "affichag.h"

#include <charconv>
#include <ostream>
#include <string>
#include <vector>

#include "fonct.h"
#include "incomp.h"

namespace {

constexpr char BS = 8;

// 2^(taille-1) by doubling in 16-bit arithmetic, as the layout of the formula expects.
int bit_de_tete(int taille) {
    entier sonde = 1;
    for (int k = 1; k < taille; ++k) sonde = static_cast<entier>(sonde * 2);
    return sonde;
}

// The name of the variable at position j (0 = heaviest).
void nom(std::string& out, int j, const liste_varia& list_var) {
    if (list_var.empty() || j >= static_cast<int>(list_var.size()))
        out += static_cast<char>('a' + j);
    else
        out += list_var[static_cast<std::size_t>(j)].var;
}

// The bound 2^taille by doubling in 16-bit arithmetic: 0 or negative beyond 14 variables.
int borne(int taille) {
    entier p = 1;
    for (int k = 0; k < taille; ++k) p = static_cast<entier>(p * 2);
    return p;
}

// Every term below 2^taille that `exclus` does not mark, in increasing order.
liste_mint termes_restants(int taille, const std::vector<bool>& exclus) {
    liste_mint res;
    const int p = borne(taille);
    for (int k = 0; k < p; ++k)
        if (!exclus[static_cast<std::size_t>(k)]) res.push_back(new_mint(static_cast<entier>(k)));
    return res;
}

// The cast to unsigned turns a negative number into an index in the upper half (-1 gives 65535),
// which is why the callers' tables have 65536 entries.
void marquer(std::vector<bool>& marque, const liste_mint& l) {
    for (const mint& m : l) marque[static_cast<std::uint16_t>(m.numero)] = true;
}

}  // namespace

void affich_SP(std::string& out, int val, int masque, int taille, const liste_varia& list_var) {
    int sonde = bit_de_tete(taille);
    for (int j = 0; j < taille; ++j, sonde >>= 1) {
        if (sonde & masque) continue;
        if (!(sonde & val)) out += '/';
        nom(out, j, list_var);
        out += '*';
    }
}

// The cell belongs to the complement's cover, so by De Morgan the signs are reversed: val 4,
// masque 2 over three variables displays as "( /a + c )".
void affich_PS(std::string& out, int val, int masque, int taille, const liste_varia& list_var) {
    int sonde = bit_de_tete(taille);
    out += '(';
    for (int j = 0; j < taille; ++j, sonde >>= 1) {
        if (sonde & masque) continue;
        out += (sonde & val) ? " /" : " ";
        nom(out, j, list_var);
        out += " +";
    }
    out += BS;
    out += ')';
}

void affiche(std::ostream& out, int i, int n, int choix, const liste_cell& t, const liste_mint& comp,
             const liste_mint& incomp, const liste_varia& list_var) {
    std::string texte;
    if (t.empty()) {
        texte += choix == 1 ? "0\n" : "1\n";
    } else {
        const entier tous_absents = static_cast<entier>((1 << n) - 1);
        // A cell with every variable masked covers the whole space and would print no literal,
        // hence the constant.
        if (t.front().masque == tous_absents) texte += choix == 1 ? "1\n" : "0\n";
    }
    if (choix == 1) {
        for (std::size_t k = 0; k < t.size(); ++k) {
            affich_SP(texte, t[k].valeur, t[k].masque, n, list_var);
            if (k + 1 < t.size()) {
                texte += BS;
                texte += " + ";
            }
        }
        // Steps back onto the final '*' and blanks it.
        texte += BS;
        texte += "  ";
    } else if (choix == 2) {
        for (std::size_t k = 0; k < t.size(); ++k) {
            affich_PS(texte, t[k].valeur, t[k].masque, n, list_var);
            if (k + 1 < t.size()) texte += " * ";
        }
    }
    if (!incomp.empty() && i == 1) {
        texte += "\n\nLes minterms retenus pour la fonction complete sont :\n";
        if (choix == 1 || choix == 2) {
            const ensemble_termes couvert = termes_couverts(t);
            for (const mint& m : comp) {
                // For choix 2 `t` covers the complement, so the terms kept are those it leaves
                // uncovered.
                if (couvert.a(static_cast<std::uint16_t>(m.numero)) != (choix == 1)) continue;
                char chiffres[8];
                const auto fin =
                    std::to_chars(chiffres, chiffres + sizeof chiffres, static_cast<int>(m.numero)).ptr;
                texte.append(chiffres, fin);
                texte += ' ';
            }
        }
    }
    out << texte;
}

liste_mint complement(liste_mint reunion, int taille) {
    std::vector<bool> exclus(1u << 16);
    marquer(exclus, reunion);
    return termes_restants(taille, exclus);
}

liste_mint comple(liste_mint reunion, int taille, const liste_mint& inc) {
    std::vector<bool> exclus(1u << 16);
    marquer(exclus, reunion);
    marquer(exclus, inc);
    return termes_restants(taille, exclus);
}
