// Combinational dialogue: the printed formulas read back equal the function on its care set;
// refused counts, rejected expressions and other result replies.
#include "comb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "affichag.h"
#include "incomp.h"
#include "lex.h"
#include "simpl.h"
#include "session_util.h"

namespace {

// The dialogue with its minimisations on the calling thread.
void comb_seul(console& con) { comb(con); }

// Terms at which a shown sum of products is 1 (read back through the expression reader,
// which skips the blanks of the layout).
std::set<int> valeur_sp(const std::vector<std::string>& l, const liste_varia& noms, int n) {
    std::set<int> s;
    const std::string t = sans_blancs_autour(l[0]);
    // A constant counts as one only when an empty second line follows it. A lone "0" or "1" goes
    // on to the one-line check and the expression reader below.
    if (l.size() == 2 && (t == "0" || t == "1")) {
        EXPECT_EQ(sans_blancs_autour(l[1]), "");
        if (t == "1")
            for (int k = 0; k < (1 << n); ++k) s.insert(k);
        return s;
    }
    EXPECT_EQ(l.size(), 1u);
    // The variable names of the dialogue are handed to the reader, so a formula shown with typed
    // names is read back with the same ones.
    const auto termes = interprete_chaine(t, noms, n);
    EXPECT_TRUE(termes) << t;
    // EXPECT_TRUE does not stop the test, so the result is tested again before it is dereferenced.
    // An unreadable formula yields the empty set, and verifie then also reports its missing terms.
    if (termes)
        for (const mint& m : *termes) s.insert(m.numero);
    return s;
}

// Weight position of a shown variable: n for the heaviest.
int position(const std::string& v, const liste_varia& noms, int n) {
    // Index 0 is the heaviest variable. With n = 3 and no names, "a" gives 3 and "c" gives 1, so
    // the variable's bit in a term number is the returned position minus one.
    for (int j = 0; j < n; ++j)
        if (noms.empty() ? v == std::string(1, static_cast<char>('a' + j)) : noms[static_cast<std::size_t>(j)].var == v)
            return n - j;
    ADD_FAILURE() << "unknown variable " << v;
    // The failure above does not stop the caller, so a position that exists for n >= 1 is returned
    // and the later shift by position minus one stays valid.
    return 1;
}

// Terms at which a shown product of sums "( a + /b ) * ( c )" is 1.
std::set<int> valeur_ps(const std::vector<std::string>& l, const liste_varia& noms, int n) {
    std::set<int> s;
    const std::string t = sans_blancs_autour(l[0]);
    if (t == "0" || t == "1") {
        // The constant 0 is followed by the empty sum "()" shown as ")" on the next line.
        if (l.size() > 1) {
            EXPECT_EQ(sans_blancs_autour(l[1]), t == "0" ? ")" : "");
        }
        if (t == "1")
            for (int k = 0; k < (1 << n); ++k) s.insert(k);
        // For "0" nothing was inserted, so the empty set stands for the constant 0.
        return s;
    }
    EXPECT_EQ(l.size(), 1u);
    std::vector<std::vector<std::pair<int, int>>> sommes;  // (weight position, 1 plain / 0 complemented)
    std::size_t p = 0;
    // Each round reads one parenthesised sum. With n = 3, "( a + /b ) * ( c )" becomes {(3,1),
    // (2,0)} and {(1,1)}.
    while ((p = t.find('(', p)) != std::string::npos) {
        const std::size_t f = t.find(')', p);
        const std::string interieur = t.substr(p + 1, f - p - 1);
        sommes.emplace_back();
        std::size_t q = 0;
        // The bound is inclusive so that an empty sum, or one ending in '+', still yields an empty
        // literal, which position() reports as unknown. After the last literal q is one past the
        // size and the loop ends.
        while (q <= interieur.size()) {
            std::size_t r = interieur.find('+', q);
            if (r == std::string::npos) r = interieur.size();
            std::string lit = sans_blancs_autour(interieur.substr(q, r - q));
            const int plain = lit[0] == '/' ? 0 : 1;
            if (!plain) lit.erase(0, 1);
            sommes.back().emplace_back(position(lit, noms, n), plain);
            q = r + 1;
        }
        p = f;
    }
    // A sum is true when one of its literals agrees with its bit, and the product when all its
    // sums are. For "( a + /b ) * ( c )", term 5 (101) is kept since a and c are 1; term 2 (010)
    // is dropped since a is 0 and b is 1.
    for (int k = 0; k < (1 << n); ++k) {
        bool vrai = true;
        for (const auto& somme : sommes) {
            bool un = false;
            for (const auto& [r, plain] : somme) un = un || (((k >> (r - 1)) & 1) == plain);
            vrai = vrai && un;
        }
        if (vrai) s.insert(k);
    }
    return s;
}

// Both printed forms must be 1 on every term of value 1 and 0 on every term outside the
// terms of value 1 and the don't-care terms.
void verifie(const std::vector<std::string>& f, const liste_varia& noms, int n, const std::set<int>& un,
             const std::set<int>& phi, bool produit_de_sommes, const std::string& trace) {
    const std::set<int> v = produit_de_sommes ? valeur_ps(f, noms, n) : valeur_sp(f, noms, n);
    for (int k = 0; k < (1 << n); ++k) {
        // A term of phi that is not in un reaches neither check, because the minimisation may give
        // it either value.
        if (un.count(k)) {
            EXPECT_TRUE(v.count(k)) << "term " << k << " of value 1 missing\n" << trace;
        } else if (!phi.count(k)) {
            EXPECT_FALSE(v.count(k)) << "term " << k << " of value 0 covered\n" << trace;
        }
    }
}

TEST(Comb, ListesDeTermesAleatoiresFormulesEgalesALaFonction) {
    // The fixed seed replays the same lists on each run, so a failing case can be reproduced.
    std::mt19937 gen(2024);
    for (int essai = 0; essai < 200; ++essai) {
        const int n = 1 + static_cast<int>(gen() % 6);
        std::set<int> un, phi;
        std::string entree = "1\n" + std::to_string(n) + "\n";
        std::string termes_phi;
        for (int k = 0; k < (1 << n); ++k) {
            // Out of eight draws, 0 to 2 give a term of value 1, 3 a don't-care term and 4 to 7 a
            // term of value 0. The two sets are therefore disjoint.
            const unsigned d = gen() % 8;
            if (d < 3) {
                un.insert(k);
                entree += std::to_string(k) + "\n";
                if (d == 0) entree += std::to_string(k) + "\n";  // typed twice
            } else if (d == 3) {
                phi.insert(k);
                termes_phi += std::to_string(k) + "\n";
            }
        }
        // An empty line closes each of the two lists. At the result menu, 1, 2 and 1 ask for a
        // sum, a product of sums and the sum again, and 3 leaves.
        entree += "\n" + termes_phi + "\n2\n1\n2\n1\n3\n";
        // Starts true so that the check after the call passes only if avec_console itself cleared
        // it, the dialogue having ended without running out of input.
        bool fini = true;
        const std::string sortie = avec_console(entree, comb_seul, &fini);
        EXPECT_FALSE(fini);
        const auto f = formules(sortie);
        ASSERT_EQ(f.size(), 3u) << sortie;
        verifie(f[0], {}, n, un, phi, false, sortie);
        verifie(f[1], {}, n, un, phi, true, sortie);
        // The second sum of products comes after a product of sums, so it would show a function
        // left altered by that computation.
        verifie(f[2], {}, n, un, phi, false, sortie);
        EXPECT_EQ(sortie.find("Les minterms retenus") != std::string::npos, !phi.empty());
    }
}

TEST(Comb, ExpressionsAleatoiresAvecNomsFormulesEgalesALaFonction) {
    std::mt19937 gen(77);
    for (int essai = 0; essai < 200; ++essai) {
        const int n = 1 + static_cast<int>(gen() % 6);
        liste_varia noms;
        std::string entree = "2\n" + std::to_string(n) + "\n1\n";
        for (int j = 0; j < n; ++j) {
            std::string nom(1, j % 2 ? 'V' : 'x');
            nom += std::to_string(j);
            noms.push_back(new_varia(nom));
            entree += noms.back().var + "\n";
        }
        std::string texte;
        std::set<int> un;
        const int nb_produits = 1 + static_cast<int>(gen() % 4);
        for (int p = 0; p < nb_produits; ++p) {
            std::vector<int> exige(static_cast<std::size_t>(n), -1);  // -1 free, 0, 1, 2 contradiction
            const int nb_lit = 1 + static_cast<int>(gen() % 4);
            if (p) texte += '+';
            for (int l = 0; l < nb_lit; ++l) {
                const int j = static_cast<int>(gen() % static_cast<unsigned>(n));
                const int plain = static_cast<int>(gen() % 2);
                if (l) texte += '*';
                texte += (plain ? "" : "/") + noms[static_cast<std::size_t>(j)].var;
                int& e = exige[static_cast<std::size_t>(j)];
                e = e == -1 || e == plain ? plain : 2;
            }
            for (int k = 0; k < (1 << n); ++k) {
                bool vrai = true;
                for (int j = 0; j < n; ++j) {
                    const int e = exige[static_cast<std::size_t>(j)];
                    // Variable j is read at bit n - 1 - j, the same order as in position();
                    // otherwise the expected set and the formulas would number the terms
                    // differently.
                    vrai = vrai && e != 2 && (e == -1 || e == ((k >> (n - 1 - j)) & 1));
                }
                if (vrai) un.insert(k);
            }
        }
        entree += texte + "\n1\n2\n3\n";
        bool fini = true;
        const std::string sortie = avec_console(entree, comb_seul, &fini);
        EXPECT_FALSE(fini) << texte;
        const auto f = formules(sortie);
        ASSERT_EQ(f.size(), 2u) << sortie;
        verifie(f[0], noms, n, un, {}, false, texte + "\n" + sortie);
        verifie(f[1], noms, n, un, {}, true, texte + "\n" + sortie);
    }
}

const std::string invite_expression = "\tExpression logique : ";

TEST(Comb, ExpressionRefuseeTermineLaSessionJusteApresLInvite) {
    // With three unnamed variables only a, b and c exist, so "d" is just out of range. The
    // explicit length keeps the zero byte and the "b" after it in the text.
    const std::vector<std::string> textes = {"a+", "d", "ab", "A", "+a", "a++b", "//a", "(a)", "a'", "0", "01",
                                             "a*", "a/b", "\xe9", std::string("a\0b", 3), "1+a"};
    for (const std::string& t : textes) {
        bool fini = false;
        const std::string sortie = avec_console("2\n3\n2\n" + t + "\n1\n3\n", comb_seul, &fini);
        EXPECT_TRUE(fini) << t;
        // Without this check, a shorter output would make the subtraction below wrap around and
        // substr throw.
        ASSERT_GE(sortie.size(), invite_expression.size());
        EXPECT_EQ(sortie.substr(sortie.size() - invite_expression.size()), invite_expression) << t;
    }
    bool fini = false;
    const std::string sortie = avec_console("2\n3\n2\n\n  \n", comb_seul, &fini);  // end of input instead
    EXPECT_TRUE(fini);
    EXPECT_EQ(sortie.substr(sortie.size() - invite_expression.size()), invite_expression);
}

TEST(Comb, NombreDeVariablesRedemandeJusquADeZeroAQuatorze) {
    const std::string invite = "\nNombre de variables ? ";
    // Each number is how many times the question must appear. In the fourth case eight replies are
    // refused, among them "+3" and " 3" although 3 is in range, and the ninth, 2, is accepted.
    const std::vector<std::pair<std::string, int>> cas = {
        {"14\n", 1}, {"0\n", 1}, {"15\n14\n", 2}, {"\n-1\n+3\n 3\n65535\n32768\n100\n16\n2\n", 9}, {"0003\n", 1},
    };
    for (const auto& [reponses, nb] : cas) {
        // The expression typed is 1, which uses no variable, so the same replies serve for each
        // accepted count, 0 included.
        const std::string sortie = avec_console("2\n" + reponses + "2\n1\n3\n", comb_seul);
        std::size_t compte = 0;
        for (std::size_t p = sortie.find(invite); p != std::string::npos; p = sortie.find(invite, p + 1)) ++compte;
        EXPECT_EQ(compte, static_cast<std::size_t>(nb)) << reponses;
        // Once accepted: one newline, then the naming question.
        EXPECT_NE(sortie.find(invite + "\n\nVoulez vous entrer"), std::string::npos) << reponses;
    }
}

TEST(Comb, AutresReponsesAuMenuDesResultatsNImprimentRienEtLeRemontrent) {
    const std::string menu = "\nDesirez vous avoir le resultat :\n";
    const std::string sortie = avec_console("2\n2\n2\na\n4\n\n0\n-1\n1 \nabc\n3\n", comb_seul);
    std::size_t compte = 0;
    for (std::size_t p = sortie.find(menu); p != std::string::npos; p = sortie.find(menu, p + 1)) ++compte;
    // Seven replies follow the expression "a", from "4" to the final "3", and each is read after
    // one showing of the menu. "1 " with its trailing blank is not taken for 1.
    EXPECT_EQ(compte, 7u);
    EXPECT_EQ(sortie.find("Resultats"), std::string::npos);
}

// The results kept by the menu print the same bytes as computing every result afresh, the
// way the menu is described: the product of sums complements the terms, minimises, and
// complements back, which leaves them in increasing order for every later result.
TEST(Comb, ResultatRedemandeImprimeCeQuUnNouveauCalculImprime) {
    const std::string menu = "\nDesirez vous avoir le resultat :\n"
                             "   Sous la forme d'une somme de produits (tapez '1') \n"
                             "   Sous la forme d'un produit de sommes (tapez '2') \n"
                             "   Sortie (tapez '3') \n"
                             "\n\tVotre choix ? ";
    std::mt19937 gen(4711);
    for (int essai = 0; essai < 60; ++essai) {
        const int n = 2 + static_cast<int>(gen() % 6);
        liste_mint comp, incomp;
        std::string saisie = "1\n" + std::to_string(n) + "\n";
        std::string saisie_phi;
        // Terms in a shuffled order, some typed twice: a sum of products computed before the
        // first product of sums sees them in that order.
        std::vector<int> ordre;
        for (int k = 0; k < (1 << n); ++k) ordre.push_back(k);
        std::shuffle(ordre.begin(), ordre.end(), gen);
        for (int k : ordre) {
            const auto d = static_cast<unsigned>(gen() % 6);
            // The loop runs twice for d = 0, once for 1 and 2, and not at all from 3 up. Each
            // round extends the list and the typed text together, which keeps both in the same
            // order.
            for (unsigned fois = 0; d < 3 && fois < (d == 0 ? 2u : 1u); ++fois) {
                comp.push_back(new_mint(static_cast<entier>(k)));
                saisie += std::to_string(k) + "\n";
            }
            if (d == 3) {
                incomp.push_back(new_mint(static_cast<entier>(k)));
                saisie_phi += std::to_string(k) + "\n";
            }
        }
        saisie += "\n" + saisie_phi + "\n2\n";
        // Done once, before any result. The lists are then carried from one reply to the next, as
        // they are within a single dialogue.
        if (!comp.empty() && !incomp.empty()) prepare(n, comp, incomp);

        std::string reponses;
        // Leaving at once gives the text up to and including the first menu. Each reply below then
        // appends its result, if it has one, and the menu shown again.
        std::string attendu = avec_console(saisie + "3\n", comb_seul);
        for (int r = 0; r < 8; ++r) {
            // The 5 is a reply that the menu refuses: it adds only another menu and must leave the
            // kept results intact.
            const int choix = std::vector<int>{1, 2, 1, 2, 5}[gen() % 5];
            reponses += std::to_string(choix) + "\n";
            if (choix == 1 || choix == 2) {
                if (choix == 2) comp = complement(std::move(comp), n);
                liste_cell c;
                // An empty list is not minimised; affiche then receives an empty cover along with
                // the lists.
                if (!comp.empty()) c = simplifie(n, comp, incomp);
                // The terms are restored before affiche, which is given comp, and before the next
                // reply, which starts from them.
                if (choix == 2) comp = complement(std::move(comp), n);
                std::ostringstream f;
                affiche(f, 1, n, choix, c, comp, incomp, {});
                attendu += "\nResultats :\n\nF = " + f.str() + "\n\n";
            }
            attendu += menu;
        }
        // All the replies are replayed in one session, so a repeated choice may be answered from a
        // kept result while the expected text was computed anew each time.
        EXPECT_EQ(avec_console(saisie + reponses + "3\n", comb_seul), attendu) << saisie << reponses;
    }
}

}  // namespace
