/*
 * Lays a function out as one, two or four Karnaugh maps and writes them as text. plan_de shares
 * the variables between maps, rows and columns, and plan_kmap::terme turns a place in that layout
 * into a term number, by which values and groups are looked up. kmap_texte builds each map as a
 * list of lines, then joins the lists side by side. The SVG drawing uses the same plan, labels and
 * groups, so a change to them shows in both.
 */
#include "vues_kmap.h"

#include <algorithm>

#include "vues_entree.h"

namespace {

// Gives 0, 1, 3, 2 for 0 to 3: each code differs from the next by one bit, and the last from the
// first, so opposite edges of a map are neighbours too.
int code_gray(int i) { return i ^ (i >> 1); }

}  // namespace

unsigned plan_kmap::terme(int k, int l, int c) const {
    // Map bits on top, then row bits, then column bits. With 6 variables, map 1, row 2, column 3
    // have the codes 1, 3, 2 and give 16 + 12 + 2 = 30.
    return static_cast<unsigned>((code_gray(k) << (lignes_vars + colonnes_vars)) |
                                 (code_gray(l) << colonnes_vars) | code_gray(c));
}

plan_kmap plan_de(int n) {
    plan_kmap p;
    p.n = n;
    // Each map takes at most 4 variables, and an odd one goes to the columns: 3 variables make one
    // map of 2 rows by 4 columns, 5 make two maps of 4 by 4.
    p.cartes_vars = std::max(0, n - 4);
    const int reste = n - p.cartes_vars;
    p.lignes_vars = reste / 2;
    p.colonnes_vars = reste - p.lignes_vars;
    return p;
}

std::string gray(int i, int bits) {
    std::string s;
    // Highest bit first; with 0 bits the label is empty.
    for (int b = bits - 1; b >= 0; --b) s += ((code_gray(i) >> b) & 1) != 0 ? '1' : '0';
    return s;
}

std::vector<groupe_kmap> groupes_de(const minimisation_vue& m) {
    std::vector<groupe_kmap> g;
    for (std::size_t k = 0; k < m.couverture.size(); ++k) {
        const cube c = cube_de(m.couverture[k]);
        groupe_kmap x{lettre(k), texte_produit(m, c), c, {}};
        // Going through the terms upwards keeps termes in increasing order.
        for (unsigned t = 0; t < (1u << m.f.n); ++t) {
            if (dans(c, t)) x.termes.push_back(t);
        }
        g.push_back(std::move(x));
    }
    return g;
}

std::string kmap_texte(const minimisation_vue& m) {
    const int n = m.f.n;
    if (n > kmap_variables_max)
        throw erreur_vue("--kmap: a Karnaugh map shows at most 6 variables (this function has " +
                         std::to_string(n) + ")");
    const plan_kmap p = plan_de(n);
    const std::vector<groupe_kmap> groupes = groupes_de(m);
    // Each cell: its value, then its groups' letters.
    const auto contenu = [&](unsigned t) {
        std::string s(1, m.valeurs[t]);
        for (const groupe_kmap& g : groupes) {
            if (dans(g.c, t)) s += g.lettre;
        }
        return s;
    };
    std::size_t largeur = static_cast<std::size_t>(std::max(2, p.colonnes_vars));
    // Taken over all the terms, so that the columns of every map have one width.
    for (unsigned t = 0; t < (1u << n); ++t) largeur = std::max(largeur, contenu(t).size());
    const std::string coin = p.lignes_vars + p.colonnes_vars == 0
                                 ? std::string()
                                 : noms_ensemble(m.f, p.cartes_vars, p.lignes_vars) + "\\" +
                                       noms_ensemble(m.f, p.cartes_vars + p.lignes_vars, p.colonnes_vars);
    const std::size_t marge = std::max<std::size_t>(coin.size(), static_cast<std::size_t>(p.lignes_vars));
    // One map's lines: the title (for several maps), the column labels, the rows.
    const auto une_carte = [&](int k) {
        std::vector<std::string> l;
        if (p.cartes_vars > 0)
            l.push_back(noms_ensemble(m.f, 0, p.cartes_vars) + " = " + gray(k, p.cartes_vars));
        std::string tete = a_largeur(coin, marge);
        for (int c = 0; c < p.colonnes(); ++c) tete += "  " + a_largeur(gray(c, p.colonnes_vars), largeur);
        // A function of no variables has a single cell and no labels, so the line of column labels
        // is left out.
        if (n > 0) l.push_back(tete);
        for (int r = 0; r < p.lignes(); ++r) {
            std::string s = a_droite(gray(r, p.lignes_vars), marge);
            for (int c = 0; c < p.colonnes(); ++c) s += "  " + a_largeur(contenu(p.terme(k, r, c)), largeur);
            l.push_back(s);
        }
        return l;
    };
    std::vector<std::vector<std::string>> cartes;
    for (int k = 0; k < p.cartes(); ++k) cartes.push_back(une_carte(k));
    std::string out = "Karnaugh map of " + m.f.nom + " = " + m.formule + "\n\n";
    // The maps share one plan and so have the same number of lines; the first one's count serves
    // for all.
    for (std::size_t i = 0; i < cartes.front().size(); ++i) {
        std::string ligne;
        for (std::size_t k = 0; k < cartes.size(); ++k) {
            std::string morceau = cartes[k][i];
            // Widened to the map's last row plus 4 blanks, so that a shorter title does not pull
            // the next map to the left. The last map needs no padding.
            if (k + 1 < cartes.size()) morceau = a_largeur(morceau, cartes[k].back().size() + 4);
            ligne += morceau;
        }
        while (!ligne.empty() && ligne.back() == ' ') ligne.pop_back();
        out += ligne + '\n';
    }
    out += '\n';
    if (groupes.empty()) out += "No group: the cover is empty.\n";
    for (const groupe_kmap& g : groupes) out += "  " + a_largeur(g.lettre, 3) + g.texte + '\n';
    return out;
}
