/*
 * Minimises one function and gathers in one minimisation_vue what the views draw from: the cover,
 * its formula, the value of each term and the trace of the run. The other functions turn cubes,
 * ranks and ranges of variables into text, or build the one-output header that the formula writer
 * needs; they read only their arguments and keep no state.
 */
#include "vues.h"

#include <algorithm>
#include <utility>

std::vector<std::string> noms_conventionnels(int n) {
    std::vector<std::string> noms;
    for (int j = 0; j < n; ++j) noms.emplace_back(1, static_cast<char>('a' + j));
    return noms;
}

fichier_pla en_tete_pla(const fonction_vue& f) {
    fichier_pla p;
    p.n = f.n;
    p.m = 1;
    p.entrees = f.noms;
    return p;
}

minimisation_vue minimiser_vue(fonction_vue f, bool ps) {
    minimisation_vue m;
    m.ps = ps;
    m.couverture = couverture(f.n, f.termes, ps, equipe_seule(), &m.trace);
    m.formule = formule(en_tete_pla(f), m.couverture, ps);
    m.valeurs.assign(std::size_t{1} << f.n, '0');
    for (const mint& t : f.termes.comp) m.valeurs[static_cast<std::uint16_t>(t.numero)] = '1';
    // Written after the ones, so a term in both lists ends as '-'.
    for (const mint& t : f.termes.incomp) m.valeurs[static_cast<std::uint16_t>(t.numero)] = '-';
    // The terms minimised are those of the first pass, each once.
    if (!m.trace.passes.empty()) {
        for (const noeud_trace& nd : m.trace.passes.front().noeuds) {
            for (const cube c : nd.cellules) m.minimises.push_back(c.valeur);
        }
        std::sort(m.minimises.begin(), m.minimises.end());
        // unique drops only equal neighbours, which is why the sort comes first.
        m.minimises.erase(std::unique(m.minimises.begin(), m.minimises.end()), m.minimises.end());
    }
    // f is moved last because the steps above still read it.
    m.f = std::move(f);
    return m;
}

std::string texte_produit(const minimisation_vue& m, cube c) {
    const liste_cell un{cell{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}}};
    return formule(en_tete_pla(m.f), un, m.ps);
}

std::string texte_bits(int n, cube c) {
    std::string s;
    for (int j = n - 1; j >= 0; --j)
        s += ((c.masque >> j) & 1u) != 0 ? '-' : ((c.valeur >> j) & 1u) != 0 ? '1' : '0';
    return s;
}

std::string lettre(std::size_t k) {
    // k = 51 gives "z"; k = 52 gives tour 1 and r 0, hence "A2": the suffix starts at 2.
    const std::size_t tour = k / 52, r = k % 52;
    std::string s(1, r < 26 ? static_cast<char>('A' + r) : static_cast<char>('a' + (r - 26)));
    if (tour > 0) s += std::to_string(tour + 1);
    return s;
}

std::string noms_ensemble(const fonction_vue& f, int debut, int nb) {
    bool courts = true;
    for (int j = debut; j < debut + nb; ++j)
        courts = courts && f.noms[static_cast<std::size_t>(j)].size() == 1;
    std::string s;
    for (int j = debut; j < debut + nb; ++j) {
        // One longer name puts commas between all: a and b give "ab", a and x1 give "a,x1".
        if (j > debut && !courts) s += ',';
        s += f.noms[static_cast<std::size_t>(j)];
    }
    return s;
}

std::string a_largeur(std::string s, std::size_t largeur) {
    if (s.size() < largeur) s.append(largeur - s.size(), ' ');
    return s;
}

std::string a_droite(const std::string& s, std::size_t largeur) {
    return s.size() < largeur ? std::string(largeur - s.size(), ' ') + s : s;
}
