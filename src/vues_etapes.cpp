/*
 * Writes out as text the recorded trace of one minimisation: the terms taken in, the merges pass
 * by pass, the candidates, the chart and the choices that led to the cover. Nothing is minimised
 * here; each section reads the trace, the value of each term and the formula. etapes_texte checks
 * the number of variables and then joins the sections in order. tableau_de stands outside the
 * unnamed namespaces because the SVG drawing builds its chart from it too, so both show the same
 * columns and ranks.
 */
#include "vues_etapes.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "vues_entree.h"

namespace {

std::string liste(const std::vector<int>& l) {
    std::string s;
    for (std::size_t i = 0; i < l.size(); ++i) s += (i == 0 ? "" : ", ") + std::to_string(l[i]);
    return s;
}

std::vector<int> nombres(const liste_mint& l) {
    std::vector<int> r;
    for (const mint& t : l) r.push_back(t.numero);
    return r;
}

std::string uns(unsigned compte) { return std::to_string(compte) + (compte == 1 ? " one" : " ones"); }

// A cell of the tabulation: its bits and its terms.
// A cell put aside in pass p, with its terms as its node lists them: every cell put aside is
// one of the pass's nodes'.
std::string cellule(int n, const passe_trace& p, cube c) {
    // Looks through the pass's nodes for an equal cell and takes the term list at the same index,
    // as cellules and termes run in parallel. When equal cells occur twice, the first one's terms
    // are shown.
    for (const noeud_trace& nd : p.noeuds) {
        for (std::size_t i = 0; i < nd.cellules.size(); ++i) {
            if (nd.cellules[i] == c) return texte_bits(n, c) + " (" + liste(nombres(nd.termes[i])) + ")";
        }
    }
    // With NDEBUG the assert is gone, and a cell not found is written as its bits alone.
    assert(false && "a cell put aside is a cell of its pass's nodes");
    return texte_bits(n, c);
}

std::string tabulation(const minimisation_vue& m) {
    const int n = m.f.n;
    std::string out;
    // At least one column, so that a function of no variables still has a place for its bits.
    const std::size_t largeur_bits = static_cast<std::size_t>(std::max(n, 1));
    for (std::size_t k = 0; k < m.trace.passes.size(); ++k) {
        const passe_trace& p = m.trace.passes[k];
        out += "Pass " + std::to_string(k + 1) + "\n";
        // Measured over all nodes of the pass before any line is written, so that "merged" falls
        // in the same column from one node to the next. It starts again at 0 for each pass.
        std::size_t largeur = 0;
        for (const noeud_trace& nd : p.noeuds) {
            for (const liste_mint& t : nd.termes) largeur = std::max(largeur, liste(nombres(t)).size());
        }
        for (const noeud_trace& nd : p.noeuds) {
            for (std::size_t i = 0; i < nd.cellules.size(); ++i) {
                const cube c = nd.cellules[i];
                // Only a node's first cell carries the count of ones; the cells after it get
                // blanks of the same width, so the node reads as one block.
                std::string l = "  " + a_largeur(i == 0 ? uns(nd.compte) + ":" : "", 9) +
                                a_largeur(texte_bits(n, c), largeur_bits) + "  " +
                                a_largeur(liste(nombres(nd.termes[i])), largeur);
                // The padding of the term list matters only when this word follows it; otherwise
                // the loop below strips it from the end of the line.
                if (nd.fusionnee[i]) l += "  merged";
                while (l.back() == ' ') l.pop_back();
                out += l + '\n';
            }
        }
        out += "  put aside:";
        if (p.mis_de_cote.empty()) out += " none";
        for (std::size_t i = 0; i < p.mis_de_cote.size(); ++i)
            out += (i == 0 ? " " : ", ") + cellule(n, p, p.mis_de_cote[i]);
        out += "\n\n";
    }
    return out;
}

bool est_libre(const minimisation_vue& m, unsigned t) { return m.valeurs[t] == '-'; }

// Writes the line of choice j and marks its terms in couvert, which is indexed by term number and
// carried from one call to the next. The calls must therefore go through the choices from 0
// upwards, or the counts of terms still to cover would be wrong.
std::string choix_texte(const minimisation_vue& m, std::size_t j, std::vector<bool>& couvert) {
    const choix_trace& x = m.trace.choix[j];
    const cell& c = m.trace.candidats[x.candidat];
    const cube k = cube_de(c);
    int restants = 0;
    for (const mint& t : c.no) {
        // Passing through 16 unsigned bits keeps the index in 0 .. 65535: a number of -32768
        // becomes 32768 instead of a huge unsigned value.
        const auto u = static_cast<unsigned>(static_cast<std::uint16_t>(t.numero));
        // Counts what this choice newly covers. For a candidate of terms 1, 3, 5, 7 with 3 already
        // covered and 7 a don't-care, restants is 2.
        if (!couvert[u] && !est_libre(m, u)) ++restants;
    }
    std::string s = "  " + std::to_string(j + 1) + ". row " + std::to_string(x.candidat + 1) + "  " +
                    texte_bits(m.f.n, k) + "  " + texte_produit(m, k) + ": ";
    switch (x.sorte) {
        case sorte_choix::essentiel:
            s += "essential, the only candidate of term " + std::to_string(x.ligne);
            break;
        case sorte_choix::taille:
            s += "no essential implicant; the first with the most terms to cover (" +
                 std::to_string(restants) + ")";
            break;
        // The total beside restants is the whole size of the candidate's list, with its don't-care
        // terms and those already covered.
        case sorte_choix::glouton:
            s += "for term " + std::to_string(x.ligne) +
                 ", the first still to cover: " + std::to_string(restants) + " of its " +
                 std::to_string(c.no.size()) + " terms still to cover";
            break;
    }
    // Marked only after the count above, which would otherwise be 0 each time. Don't-care terms
    // are marked too, without effect, as est_libre already leaves them out.
    for (const mint& t : c.no) couvert[static_cast<std::uint16_t>(t.numero)] = true;
    return s + '\n';
}

std::string tableau(const minimisation_vue& m) {
    const int n = m.f.n;
    const tableau_etapes tab = tableau_de(m);
    std::string out =
        "Prime implicant chart: terms to cover by candidates; * essential, -> k the cover's k-th product\n\n";
    std::size_t largeur_produit = 0;
    for (const cell& c : m.trace.candidats)
        largeur_produit = std::max(largeur_produit, texte_produit(m, cube_de(c)).size());
    const std::size_t largeur_no = std::to_string(m.trace.candidats.size()).size();
    // One more than the longest term number, so that neighbouring columns keep a blank between
    // them.
    std::size_t largeur_col = 2;
    for (const unsigned t : tab.colonnes) largeur_col = std::max(largeur_col, std::to_string(t).size() + 1);
    // Must match the parts of a row built below: mark and blank, number, two blanks, bits, two
    // blanks, product. With 4 variables, 7 candidates and a longest product of 6 characters it is
    // 2 + 1 + 2 + 4 + 2 + 6 = 17.
    const std::size_t gauche =
        2 + largeur_no + 2 + static_cast<std::size_t>(std::max(n, 1)) + 2 + largeur_produit;
    std::string tete(gauche, ' ');
    for (const unsigned t : tab.colonnes) tete += a_droite(std::to_string(t), largeur_col);
    out += tete + '\n';
    for (std::size_t i = 0; i < m.trace.candidats.size(); ++i) {
        const cell& c = m.trace.candidats[i];
        const cube k = cube_de(c);
        std::string l = std::string(tab.essentiel[i] ? "*" : " ") + " " +
                        a_droite(std::to_string(i + 1), largeur_no) + "  " +
                        a_largeur(texte_bits(n, k), static_cast<std::size_t>(std::max(n, 1))) + "  " +
                        a_largeur(texte_produit(m, k), largeur_produit);
        // The cross comes from the cube itself and not from the candidate's term list.
        for (const unsigned t : tab.colonnes) l += a_droite(dans(k, t) ? "X" : ".", largeur_col);
        if (tab.rang_choix[i] > 0) l += "  -> " + std::to_string(tab.rang_choix[i]);
        out += l + '\n';
    }
    out += "\nChoices, in order:\n";
    // One flag per term of the function, shared by the calls of the loop below.
    std::vector<bool> couvert(std::size_t{1} << n, false);
    for (std::size_t j = 0; j < m.trace.choix.size(); ++j) out += choix_texte(m, j, couvert);
    if (m.trace.choix.empty()) out += "  none: no term needs a cover\n";
    return out;
}

}  // namespace

// Columns follow the candidates and not the term numbers: candidates of terms 4, 5 and then 1, 5
// give the columns 4, 5, 1. A don't-care term gets no column, as it needs no cover.
tableau_etapes tableau_de(const minimisation_vue& m) {
    tableau_etapes tab;
    std::vector<bool> vu(std::size_t{1} << m.f.n, false);
    for (const cell& c : m.trace.candidats) {
        for (const mint& t : c.no) {
            const auto u = static_cast<unsigned>(static_cast<std::uint16_t>(t.numero));
            if (vu[u] || est_libre(m, u)) continue;
            vu[u] = true;
            tab.colonnes.push_back(u);
        }
    }
    tab.essentiel.assign(m.trace.candidats.size(), false);
    // 0 stands for a candidate not taken, which is why the ranks below start at 1.
    tab.rang_choix.assign(m.trace.candidats.size(), 0);
    for (std::size_t j = 0; j < m.trace.choix.size(); ++j) {
        const choix_trace& x = m.trace.choix[j];
        if (x.sorte == sorte_choix::essentiel) tab.essentiel[x.candidat] = true;
        tab.rang_choix[x.candidat] = static_cast<int>(j + 1);
    }
    return tab;
}

namespace {

// The terms minimised, and what the don't-care step made of the don't-care terms.
std::string en_tete(const minimisation_vue& m) {
    std::vector<int> phi;
    for (unsigned t = 0; t < m.valeurs.size(); ++t) {
        if (m.valeurs[t] == '-') phi.push_back(static_cast<int>(t));
    }
    std::vector<int> pris;  // don't-care terms in the list minimised
    for (const int t : m.minimises) {
        if (m.valeurs[static_cast<std::size_t>(t)] == '-') pris.push_back(t);
    }
    std::string out = "Terms minimised: " + liste(m.minimises) + "\n";
    // Without don't-care terms the lines below would have nothing to tell.
    if (phi.empty()) return out;
    // With `ps` the don't-care terms minimised with the zeros are those the first cover left
    // free; without, those it took as 1.
    std::vector<int> un;
    for (const int t : phi) {
        // The comparison with m.ps turns the test round. With don't-care terms 3 and 7, of which 7
        // is minimised, un is 7 without `ps` and 3 with it.
        if ((std::find(pris.begin(), pris.end(), t) != pris.end()) != m.ps) un.push_back(t);
    }
    const auto ou_aucun = [](const std::vector<int>& l) {
        return l.empty() ? std::string("none") : liste(l);
    };
    out += "Don't-care terms (no cover needed): " + liste(phi) + "\n";
    out += "The don't-care step: a first cover of the ones with them takes " + ou_aucun(un) +
           " as 1 from then on; " +
           (m.ps ? "those left (" + ou_aucun(pris) + ") are minimised with the zeros.\n"
                 : "the others take no part in the merges.\n");
    return out;
}

// The candidates in order, each copy with the place of the first.
std::string candidats(const minimisation_vue& m) {
    std::string out = "Candidates, in order: the first group of the last pass, then those put aside\n";
    const std::size_t largeur = std::to_string(m.trace.candidats.size()).size();
    // Keyed by value and mask, so two candidates count as copies when both are equal, whatever
    // their term lists.
    std::map<std::pair<int, int>, std::size_t> premiers;
    for (std::size_t i = 0; i < m.trace.candidats.size(); ++i) {
        const cell& c = m.trace.candidats[i];
        const cube k = cube_de(c);
        out += "  " + a_droite(std::to_string(i + 1), largeur) + "  " + texte_bits(m.f.n, k) + "  " +
               texte_produit(m, k);
        // emplace leaves an existing entry alone, so the map keeps the first place: equal
        // candidates in places 1, 3 and 5 make both 3 and 5 a copy of 1.
        const auto [p, nouveau] = premiers.emplace(std::pair<int, int>{c.valeur, c.masque}, i);
        if (!nouveau) out += "  (a copy of " + std::to_string(p->second + 1) + ")";
        out += '\n';
    }
    return out;
}

}  // namespace

std::string etapes_texte(const minimisation_vue& m) {
    // Checked before anything is built, as the chart allocates 2^n flags and gives each term to
    // cover a column.
    if (m.f.n > etapes_variables_max)
        throw erreur_vue("--steps: the steps are shown for at most 8 variables (this function has " +
                         std::to_string(m.f.n) + ")");
    std::string out = "Steps of " + m.f.nom + " = " + m.formule + "\n\n";
    if (m.ps) out += "Product of sums: the terms of value 0 are minimised, each implicant of them a sum.\n";
    // With nothing minimised the sections are skipped, and the formula alone is the answer.
    if (m.minimises.empty()) return out + "No term to minimise: " + m.f.nom + " = " + m.formule + ".\n";
    out += en_tete(m) + "\n" + tabulation(m) + candidats(m) + "\n" + tableau(m);
    return out + "\nCover: " + m.f.nom + " = " + m.formule + "\n";
}
