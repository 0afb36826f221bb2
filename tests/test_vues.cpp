// The views of quintex-pla: the function read from the command line in the dialogue's
// notations, and the map and chart read back from their text, on random functions, against
// the printed formula.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "outils.h"
#include "vues_entree.h"
#include "vues_etapes.h"
#include "vues_kmap.h"
#include "vues_svg.h"

namespace {

// The qualifier is needed: an unqualified call would find this function itself and recurse.
std::vector<int> nombres(const liste_mint& l) { return essai::nombres(l); }

// Turns a refusal into text that can be compared. Only erreur_vue is caught, so any other
// exception still fails the test, and a call that succeeds gives "(accepted)", which no refusal is
// expected to say.
std::string message_de(const std::function<void()>& f) {
    try {
        f();
    } catch (const erreur_vue& e) {
        return e.what();
    }
    return "(accepted)";
}

// Without a count, the variables come from the largest term, don't cares included: 7 needs three
// bits. Term 0 needs none but still gives one variable, and with no terms at all the number of
// names decides.
TEST(Vues, TermesLus) {
    const fonction_vue f = depuis_termes("5, 1,3,1", "7", std::nullopt, {});
    EXPECT_EQ(f.n, 3);
    EXPECT_EQ(nombres(f.termes.comp), (std::vector<int>{5, 1, 3, 1})) << "the order given, repeats kept";
    EXPECT_EQ(nombres(f.termes.incomp), (std::vector<int>{7}));
    EXPECT_EQ(f.noms, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(depuis_termes("1", "", 5, {}).n, 5);
    EXPECT_EQ(depuis_termes("0", "", std::nullopt, {}).n, 1);
    EXPECT_EQ(depuis_termes("", "", std::nullopt, lire_noms("x,y")).noms, (std::vector<std::string>{"x", "y"}));
}

TEST(Vues, ExpressionsLues) {
    // The dialogue's expansion order: a*/b gives 4, 5, then c gives 1, 3, 5, 7.
    const fonction_vue f = depuis_expression("a*/b+c", std::nullopt, {});
    EXPECT_EQ(f.n, 3);
    EXPECT_EQ(nombres(f.termes.comp), (std::vector<int>{4, 5, 1, 3, 5, 7}));
    // A name's place in the list gives its weight, not its spelling, so p, q, r give the same
    // terms as a, b, c.
    EXPECT_EQ(nombres(depuis_expression("p*/q+r", std::nullopt, lire_noms("p,q,r")).termes.comp), nombres(f.termes.comp));
    // The count given holds even though the expression mentions only b.
    EXPECT_EQ(depuis_expression("b", 4, {}).n, 4);
    EXPECT_EQ(nombres(depuis_expression("1", 2, {}).termes.comp), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(depuis_expression("a*/a", std::nullopt, {}).termes.comp.empty()) << "a product of x and /x covers nothing";
    // a*b gives 6 and 7, then /c gives 0, 2, 4 and 6; the 6 reached twice is kept twice.
    EXPECT_EQ(nombres(depuis_expression("a * b + / c", std::nullopt, {}).termes.comp), (std::vector<int>{6, 7, 0, 2, 4, 6}))
        << "blanks between tokens, as the scanner allows";
}

TEST(Vues, Refus) {
    // Messages are compared whole. Columns count from 1, so the second '+' of 'a++b' is at column
    // 3. Names are case-sensitive, and 'x1x2' is read as a single name rather than as two side by
    // side. The one accepted entry shows that two names are enough for term 1 when no count is
    // given.
    const std::vector<std::pair<std::function<void()>, std::string>> cas = {
        {[] { depuis_termes("1,16", "", 4, {}); }, "--terms: term 16 does not fit 4 variables (0 to 15)"},
        {[] { depuis_termes("1,x", "", std::nullopt, {}); }, "--terms: 'x' is not a term number"},
        {[] { depuis_termes("1,,2", "", std::nullopt, {}); }, "--terms: '' is not a term number"},
        {[] { depuis_termes("-1", "", std::nullopt, {}); }, "--terms: '-1' is not a term number"},
        {[] { depuis_termes("1", "9", 3, {}); }, "--dc: term 9 does not fit 3 variables (0 to 7)"},
        {[] { depuis_termes("1", "", 15, {}); }, "--vars 15: from 0 to 14 variables"},
        {[] { depuis_termes("1", "", std::nullopt, lire_noms("x,y")); }, "(accepted)"},
        {[] { depuis_termes("1", "", 3, lire_noms("x,y")); }, "--names gives 2 names for 3 variables"},
        {[] { lire_noms("x,y,x"); }, "--names: x is given twice"},
        {[] { lire_noms("x_1,y"); }, "--names: 'x_1' is not a name (letters and digits, as an expression writes it)"},
        {[] { depuis_expression("a*/b+d", 3, {}); }, "--expr: 'd' is not one of the 3 variables a to c in 'a*/b+d'"},
        {[] { depuis_expression("ab", std::nullopt, {}); }, "--expr: 'ab' is not a variable (a product is written a*b) in 'ab'"},
        {[] { depuis_expression("a+", std::nullopt, {}); }, "--expr: a variable is missing at the end of 'a+'"},
        {[] { depuis_expression("a*", std::nullopt, {}); }, "--expr: a variable is missing at the end of 'a*'"},
        {[] { depuis_expression("", 2, {}); }, "--expr: a variable is missing at the end of ''"},
        {[] { depuis_expression("a++b", std::nullopt, {}); },
         "--expr: unexpected '+' at column 3 in 'a++b' (literals a and /a, joined by * into products, products joined by +)"},
        {[] { depuis_expression("//a", std::nullopt, {}); },
         "--expr: unexpected '/' at column 2 in '//a' (literals a and /a, joined by * into products, products joined by +)"},
        {[] { depuis_expression("(a)", std::nullopt, {}); },
         "--expr: unexpected '(' at column 1 in '(a)' (literals a and /a, joined by * into products, products joined by +)"},
        {[] { depuis_expression("X1*x", std::nullopt, lire_noms("x1,x2,y")); }, "--expr: 'X1' is not one of the names x1, x2, y in 'X1*x'"},
        {[] { depuis_expression("x1x2", std::nullopt, lire_noms("x1,x2,y")); }, "--expr: 'x1x2' is not one of the names x1, x2, y in 'x1x2'"},
    };
    for (const auto& [f, attendu] : cas) EXPECT_EQ(message_de(f), attendu);
}

// A random function of n variables as the views take it.
fonction_vue tirer(std::mt19937& alea, int n) {
    const essai::fonction e = essai::tirer_au_hasard(alea, n);
    fonction_vue f;
    f.n = n;
    // Names of several letters now and then, as the labels and products write them.
    const std::vector<std::string> noms = {"x1", "y", "zz", "t", "u", "v"};
    // The list holds six names, so n must not exceed 6.
    f.noms = alea() % 3 == 0 ? std::vector<std::string>(noms.begin(), noms.begin() + n) : noms_conventionnels(n);
    f.termes.comp = essai::termes(e.uns);
    f.termes.incomp = essai::termes(e.phi);
    return f;
}

// The terms where a product of the formula ("/a*b", or with ps a sum "( a + /b )", read as the
// implicant of the zeros it is) holds, over the names.
std::set<unsigned> termes_du_texte(const std::string& texte, const std::vector<std::string>& noms, bool ps) {
    const int n = static_cast<int>(noms.size());
    std::set<unsigned> r;
    // The constant product has no literal to read and holds on every term; with ps its text is
    // "0".
    if (texte == (ps ? "0" : "1")) {
        for (unsigned t = 0; t < (1u << n); ++t) r.insert(t);
        return r;
    }
    std::string mot;
    // Variables absent from the text get no entry, and so leave the terms free on that bit.
    std::map<int, int> valeurs;  // variable place -> value required
    std::string t = texte;
    // With '*' turned into a blank, products and sums both split into words; the brackets and '+'
    // of a sum are then skipped.
    std::replace(t.begin(), t.end(), '*', ' ');
    std::istringstream mots(t);
    while (mots >> mot) {
        if (mot == "(" || mot == ")" || mot == "+") continue;
        const bool barre = mot[0] == '/';
        if (barre) mot = mot.substr(1);
        const auto j = std::find(noms.begin(), noms.end(), mot) - noms.begin();
        EXPECT_LT(j, n) << mot << " in " << texte;
        // A product holds where its literals are 1, a sum is zero where its literals are all 0, so
        // ps reverses the value: "/a*b" requires a=0 and b=1, while "( a + /b )" also requires a=0
        // and b=1.
        valeurs[static_cast<int>(j)] = (barre != ps) ? 0 : 1;
    }
    for (unsigned x = 0; x < (1u << n); ++x) {
        bool oui = true;
        // The first name is the heaviest bit. Over a, b, c, "/a*b" therefore holds on 010 and 011,
        // terms 2 and 3.
        for (const auto& [j, v] : valeurs) oui = oui && static_cast<int>((x >> (n - 1 - j)) & 1u) == v;
        if (oui) r.insert(x);
    }
    return r;
}

// Splits on any run of blanks, so the checks below do not depend on how the columns are aligned.
std::vector<std::string> mots(const std::string& ligne) {
    std::istringstream in(ligne);
    std::vector<std::string> r;
    for (std::string m; in >> m;) r.push_back(m);
    return r;
}

// Reads the first character as the heaviest bit: "101" goes through 1, 2 and 5. An empty text
// gives 0.
unsigned binaire(const std::string& bits) {
    unsigned x = 0;
    for (const char c : bits) x = 2 * x + (c == '1' ? 1u : 0u);
    return x;
}

// The don't cares are searched first, so a term in both lists is expected to show '-'.
char valeur_attendue(const fonction_vue& f, unsigned t) {
    for (const mint& u : f.termes.incomp)
        if (static_cast<unsigned>(u.numero) == t) return '-';
    for (const mint& u : f.termes.comp)
        if (static_cast<unsigned>(u.numero) == t) return '1';
    return '0';
}

// An empty list gives the constant: a sum of no products is 0, and with ps a product of no sums is
// 1.
std::string joindre(const std::vector<std::string>& l, bool ps) {
    std::string s;
    for (std::size_t i = 0; i < l.size(); ++i) s += (i == 0 ? "" : ps ? " * " : " + ") + l[i];
    return s.empty() ? (ps ? "1" : "0") : s;
}

// The map read back: every cell's value and groups, by the terms its labels spell (the map's,
// the row's, the column's bits, heaviest first); each group holds exactly its product's terms,
// and the legend's products in order are the printed formula.
void verifier_carte(const minimisation_vue& m) {
    std::istringstream in(kmap_texte(m));
    std::vector<std::string> lignes;
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    ASSERT_EQ(lignes[0], "Karnaugh map of F = " + m.formule);
    std::size_t i = 2;
    std::vector<std::string> titres;  // the maps' labels
    // Several maps are announced by a line of "name = bits" groups, so every third word from the
    // third is a label. A single map has no such line and gets an empty label, which adds nothing
    // to the term's bits.
    if (lignes[i].find(" = ") != std::string::npos) {
        const std::vector<std::string> t = mots(lignes[i++]);
        for (std::size_t k = 2; k < t.size(); k += 3) titres.push_back(t[k]);
    } else {
        titres.push_back("");
    }
    const std::vector<std::string> tete = mots(lignes[i++]);
    // The header repeats its words for each map: a corner word, then the column labels.
    const std::size_t par_carte = tete.size() / titres.size();
    // Neighbouring labels, the last and the first too, differ in one variable (Gray order).
    const auto gray = [](const std::vector<std::string>& l) {
        // The modulo closes the ring from the last label to the first. x & (x - 1) clears the
        // lowest set bit, so zero from a nonzero x means exactly one bit differs: 10 and 00 pass,
        // 01 and 10 do not. A single label has no neighbour and is not checked.
        for (std::size_t k = 0; l.size() > 1 && k < l.size(); ++k) {
            const unsigned x = binaire(l[k]) ^ binaire(l[(k + 1) % l.size()]);
            EXPECT_TRUE(x != 0 && (x & (x - 1)) == 0) << l[k] << " then " << l[(k + 1) % l.size()];
        }
    };
    gray(titres);
    // Starts at 1 to leave out the corner word; the labels of the first map are the ones checked.
    gray(std::vector<std::string>(tete.begin() + 1, tete.begin() + static_cast<std::ptrdiff_t>(par_carte)));
    std::vector<std::string> etiquettes;
    // For each group name, the terms of the cells that show it; the legend is checked against this
    // afterwards.
    std::map<std::string, std::set<unsigned>> cellules;
    std::set<unsigned> vues;
    for (; i < lignes.size() && !lignes[i].empty(); ++i) {
        const std::vector<std::string> l = mots(lignes[i]);
        const std::size_t par_ligne = l.size() / titres.size();
        const bool etiquette = par_ligne == par_carte;  // no row label with one row
        if (etiquette) etiquettes.push_back(l[0]);
        for (std::size_t k = 0; k < titres.size(); ++k) {
            const std::size_t d = k * par_ligne;
            for (std::size_t c = etiquette ? 1 : 0; c < par_ligne; ++c) {
                // A row without a label is one word shorter than the header, which still has its
                // corner, hence the shift by one.
                const std::string col = par_carte == 1 ? "" : tete[k * par_carte + (etiquette ? c : c + 1)];
                // Map, row and column bits are joined in that order: map 1, row 01, column 11
                // spell 10111, term 23.
                const unsigned t = binaire(titres[k] + (etiquette ? l[d] : "") + col);
                const std::string& cel = l[d + c];
                EXPECT_EQ(cel[0], valeur_attendue(m.f, t)) << "term " << t;
                EXPECT_TRUE(vues.insert(t).second) << "term " << t << " shown twice";
                // After the value come the group names, each one character with any digits that
                // follow: "1AB2" belongs to groups A and B2.
                for (std::size_t x = 1; x < cel.size(); ++x) {
                    std::string g(1, cel[x]);
                    while (x + 1 < cel.size() && std::isdigit(static_cast<unsigned char>(cel[x + 1]))) g += cel[++x];
                    cellules[g].insert(t);
                }
            }
        }
    }
    // No term was seen twice, so this count means every term is shown exactly once.
    EXPECT_EQ(vues.size(), std::size_t{1} << m.f.n);
    gray(etiquettes);
    std::vector<std::string> produits;
    for (++i; i < lignes.size(); ++i) {
        const std::string& l = lignes[i];
        if (l.rfind("No group", 0) == 0) continue;
        const std::size_t d = l.find_first_not_of(' '), f = l.find(' ', d);
        // The legend text is everything after the group name, taken as a substring because a sum
        // contains blanks.
        const std::string g = l.substr(d, f - d), texte = l.substr(l.find_first_not_of(' ', f));
        // A group that no cell shows gets an empty set from the map's operator[] and so fails
        // here.
        EXPECT_EQ(cellules[g], termes_du_texte(texte, m.f.noms, m.ps)) << "group " << g << " " << texte;
        // Removing each group once matched leaves only those that the legend does not explain.
        cellules.erase(g);
        produits.push_back(texte);
    }
    EXPECT_TRUE(cellules.empty()) << "a letter in the cells has no legend";
    EXPECT_EQ(joindre(produits, m.ps), m.formule);
}

// The chart read back: its X marks are the candidates' terms, the rows marked -> k are the
// choices listed k-th, whose products in order are the printed formula.
void verifier_tableau(const minimisation_vue& m) {
    std::istringstream in(etapes_texte(m));
    std::vector<std::string> lignes;
    for (std::string l; std::getline(in, l);) lignes.push_back(l);
    const auto debut = std::find_if(lignes.begin(), lignes.end(), [](const std::string& l) { return l.rfind("Prime implicant chart", 0) == 0; });
    // Without candidates there is nothing to chart: the heading must be absent and the cover
    // empty.
    if (m.trace.candidats.empty()) {
        EXPECT_EQ(debut, lignes.end());
        EXPECT_TRUE(m.couverture.empty());
        return;
    }
    ASSERT_NE(debut, lignes.end());
    auto l = debut + 2;
    std::vector<unsigned> colonnes;
    for (const std::string& t : mots(*l)) colonnes.push_back(static_cast<unsigned>(std::stoul(t)));
    std::map<int, std::string> choisies;  // k -> the row's bits
    std::set<std::string> essentielles;
    for (++l; !l->empty(); ++l) {
        std::vector<std::string> x = mots(*l);
        const bool essentiel = x[0] == "*";
        if (essentiel) x.erase(x.begin());
        const std::string bits = x[1];
        const std::size_t marques = x.size() - colonnes.size() - (x[x.size() - 2] == "->" ? 2 : 0);
        for (std::size_t j = 0; j < colonnes.size(); ++j) {
            // A row covers a column when every bit that is not a dash agrees, heaviest first: 1-0
            // covers 6 (110) but not 5 (101).
            bool dedans = true;
            for (std::size_t b = 0; b < bits.size(); ++b) {
                const unsigned v = (colonnes[j] >> (bits.size() - 1 - b)) & 1u;
                if (bits[b] != '-' && static_cast<unsigned>(bits[b] - '0') != v) dedans = false;
            }
            EXPECT_EQ(x[marques + j], dedans ? "X" : ".") << *l;
        }
        if (x[x.size() - 2] == "->") {
            // Kept under the rank, name and bits together, to be matched with the list of choices
            // further down.
            choisies[std::stoi(x.back())] = x[0] + " " + bits;
            if (essentiel) essentielles.insert(x.back());
        }
    }
    const auto c = std::find(l, lignes.end(), "Choices, in order:");
    ASSERT_NE(c, lignes.end());
    std::vector<std::string> produits;
    for (auto k = c + 1; k != lignes.end() && !k->empty(); ++k) {
        const std::vector<std::string> x = mots(*k);
        if (x[0] == "none:") break;  // every term a don't-care term
        const int rang = std::stoi(x[0]);
        // A rank marked on no row yields an empty string here and fails.
        EXPECT_EQ(choisies[rang], x[2] + " " + x[3]) << *k;
        // The star in the chart and the word "essential" in the list must agree, in both
        // directions.
        EXPECT_EQ(essentielles.count(std::to_string(rang)) == 1, k->find(": essential") != std::string::npos) << *k;
        // Rebuilds the start of the line, spacing included, to find where the product begins; it
        // ends at the next ": ", so a sum keeps its blanks.
        const std::string tete = x[0] + " row " + x[2] + "  " + x[3] + "  ";
        const std::size_t d = k->find(tete) + tete.size();
        produits.push_back(k->substr(d, k->find(": ", d) - d));
        choisies.erase(rang);
    }
    // Whatever is left was marked as chosen in the chart but never listed.
    EXPECT_TRUE(choisies.empty());
    EXPECT_EQ(joindre(produits, m.ps), m.formule);
    EXPECT_NE(std::find(lignes.begin(), lignes.end(), "Cover: F = " + m.formule), lignes.end());
}

TEST(Vues, CarteEtTableauDonnentLaFormule) {
    std::mt19937 alea(2525);
    for (int essai_no = 0; essai_no < essai::nombre_essais(300, 6); ++essai_no) {
        const int n = 1 + static_cast<int>(alea() % 6);
        fonction_vue f = tirer(alea, n);
        const bool ps = alea() % 2 == 0;
        SCOPED_TRACE(testing::Message() << "n=" << n << (ps ? " ps" : "") << " uns=" << testing::PrintToString(nombres(f.termes.comp))
                                        << " phi=" << testing::PrintToString(nombres(f.termes.incomp)));
        // Computed before the next line, which moves f away.
        const std::string imprimee = formule(en_tete_pla(f), couverture(f.n, f.termes, ps), ps);
        const minimisation_vue m = minimiser_vue(std::move(f), ps);
        // Both readers compare with m.formule, so this equality is what ties them to the printed
        // formula.
        ASSERT_EQ(m.formule, imprimee) << "the views' minimisation is the printed one";
        verifier_carte(m);
        verifier_tableau(m);
        // An ASSERT inside a reader only leaves that reader. Stopping here keeps the report to the
        // first function that fails.
        if (HasFailure()) return;
    }
}

}  // namespace
