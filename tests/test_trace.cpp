// The trace of one minimisation against the reference engine, which records the classical
// passes cell by cell: the same nodes in the same order, the same cells merged, the same cells
// put aside, the same candidates and the same choices; and a trace changes no cover.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "outils.h"
#include "reference.h"
#include "simpl.h"
#include "trace.h"
#include "travaux.h"

namespace {

using essai::fonction;
using essai::implicants;
using essai::termes;

void ajouter(std::string& s, cube c) {
    s += '(';
    s += std::to_string(c.valeur);
    s += ',';
    s += std::to_string(c.masque);
    s += ')';
}

std::string texte(const std::vector<cube>& l) {
    std::string s;
    for (const cube c : l) ajouter(s, c);
    return s;
}

std::string texte(const noeud_trace& nd) {
    std::string s = std::to_string(nd.compte) + ":";
    for (std::size_t i = 0; i < nd.cellules.size(); ++i) {
        s += ' ';
        ajouter(s, nd.cellules[i]);
        for (const mint& t : nd.termes[i]) s += ' ' + std::to_string(t.numero);
        if (nd.fusionnee[i]) s += '*';
    }
    return s;
}

std::string texte(const choix_trace& c) {
    const char* sorte = c.sorte == sorte_choix::essentiel ? "essentiel" : c.sorte == sorte_choix::taille ? "taille" : "glouton";
    return std::string(sorte) + " " + std::to_string(c.ligne) + " -> " + std::to_string(c.candidat);
}

void comparer_traces(const trace_minimisation& moteur, const trace_minimisation& ref) {
    ASSERT_EQ(moteur.passes.size(), ref.passes.size());
    for (std::size_t k = 0; k < ref.passes.size(); ++k) {
        SCOPED_TRACE("pass " + std::to_string(k + 1));
        const passe_trace& a = moteur.passes[k];
        const passe_trace& b = ref.passes[k];
        ASSERT_EQ(a.noeuds.size(), b.noeuds.size());
        for (std::size_t i = 0; i < b.noeuds.size(); ++i) ASSERT_EQ(texte(a.noeuds[i]), texte(b.noeuds[i])) << "node " << i;
        ASSERT_EQ(texte(a.mis_de_cote), texte(b.mis_de_cote));
    }
    ASSERT_EQ(implicants(moteur.candidats), implicants(ref.candidats));
    ASSERT_EQ(moteur.choix.size(), ref.choix.size());
    for (std::size_t j = 0; j < ref.choix.size(); ++j) ASSERT_EQ(texte(moteur.choix[j]), texte(ref.choix[j])) << "choice " << j;
}

// Each term at most twice in the list minimised: the engine drops later copies, which change no
// cover.
liste_mint deux_fois_au_plus(const liste_mint& l) {
    std::vector<int> vus(std::size_t{1} << 16, 0);
    liste_mint r;
    for (const mint& t : l) {
        if (++vus[static_cast<std::uint16_t>(t.numero)] <= 2) r.push_back(t);
    }
    return r;
}

void comparer(const fonction& f, bool seul) {
    SCOPED_TRACE(testing::Message() << "n=" << f.n << " uns=" << testing::PrintToString(f.uns)
                                    << " phi=" << testing::PrintToString(f.phi) << (seul ? " (one thread)" : ""));
    liste_mint reunion = termes(f.uns);
    for (const int t : f.phi) reunion.push_back(new_mint(static_cast<entier>(t)));
    reunion = deux_fois_au_plus(reunion);
    const liste_mint incomp = termes(f.phi);
    trace_minimisation moteur, ref;
    liste_cell couverture;
    if (seul) {
        couverture = simplifie(f.n, reunion, incomp, &moteur);
    } else {
        equipe eq(8);
        couverture = simplifie(f.n, reunion, incomp, &moteur, eq);
    }
    const liste_cell attendue = reference::simplifie(f.n, reunion, incomp, &ref);
    ASSERT_EQ(implicants(couverture), implicants(attendue));
    ASSERT_EQ(implicants(couverture), implicants(simplifie(f.n, reunion, incomp)));
    comparer_traces(moteur, ref);
    // The cover is the chosen candidates, in the order chosen.
    ASSERT_EQ(moteur.choix.size(), couverture.size());
    for (std::size_t j = 0; j < couverture.size(); ++j) {
        const cell& c = moteur.candidats[moteur.choix[j].candidat];
        EXPECT_EQ(c.valeur, couverture[j].valeur);
        EXPECT_EQ(c.masque, couverture[j].masque);
    }
}

// Worked cases: merges and copies (0, 2, 5), no essential implicant (0, 1, 2, 5, 6, 7), a
// node that stops forming while others go on, the whole space, one term, don't-care terms.
TEST(Trace, CasConnus) {
    const std::vector<fonction> cas = {
        {3, {0, 2, 5}, {}},
        {3, {0, 1, 2, 5, 6, 7}, {}},
        {2, {0, 1, 3}, {}},
        {4, {1, 2, 3, 5, 15, 4, 6}, {4, 6}},
        {3, {0, 1, 2, 3, 4, 5, 6, 7}, {}},
        {3, {7, 6, 5, 4, 3, 2, 1, 0}, {}},
        {0, {0}, {}},
        {3, {5}, {}},
        {3, {5, 5}, {}},
        {4, {4, 8, 10, 11, 12, 15, 9, 14}, {9, 14}},
        {2, {1, 2}, {1, 2}},
    };
    for (const fonction& f : cas) {
        comparer(f, false);
        comparer(f, true);
    }
}

// Random functions up to 8 variables, with don't-care terms and repeats, on threads and alone.
TEST(Trace, Aleatoire) {
    std::mt19937 alea(2501);
    for (int essai_no = 0; essai_no < essai::nombre_essais(400, 8); ++essai_no) {
        const int n = 1 + static_cast<int>(alea() % 8);
        const fonction f = essai::tirer_au_hasard(alea, n);
        if (f.uns.empty()) continue;
        comparer(f, essai_no % 2 == 1);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
