// The verification of one PLA against another: what counts as equal on the care set, how
// inputs and outputs are matched, the counterexample shown, the files that cannot be compared;
// then every random file against its own minimised result.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

#include "pla.h"
#include "verif.h"

namespace {

// What one comparison leaves behind: the status (0 equal, 1 different, 2 not comparable) and each
// stream's text, kept apart so that a test can also check that the other stream stayed empty.
struct verdict {
    int statut = 0;
    std::string out;
    std::string err;
};

// Runs the whole comparison on two texts held in memory. The names A.pla and B.pla are fixed here,
// and every expected message in these tests spells them.
verdict verifier(const std::string& a, const std::string& b) {
    std::istringstream fa(a), fb(b);
    std::ostringstream out, err;
    verdict v;
    v.statut = verifier_pla(fa, "A.pla", fb, "B.pla", out, err);
    v.out = out.str();
    v.err = err.str();
    return v;
}

// One row of the table below: the two files' text, then the status and the single line expected.
// The line is stored without its newline, which the test adds.
struct cas_verif {
    const char* nom;
    const char* a;
    const char* b;
    int statut;
    const char* sortie;  // on standard output with 0 and 1, on standard error with 2
};

// Each pair isolates one rule, with files small enough to work out by hand. For instance, type fr
// with rows 11 on and 00 off leaves 01 and 10 as don't cares, so B's cube -1, which covers 01 and
// 11, is equal to it. Where the functions differ, the message names the exact term and output, so
// these rows also fix which difference is reported first.
const cas_verif cas[] = {
    {"a minimised cover", ".i 3\n.o 1\n.ilb x y z\n100 1\n101 1\n--1 1\n",
     ".i 3\n.o 1\n.ilb x y z\n10- 1\n--1 1\n", 0, "equal"},
    {"a term of A left out", ".i 2\n.o 1\n11 1\n10 1\n", ".i 2\n.o 1\n11 1\n", 1,
     "differ at a=1 b=0: F is 1 in A.pla, 0 in B.pla"},
    {"a term off in A covered", ".i 2\n.o 1\n11 1\n", ".i 2\n.o 1\n1- 1\n", 1,
     "differ at a=1 b=0: F is 0 in A.pla, 1 in B.pla"},
    {"a don't care of A covered or not", ".i 2\n.o 1\n11 1\n10 -\n", ".i 2\n.o 1\n1- 1\n", 0, "equal"},
    {"what type fr leaves is don't care", ".type fr\n.i 2\n.o 1\n11 1\n00 0\n", ".i 2\n.o 1\n-1 1\n", 0,
     "equal"},
    {"an off-set file against its on-set", ".type r\n.i 2\n.o 1\n00 0\n", ".i 2\n.o 1\n1- 1\n01 1\n", 0,
     "equal"},
    {"B's don't cares are not its on-set", ".i 2\n.o 1\n11 1\n", ".i 2\n.o 1\n11 -\n", 1,
     "differ at a=1 b=1: F is 1 in A.pla, 0 in B.pla"},
    {"B of type fr: its on-set alone", ".i 2\n.o 1\n11 1\n", ".type fr\n.i 2\n.o 1\n11 1\n0- 0\n", 0,
     "equal"},
    {"outputs by name, in another order", ".i 1\n.o 2\n.ob p q\n1 10\n", ".i 1\n.o 2\n.ob q p\n1 01\n", 0,
     "equal"},
    {"outputs by position when one file has no names", ".i 1\n.o 2\n.ob p q\n1 10\n", ".i 1\n.o 2\n1 01\n", 1,
     "differ at a=1: p is 1 in A.pla, 0 in B.pla"},
    {"inputs by name, in another order", ".i 2\n.o 1\n.ilb x y\n10 1\n", ".i 2\n.o 1\n.ilb y x\n01 1\n", 0,
     "equal"},
    {"inputs by position without names", ".i 2\n.o 1\n.ilb x y\n10 1\n", ".i 2\n.o 1\n01 1\n", 1,
     "differ at x=0 y=1: F is 0 in A.pla, 1 in B.pla"},
    {"the first output in A's order, then the first term", ".i 2\n.o 2\n.ob F G\n00 01\n11 11\n",
     ".i 2\n.o 2\n.ob G F\n11 01\n01 01\n", 1, "differ at a=0 b=1: F is 0 in A.pla, 1 in B.pla"},
    {"no inputs", ".i 0\n.o 2\n10\n", ".i 0\n.o 2\n11\n", 1, "differ: F2 is 0 in A.pla, 1 in B.pla"},
    {"a constant 1 against a cube of dashes", ".i 3\n.o 1\n.type r\n", ".i 3\n.o 1\n--- 1\n", 0, "equal"},
    {"inputs counted differently", ".i 2\n.o 1\n", ".i 3\n.o 1\n", 2,
     "quintex-pla: A.pla has 2 inputs, B.pla has 3"},
    {"outputs counted differently", ".i 2\n.o 1\n", ".i 2\n.o 2\n", 2,
     "quintex-pla: A.pla has 1 output, B.pla has 2"},
    {"a name of A not in B", ".i 1\n.o 2\n.ob p q\n", ".i 1\n.o 2\n.ob p r\n", 2,
     "quintex-pla: output 'q' of A.pla is not in B.pla"},
    {"an input name of A not in B", ".i 1\n.o 1\n.ilb x\n", ".i 1\n.o 1\n.ilb y\n", 2,
     "quintex-pla: input 'x' of A.pla is not in B.pla"},
    {"names shown with their control bytes escaped", ".i 1\n.o 1\n.ilb \x1b[2J\n.ob \x07\n",
     ".i 1\n.o 1\n1 1\n", 1, "differ at \\x1b[2J=1: \\x07 is 0 in A.pla, 1 in B.pla"},
    {"A malformed", ".i 2\n.o 1\n1 1\n", ".i 2\n.o 1\n", 2,
     "A.pla:3: cube of 2 characters at the end of the file, expected 3 (2 inputs, 1 output)"},
    {"B malformed", ".i 2\n.o 1\n", ".i 2\n", 2, "B.pla:1: missing .o"},
    {"a term both on and off in B", ".i 1\n.o 1\n", ".type fr\n.i 1\n.o 1\n1 1\n- 0\n", 2,
     "B.pla:5: term 1 of output 'F' is both on and off"},
};

TEST(Verif, DomainesSpecifiesAppariementEtMessages) {
    for (const cas_verif& c : cas) {
        SCOPED_TRACE(c.nom);
        const verdict v = verifier(c.a, c.b);
        EXPECT_EQ(v.statut, c.statut);
        // The whole stream is compared, so one stray warning or a second difference printed would
        // fail the case.
        EXPECT_EQ(c.statut == 2 ? v.err : v.out, std::string(c.sortie) + "\n");
        EXPECT_EQ(c.statut == 2 ? v.out : v.err, "");
    }
}

// Warnings go to standard error and leave the status at 0. A's come before B's, and each carries
// the line number within its own file.
TEST(Verif, AvertissementsDuLecteurPourLesDeuxFichiers) {
    const verdict v = verifier(".i 1\n.o 1\n.foo\n1 1\n", ".i 1\n.o 1\n1 1\n.bar x\n");
    EXPECT_EQ(v.statut, 0);
    EXPECT_EQ(v.out, "equal\n");
    EXPECT_EQ(v.err,
              "A.pla:3: warning: unknown directive '.foo' skipped\n"
              "B.pla:4: warning: unknown directive '.bar' skipped\n");
}

// A random file of the given type over n inputs and m outputs: minterm rows and some wider
// cubes, every output character of the type's sets.
std::string fichier_aleatoire(std::mt19937& gen, const char* type, int n, int m) {
    std::string pla =
        ".type " + std::string(type) + "\n.i " + std::to_string(n) + "\n.o " + std::to_string(m) + "\n";
    const std::string type_s = type;
    // Types that give the off-set take one character per term, so that no term is both on and off.
    const bool par_terme = type_s == "fr" || type_s == "fdr" || type_s == "r";
    // The output characters to draw from, each equally likely. Type r is given no '1' and type f
    // no '-'.
    const std::string sorties = type_s == "r" ? "0~" : type_s == "f" ? "10~" : par_terme ? "10-~" : "1-0~";
    // One row per term at most. With n = 0 the loop still runs once, for the single term of a
    // function without inputs.
    for (int t = 0; t < 1 << n; ++t) {
        // About a third of the terms get no row of their own, so that the type's rule for unlisted
        // terms is exercised too.
        if (gen() % 3 == 0) continue;
        std::string ligne;
        // The first input is the heaviest bit: with n = 3, t = 5 is written 101.
        for (int k = n - 1; k >= 0; --k) {
            const bool bit = (t >> k & 1) != 0;
            // For f and fd one position in four becomes a dash, so rows may overlap. The test on
            // par_terme comes first, so the other types draw no random number here.
            ligne += !par_terme && gen() % 4 == 0 ? '-' : bit ? '1' : '0';
        }
        ligne += ' ';
        for (int j = 0; j < m; ++j) ligne += sorties[gen() % sorties.size()];
        pla += ligne + "\n";
    }
    return pla;
}

// Minimises each random file in both forms, requires the result to be equal to its source, then
// adds one product to the result and checks whatever difference is reported against the two
// functions themselves.
TEST(Verif, ChaqueFichierAleatoireEgalASonResultatEtUnCubeChangeTrouve) {
    // The fixed seed makes every run draw the same files, so a failure can be reproduced.
    std::mt19937 gen(2301);
    for (int essai = 0; essai < 200; ++essai) {
        const char* types[] = {"f", "fd", "fr", "fdr", "r"};
        const char* type = types[essai % 5];
        // From 0 to 6 inputs and 1 to 3 outputs; the case without inputs is included on purpose of
        // the range starting at 0.
        const int n = static_cast<int>(gen() % 7);
        const int m = 1 + static_cast<int>(gen() % 3);
        const std::string a = fichier_aleatoire(gen, type, n, m);
        SCOPED_TRACE(a);
        for (bool ps : {false, true}) {
            options_pla opt;
            opt.ps = ps;
            std::istringstream in(a);
            std::ostringstream b, err;
            // Everything below works on the text in b, so a failure here has to end the test.
            ASSERT_EQ(traiter_pla(in, "A.pla", opt, b, err), 0) << err.str();
            const verdict v = verifier(a, b.str());
            EXPECT_EQ(v.statut, 0) << b.str() << v.out << v.err;
            EXPECT_EQ(v.out, "equal\n");

            // An extra product in B: a difference unless it falls on A's 1s and don't cares;
            // each difference shown is one where the two files' functions do differ.
            std::string ligne;
            for (int k = 0; k < n; ++k) ligne += "01-"[gen() % 3];
            const int j = static_cast<int>(gen() % static_cast<unsigned>(m));
            // The other outputs get the character that adds nothing to them: '0' in the ordinary
            // form, '~' with ps, where the row's meaningful character is '0'.
            ligne += ' ' + std::string(static_cast<std::size_t>(m), ps ? '~' : '0');
            // The n input characters and one blank come before the outputs: with n = 3, output j =
            // 1 is at index 5.
            ligne[static_cast<std::size_t>(n + 1 + j)] = ps ? '0' : '1';
            std::string b2 = b.str();
            // The row has to go in before the end mark, and the search runs from the end of the
            // text to find the last one. A result without .e would make insert throw.
            b2.insert(b2.rfind(".e"), ligne + "\n");
            const verdict w = verifier(a, b2);
            // The added row may overlap others in B, but that must never make B unreadable.
            ASSERT_NE(w.statut, 2) << w.err;
            if (w.statut == 0) continue;
            // The text alone does not give the counterexample as data, so both files are read
            // again and compared through the separate steps: read, match, compare.
            std::istringstream ia(a), ib(b2);
            const fichier_pla fa = lire_pla(ia), fb = lire_pla(ib);
            const correspondance c = apparier(fa, fb, "A.pla", "B.pla");
            const std::optional<contre_exemple> d = comparer_pla(fa, fb, c, "A.pla", "B.pla");
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(w.out, decrire(fa, *d, "A.pla", "B.pla") + "\n");
            // B was equal to A before the row was added, so only the output that row touches can
            // differ.
            EXPECT_EQ(d->sortie, j) << "only output " << j << " was changed";
            // One index serves both files, which relies on their outputs standing in the same
            // order.
            const fonction_pla va = fonction_sortie(fa, d->sortie), vb = fonction_sortie(fb, d->sortie);
            auto contient = [&](const liste_mint& l) {
                for (const mint& t : l)
                    if (t.numero == d->terme) return true;
                return false;
            };
            // A term outside the care set could not count as a difference, whatever B gives there.
            EXPECT_FALSE(contient(va.incomp)) << "term " << d->terme << " is don't care in A";
            EXPECT_EQ(contient(va.comp), d->valeur_a);
            EXPECT_EQ(contient(vb.comp), d->valeur_b);
            EXPECT_NE(d->valeur_a, d->valeur_b);
        }
    }
}

}  // namespace
