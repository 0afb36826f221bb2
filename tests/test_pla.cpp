// PLA files: the reader on good and bad input, the equations of each output, the check of a
// cover, the PLA written read back, and the covers against the combinational dialogue's.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "outils.h"
#include "pla.h"
#include "pla_exact.h"
#include "session_util.h"

namespace {

// The result of one run in memory. The two streams are kept apart so that a test can require an
// exact text on one of them while the other stays empty.
struct sortie_programme {
    // The tests below expect 0 when the covers were written, warnings or not, and 2 when the input
    // was refused.
    int statut = 0;
    std::string out;
    std::string err;
};

// Runs the whole program path on a text held in memory. The file name is fixed to t.pla, which the
// expected texts rely on twice: it opens the messages, as in "t.pla:3: ...", and its stem gives
// the module name t in the BLIF and Verilog outputs.
sortie_programme lancer(const std::string& pla, options_pla opt) {
    std::istringstream in(pla);
    std::ostringstream out, err;
    sortie_programme r;
    r.statut = traiter_pla(in, "t.pla", opt, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Options for equations instead of the PLA text: a sum of products when ps is false, a product of
// sums when it is true.
options_pla equations(bool ps) {
    options_pla o;
    o.equations = true;
    o.ps = ps;
    return o;
}

// Runs the reader alone, without minimisation, for tests that look at the cubes, the type or the
// term lists of each output.
fichier_pla lire(const std::string& texte) {
    std::istringstream in(texte);
    return lire_pla(in);
}

using essai::nombres;

// Every output of a good file: the equations in both forms, and every cover passes the check.
struct cas_equations {
    // Shown by SCOPED_TRACE when a row fails; it takes no part in the comparison.
    const char* nom;
    const char* pla;
    // Expected texts for the same input, compared whole. The first is made of products covering
    // the ones, the second of sums got from products covering the zeros.
    const char* sp;
    const char* ps;
};

const cas_equations cas_bons[] = {
    {"names, default type", "# x*/y + z\n.i 3\n.o 1\n.ilb x y z\n.ob F\n10- 1\n--1 1\n.e\n", "F = z + x*/y\n",
     "F = ( /y + z ) * ( x + z )\n"},
    {"type f: - and 0 mean nothing", ".type f\n.i 2\n.o 1\n11 1\n10 -\n01 0\n", "F = a*b\n",
     "F = ( a ) * ( b )\n"},
    {"type fd: a don't care used", ".i 2\n.o 1\n10 1\n11 -\n", "F = a\n", "F = ( a )\n"},
    {"type fr: what is neither on nor off is don't care", ".type fr\n.i 2\n.o 1\n01 1\n10 0\n", "F = /a\n",
     "F = ( /a )\n"},
    {"type fdr", ".type fdr\n.i 2\n.o 1\n11 1\n0- 0\n10 -\n", "F = a\n", "F = ( a )\n"},
    {"type r: the off-set", ".type r\n.i 2\n.o 1\n00 0\n11 1\n", "F = b + a\n", "F = ( a + b )\n"},
    {"a term both on and don't care", ".i 2\n.o 1\n01 1\n10 1\n1- -\n", "F = b\n", "F = ( a + b )\n"},
    {"several outputs without .ob", ".i 2\n.o 3\n11 100\n1- 010\n0- 001\n", "F1 = a*b\nF2 = a\nF3 = /a\n",
     "F1 = ( a ) * ( b )\nF2 = ( a )\nF3 = ( /a )\n"},
    {"constants 1 and 0", ".i 2\n.o 2\n-- 10\n", "F1 = 1\nF2 = 0\n", "F1 = 1\nF2 = 0\n"},
    {"n = 0", ".i 0\n.o 3\n100\n00-\n", "F1 = 1\nF2 = 0\nF3 = 0\n", "F1 = 1\nF2 = 0\nF3 = 1\n"},
    {"n = 14, an output wholly don't care", ".i 14\n.o 2\n1------------0 10\n-------------- 0-\n",
     "F1 = a*/n\nF2 = 0\n", "F1 = ( /n ) * ( a )\nF2 = 1\n"},
    {"n = 14, every name", ".i 14\n.o 1\n.ilb a b c d e f g h i j k l m n\n0000000000000- 1\n",
     "F = /a*/b*/c*/d*/e*/f*/g*/h*/i*/j*/k*/l*/m\n",
     "F = ( /m ) * ( /l ) * ( /k ) * ( /j ) * ( /i ) * ( /h ) "
     "* ( /g ) * ( /f ) * ( /e ) * ( /d ) * ( /c ) * ( /b ) * ( /a )\n"},
    {"comments, blanks, spaces in cubes, CRLF, .p, .end, text after the end",
     "\n  # a comment\n.i 3 # inputs\r\n.o 1\n.p 1\n1 0 -   1\r\n\n.end\nanything\n", "F = a*/b\n",
     "F = ( /b ) * ( a )\n"},
    {"output character 2 is don't care, ~ nothing; the don't care makes F2 constant",
     ".i 1\n.o 2\n1 12\n0 ~1\n", "F1 = a\nF2 = 1\n", "F1 = ( a )\nF2 = 1\n"},
    {"espresso's synonyms: input 2 is -, output 4 is 1, 3 is 0 (off with fr), 2 is -",
     ".type fr\n.i 2\n.o 2\n21 43\n00 34\n", "F1 = b\nF2 = /b\n", "F1 = ( b )\nF2 = ( /b )\n"},
    {"a ? input covers nothing", ".i 2\n.o 1\n1? 1\n01 1\n", "F = /a*b\n", "F = ( /a ) * ( b )\n"},
    {"blanks, tabs and | anywhere, a cube across lines, two cubes on a line",
     ".i 3\n.o 2\n1|0\t-  |1\n0\n  0 1 1 1 1 111 01\n", "F1 = a*/b + /a*b*c\nF2 = b*c\n",
     "F1 = ( /a + /b ) * ( a + b ) * ( a + c )\nF2 = ( b ) * ( c )\n"},
    {".i, .o and .p numbers on the next line, a cube after .p's, # after a cube",
     ".i\n 2 .o\n1\n.p\n 7 11 1 # on\n.e\n", "F = a*b\n", "F = ( a ) * ( b )\n"},
    {"type d: only the don't-care set", ".type d\n.i 1\n.o 2\n1 -1\n0 1-\n", "F1 = 0\nF2 = 0\n",
     "F1 = 0\nF2 = 0\n"},
    {"type dr: the on-set is what the don't-care and off-sets leave",
     ".type dr\n.i 2\n.o 1\n11 -\n00 0\n10 1\n", "F = b + a\n", "F = ( a + b )\n"},
    {"each cube read with the type in force, the last type deciding the rest",
     ".i 2\n.o 1\n11 0\n.type f\n10 -\n.type fr\n00 0\n01 1\n", "F = b\n", "F = ( b )\n"},
    {"unknown directives skipped, text before .i taken as a comment",
     "10 1\n.i 2\n.o 1\n.model x\n.xyz\n11 1\n", "F = a*b\n", "F = ( a ) * ( b )\n"},
    {"a term both don't care and off is off", ".type dr\n.i 2\n.o 1\n1- 0\n11 2\n0- 2\n", "F = 0\n",
     "F = 0\n"},
    {"a size and names given again, the same", ".i 2\n.ilb x y\n.o 1\n11 1\n.i 2\n.o 1\n.ilb x y\n",
     "F = x*y\n", "F = ( x ) * ( y )\n"},
};

// Runs each row of cas_bons in both forms with the check switched on. The check reports on the
// error stream, so the equations on standard output can still be compared exactly.
TEST(Pla, EquationsDeChaqueSortieSousLesDeuxFormesEtVerificationDeChaqueCouverture) {
    for (const auto& c : cas_bons) {
        SCOPED_TRACE(c.nom);
        for (bool ps : {false, true}) {
            options_pla o = equations(ps);
            o.verifier = true;
            const sortie_programme r = lancer(c.pla, o);
            EXPECT_EQ(r.statut, 0) << r.err;
            EXPECT_EQ(r.out, ps ? c.ps : c.sp);
            // Both conditions are needed: the absence of FAILED alone would also hold if the check
            // had not run at all.
            EXPECT_EQ(r.err.find("FAILED"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("check: every cover agrees with t.pla"), std::string::npos) << r.err;
        }
    }
}

// Checks which terms land in comp (value 1) and incomp (don't care) for one output, before any
// minimisation.
TEST(Pla, EnsemblesDeChaqueType) {
    // Over two inputs, the terms 0 .. 3: each type reads the same cube lines differently.
    const char* cubes = "00 1\n01 0\n10 -\n";
    struct attendu {
        const char* type;
        std::vector<int> comp, incomp;
    };
    // Term 3 is named by no cube, and this is where the types part. With f and fd it is 0, so it
    // appears in neither list. With fr and fdr it joins the don't cares, and fr also sends term 2
    // there because its dash means nothing. With r only term 1 is off, and the other three are
    // ones.
    const attendu cas[] = {
        {"f", {0}, {}}, {"fd", {0}, {2}}, {"fr", {0}, {2, 3}}, {"fdr", {0}, {2, 3}}, {"r", {0, 2, 3}, {}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.type);
        const fichier_pla f = lire(std::string(".i 2\n.o 1\n.type ") + c.type + "\n" + cubes);
        // The second argument is the output's index, counted from 0.
        const fonction_pla fn = fonction_sortie(f, 0);
        EXPECT_EQ(nombres(fn.comp), c.comp);
        EXPECT_EQ(nombres(fn.incomp), c.incomp);
    }
    // The first input column is the heaviest; an input dash stands for both values; lists are
    // increasing with each term once, however often and in whatever order it is given.
    const fichier_pla f = lire(".i 3\n.o 1\n1-1 1\n001 1\n101 1\n0-0 -\n000 -\n");
    // Here 1-1 gives 5 and 7, 001 gives 1, and 101 gives 5 again; 0-0 gives 0 and 2, and 000 gives
    // 0 again. The lists must come out as 1, 5, 7 and 0, 2.
    const fonction_pla fn = fonction_sortie(f, 0);
    EXPECT_EQ(nombres(fn.comp), (std::vector<int>{1, 5, 7}));
    EXPECT_EQ(nombres(fn.incomp), (std::vector<int>{0, 2}));
}

// Warnings go to the error stream without changing the status. A word taken from the input is
// shown shortened and with its control bytes escaped, so that the input cannot drive the terminal.
TEST(Pla, AvertissementsNommantLaLigneEtLeMotMontreSansDanger) {
    const std::string longue(100, 'y');
    // The .model arguments hold an escape sequence, and the message shows the directive's name
    // only. The last directive has 101 characters: 40 of them are shown, the dot and 39 y,
    // followed by three dots.
    const sortie_programme r = lancer("10 1\n.i 2\n.o 1\n.model \x1b]0;x\x07\n." + longue + "\n11 1\n", {});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.err,
              "t.pla:1: warning: text before .i taken as a comment\n"
              "t.pla:4: warning: unknown directive '.model' skipped\n"
              "t.pla:5: warning: unknown directive '." +
                  std::string(39, 'y') + "...' skipped\n");
    // The escape byte is shown as \x1b and the backslash itself as \x5c; otherwise a typed
    // backslash sequence and an escaped byte would look the same.
    const sortie_programme e = lancer(".\x1b[2J\\x\n.i 1\n.o 1\n", {});
    EXPECT_EQ(e.err, "t.pla:1: warning: unknown directive '.\\x1b[2J\\x5cx' skipped\n");
    // Past twenty warnings, a count.
    std::string beaucoup = ".i 1\n.o 1\n";
    for (int k = 0; k < 25; ++k) beaucoup += ".w\n";
    const sortie_programme b = lancer(beaucoup, {});
    EXPECT_EQ(b.statut, 0);
    EXPECT_NE(
        b.err.find("t.pla:22: warning: unknown directive '.w' skipped\nt.pla: warning: 5 more warnings\n"),
        std::string::npos)
        << b.err;
}

// Checks the rows of the PLA output: one row for each input part, shared by the outputs that use
// it, with the input's comments moved to the top even when they stood between other lines.
TEST(Pla, UneLigneParPartieDEntreeEtLesCommentairesEnTete) {
    const char* pla =
        "# first\n.i 2\n.o 3\n.ob F G H\n"
        "# second\n11 100\n11 010\n0- 001\n11 001\n.e\n";
    const sortie_programme r = lancer(pla, {});
    // Cube 11 serves both F and G, so it makes the single row 11 110. H has the ones 0, 1 and 3,
    // covered by -1 and 0-.
    EXPECT_EQ(r.out, "# first\n# second\n.i 2\n.o 3\n.ob F G H\n.p 3\n11 110\n-1 001\n0- 001\n.e\n");
    options_pla ps;
    ps.ps = true;
    // In this form the rows cover the zeros and the file is of type r: 0 marks an output the row
    // serves and ~ says nothing about the others. F and G are 0 on terms 0, 1 and 2, hence 0- and
    // -0 for both; H is 0 on term 2 only.
    EXPECT_EQ(lancer(pla, ps).out,
              "# first\n# second\n.i 2\n.o 3\n.ob F G H\n.type r\n.p 3\n0- 00~\n-0 00~\n10 ~~0\n.e\n");
    // Identical input parts given on several lines are one cube for the reader too.
    const fichier_pla f = lire(".i 2\n.o 2\n11 10\n11 01\n11 00\n");
    ASSERT_EQ(f.cubes.size(), 1u);
    EXPECT_EQ(f.cubes[0].ligne, 4);
    // Without any product, a row that says nothing: espresso reads no file without a cube.
    EXPECT_EQ(lancer(".i 2\n.o 2\n", {}).out, ".i 2\n.o 2\n.p 1\n-- ~~\n.e\n");
    // A constant 1 has no zeros to cover, so the product of sums also falls back on the row that
    // says nothing.
    EXPECT_EQ(lancer(".i 2\n.o 1\n-- 1\n", ps).out, ".i 2\n.o 1\n.type r\n.p 1\n-- ~\n.e\n");
    // With no inputs the input part is empty, and the row is reduced to its output character.
    EXPECT_EQ(lancer(".i 0\n.o 1\n", {}).out, ".i 0\n.o 1\n.p 1\n~\n.e\n");
}

// Every format from the same covers, with the names of the file.
TEST(Pla, ChaqueFormatEcritLesMemesCouvertures) {
    // F is 1 when at least two inputs are 1, with ones 3, 5, 6, 7 and zeros 0, 1, 2, 4. G is
    // constant 1 and H, which no cube turns on, constant 0, so each format also has to show how it
    // writes constants.
    const char* pla = "# 2 of 3\n.i 3\n.o 3\n.ilb x y z\n.ob F G H\n11- 100\n1-1 100\n-11 100\n--- 010\n.e\n";
    struct cas_format {
        format_pla format;
        const char* sp;
        const char* ps;
    };
    // In each row the three products of F are -11, 1-1 and 11-, and its three sums come from the
    // zero cubes 00-, 0-0 and -00. The constants have their own spelling: eqntott writes 1 as ()
    // and 0 as nothing, while BLIF writes 1 as a lone row and 0 as a table without rows. These
    // spellings stay the same in both forms; only the PLA text shows H through a row of zeros.
    const cas_format cas[] = {
        {format_pla::pla,
         "# 2 of 3\n.i 3\n.o 3\n.ilb x y z\n.ob F G H\n.p 4\n-11 100\n1-1 100\n11- 100\n--- 010\n.e\n",
         "# 2 of 3\n.i 3\n.o 3\n.ilb x y z\n.ob F G H\n.type r\n.p 4\n00- 0~~\n0-0 0~~\n-00 0~~\n--- "
         "~~0\n.e\n"},
        {format_pla::eqntott, "# 2 of 3\nF = (y&z) | (x&z) | (x&y);\n\nG = ();\n\nH = ;\n\n",
         "# 2 of 3\nF = (x|y) & (x|z) & (y|z);\n\nG = ();\n\nH = ;\n\n"},
        {format_pla::eqn,
         "INORDER = x y z;\nOUTORDER = F G H;\nF = (y * z) + (x * z) + (x * y);\nG = 1;\nH = 0;\n",
         "INORDER = x y z;\nOUTORDER = F G H;\nF = (x + y) * (x + z) * (y + z);\nG = 1;\nH = 0;\n"},
        {format_pla::blif,
         "# 2 of 3\n.model t\n.inputs x y z\n.outputs F G H\n.names x y z F\n-11 1\n1-1 1\n11- 1\n.names "
         "G\n1\n"
         ".names H\n.end\n",
         "# 2 of 3\n.model t\n.inputs x y z\n.outputs F G H\n.names x y z F\n00- 0\n0-0 0\n-00 0\n.names "
         "G\n1\n"
         ".names H\n.end\n"},
        {format_pla::verilog,
         "// 2 of 3\nmodule t(x, y, z, F, G, H);\n  input x, y, z;\n  output F, G, H;\n"
         "  assign F = (y & z) | (x & z) | (x & y);\n  assign G = 1'b1;\n  assign H = 1'b0;\nendmodule\n",
         "// 2 of 3\nmodule t(x, y, z, F, G, H);\n  input x, y, z;\n  output F, G, H;\n"
         "  assign F = (x | y) & (x | z) & (y | z);\n  assign G = 1'b1;\n  assign H = 1'b0;\nendmodule\n"},
        {format_pla::equations, "F = y*z + x*z + x*y\nG = 1\nH = 0\n",
         "F = ( x + y ) * ( x + z ) * ( y + z )\nG = 1\nH = 0\n"},
    };
    for (const auto& c : cas) {
        for (bool ps : {false, true}) {
            options_pla o;
            o.format = c.format;
            o.ps = ps;
            const sortie_programme r = lancer(pla, o);
            EXPECT_EQ(r.statut, 0) << r.err;
            EXPECT_EQ(r.out, ps ? c.ps : c.sp) << static_cast<int>(c.format) << (ps ? " ps" : " sp");
        }
    }
}

// Each output language forbids different characters, so the same name may pass in one format and
// be refused in another. A refusal must come before anything is written.
TEST(Pla, NomsQuUnFormatNePeutTenirRefusesOuEchappes) {
    struct cas_nom {
        const char* noms;  // .ilb of two inputs, then .ob of one output
        format_pla format;
        const char* message;  // empty: written
    };
    const cas_nom cas[] = {
        {".ilb a+b c\n.ob F", format_pla::equations,
         "t.pla:3: input name 'a+b' cannot be written in equations: it holds '+'"},
        {".ilb a b\n.ob 1", format_pla::equations,
         "t.pla:4: output name '1' cannot be written in equations: it reads as a constant"},
        {".ilb a+b c\n.ob F", format_pla::eqn,
         "t.pla:3: input name 'a+b' cannot be written in ABC equations: it holds '+'"},
        {".ilb 2a c\n.ob F", format_pla::eqntott,
         "t.pla:3: input name '2a' cannot be written in eqntott equations: it begins with a digit"},
        {".ilb a#b c\n.ob F", format_pla::blif,
         "t.pla:3: input name 'a#b' cannot be written in BLIF: it holds '#'"},
        {".ilb a c\n.ob F\xc3\xa9", format_pla::verilog,
         "t.pla:4: output name 'F\\xc3\\xa9' cannot be written in Verilog: it holds a byte that is not "
         "printable ASCII"},
        {".ilb a F\n", format_pla::blif, "t.pla:3: name 'F' is both an input and an output"},
        {".ilb a b\n.ob a", format_pla::verilog, "t.pla:4: name 'a' is both an input and an output"},
        {".ilb a+b c\n.ob F", format_pla::pla, ""},
        {".ilb a b\n.ob a", format_pla::pla, ""},
        {".ilb a\xb5 \x1b\n.ob F", format_pla::pla, ""},
        {".ilb a+b c\n.ob F", format_pla::blif, ""},
        {".ilb a[0] c.d\n.ob F", format_pla::eqn, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.noms);
        options_pla o;
        o.format = c.format;
        const sortie_programme r = lancer(std::string(".i 2\n.o 1\n") + c.noms + "\n11 1\n", o);
        // An accepted name must also pass in silence, hence the empty error stream.
        if (*c.message == '\0') {
            EXPECT_EQ(r.statut, 0) << r.err;
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.statut, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, std::string(c.message) + "\n");
        }
    }
    // Verilog escapes what is not a plain identifier, reserved words included.
    options_pla v;
    v.format = format_pla::verilog;
    // An escaped Verilog identifier starts with a backslash and ends at the next blank, so the
    // space after \a+b and \wire belongs to the name and must stay, even before a comma. The name
    // out$1 is left as it is, since $ is legal after the first character.
    const sortie_programme r = lancer(".i 2\n.o 1\n.ilb a+b wire\n.ob out$1\n11 1\n", v);
    EXPECT_EQ(r.out,
              "module t(\\a+b , \\wire , out$1);\n  input \\a+b , \\wire ;\n  output out$1;\n"
              "  assign out$1 = \\a+b  & \\wire ;\nendmodule\n");
}

// Each text must be refused with status 2, an empty standard output and a single message.
TEST(Pla, FichiersMalFormesNommantLaLigneSansRienEcrire) {
    struct cas_erreur {
        std::string pla;
        std::string message;
    };
    const cas_erreur cas[] = {
        {".i 3\n.o 1\n101 1\n10 1\n",
         "t.pla:4: cube of 3 characters at the end of the file, expected 4 (3 inputs, 1 output)"},
        {".i 2\n.o 1\n1\n# c\n",
         "t.pla:4: unknown character '#' in input column 2 (of the cube begun on line 3)"},
        {".i 2\n.o 2\n# c\n\n1x 10\n", "t.pla:5: unknown character 'x' in input column 2"},
        {".i 2\n.o 2\n10 15\n", "t.pla:3: unknown character '5' in output column 2"},
        {".i 2\n.o 1\n14 1\n", "t.pla:3: unknown character '4' in input column 2"},
        {".i 2\n.o 1\n10 ?\n", "t.pla:3: unknown character '?' in output column 1"},
        {".i 2\n.o 1\n10\n.e\n",
         "t.pla:4: unknown character '.' in output column 1 (of the cube begun on line 3)"},
        {".i 1\n.o 1\n1 \x01\n", "t.pla:3: unknown character byte 0x01 in output column 1"},
        {".i 15\n.o 1\n", "t.pla:1: .i 15: at most 14 inputs"},
        {".i\n", "t.pla:1: .i needs one number from 0 to 14"},
        {".i -1\n", "t.pla:1: .i needs one number from 0 to 14"},
        {".i x\n", "t.pla:1: .i needs one number from 0 to 14"},
        {".i\n\n 99999999999999999999\n", "t.pla:3: .i 999999999999: at most 14 inputs"},
        {".o 1\n", "t.pla:1: missing .i"},
        {"", "t.pla:1: missing .i"},
        {".i 2\n# nothing else\n.e\n.o 1\n", "t.pla:3: missing .o"},
        {".i 2\n.o 0\n", "t.pla:2: .o needs one number from 1 to 4096"},
        {".i 2\n.o 4097\n", "t.pla:2: .o needs one number from 1 to 4096"},
        {".i 2\n.i 3\n", "t.pla:2: repeated .i with another number (2, then 3)"},
        {".i 2\n.o 1\n.o 2\n", "t.pla:3: repeated .o with another number (1, then 2)"},
        {".ilb a b\n.i 2\n", "t.pla:1: .ilb before .i"},
        {".i 2\n.ob F\n", "t.pla:2: .ob before .o"},
        {".i 2\n.ilb a\n", "t.pla:2: .ilb gives 1 name for 2 inputs"},
        {".i 2\n.ilb a\n.o 1\n", "t.pla:3: .ilb gives 1 name for 2 inputs"},
        {".i 2\n.ilb a b c\n", "t.pla:2: .ilb gives more than 2 names for 2 inputs"},
        {".i 2\n.o 2\n.ob F\n", "t.pla:3: .ob gives 1 name for 2 outputs"},
        {".i 2\n.ilb x x\n", "t.pla:2: repeated name 'x' in .ilb"},
        {".i 1\n.ilb " + std::string(300, 'n') + "\n",
         "t.pla:2: name '" + std::string(40, 'n') + "...' of more than 255 bytes in .ilb"},
        {".i 1\n.ilb x\n.ilb y\n", "t.pla:3: repeated .ilb with other names"},
        {".i 1\n.o 1\n.ob \x1b]0;title\x07\n.ob G\n", "t.pla:4: repeated .ob with other names"},
        {".i 1\n.ilb x\xff\x1b[2J\\\n.ilb y\n", "t.pla:3: repeated .ilb with other names"},
        {".type fx\n", "t.pla:1: .type needs one of f, fd, fr, fdr, r, d, dr"},
        {".type fdc\n", "t.pla:1: .type needs one of f, fd, fr, fdr, r, d, dr"},
        {".i 1\n.o 1\n.phase 1\n", "t.pla:3: .phase is not supported: it changes what the cubes mean"},
        {".mv 3 1 2 2\n", "t.pla:1: .mv is not supported: it changes what the cubes mean"},
        {"# x\n  .kiss\n", "t.pla:2: .kiss is not supported: it changes what the cubes mean"},
        {".i 2\n.o 1\n.symbolic a b ; x y z w ;\n",
         "t.pla:3: .symbolic is not supported: it changes what the cubes mean"},
        {".i 2\n.o 1\n.symbolic-output F ; x ;\n",
         "t.pla:3: .symbolic-output is not supported: it changes what the cubes mean"},
        {".i 2\n.o 1\n.label var=0 a b\n",
         "t.pla:3: .label is not supported: it changes what the cubes mean"},
        {".i 2\n.o 1\n.pair 1 (0 1)\n", "t.pla:3: .pair is not supported: it changes what the cubes mean"},
        {".type fr\n.i 2\n.o 2\n1- 11\n11 01\n", "t.pla:5: term 3 of output 'F1' is both on and off"},
        {".type fr\n.i 2\n.o 1\n11 1\n00 1\n11 0\n", "t.pla:6: term 3 of output 'F' is both on and off"},
        {".i 1\n.o 1\n.type fr\n.ob \x1b[2J\n0 3\n- 1\n",
         "t.pla:6: term 0 of output '\\x1b[2J' is both on and off"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.pla);
        // The loop variable is passed as the ps flag: the refusal must be the same in both forms.
        // The whole error stream is compared, so no warning may come with the message.
        for (bool eq : {false, true}) {
            const sortie_programme r = lancer(c.pla, equations(eq));
            EXPECT_EQ(r.statut, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, std::string(c.message) + "\n");
        }
    }
}

TEST(Pla, FichiersAbimesLusOuRefusesEnUnMessage) {
    // Good files with characters replaced, inserted or removed at random: each is either
    // minimised (at most warnings on standard error, each naming a line of it) or refused with
    // one line naming a line of it.
    const std::string bons[] = {cas_bons[0].pla, cas_bons[4].pla, cas_bons[7].pla, cas_bons[12].pla};
    // Mostly characters that mean something in a PLA file, so that many damaged texts still get
    // past the first lines and reach the deeper checks.
    const std::string alphabet = "01-2~?|43 \t\n#.ioeptylbrfd3x\r";
    // A fixed seed, and draws taken directly from gen() with %, give the same texts with every
    // standard library; a distribution object would not guarantee that.
    std::mt19937 gen(7);
    for (int essai = 0; essai < 3000; ++essai) {
        std::string t = bons[gen() % 4];
        for (int k = 1 + static_cast<int>(gen() % 3); k > 0; --k) {
            // The position may equal the size, which appends when inserting. Erasing and replacing
            // need an existing character, hence their guards.
            const std::size_t pos = gen() % (t.size() + 1);
            const char c = alphabet[gen() % alphabet.size()];
            switch (gen() % 3) {
                case 0:
                    t.insert(pos, 1, c);
                    break;
                case 1:
                    if (pos < t.size()) t.erase(pos, 1);
                    break;
                default:
                    if (pos < t.size()) t[pos] = c;
            }
        }
        SCOPED_TRACE(t);
        const sortie_programme r = lancer(t, equations(gen() % 2 == 0));
        // One more than the number of newlines, because an error found at the end of the text may
        // name the line after the last newline.
        const int lignes = static_cast<int>(std::count(t.begin(), t.end(), '\n')) + 1;
        if (r.statut == 0) {
            // An accepted file has at least one output, since .o 0 is refused, so there is always
            // an equation to print.
            EXPECT_NE(r.out, "");
            std::istringstream avertissements(r.err);
            for (std::string a; std::getline(avertissements, a);) {
                // This must stop the test: the std::stoi calls below start at index 6, just after
                // the prefix, and read the digits up to the next colon. Without the prefix they
                // could throw.
                ASSERT_EQ(a.rfind("t.pla:", 0), 0u) << a;
                EXPECT_NE(a.find(": warning: "), std::string::npos) << a;
                EXPECT_GE(std::stoi(a.substr(6)), 1) << a;
                EXPECT_LE(std::stoi(a.substr(6)), lignes) << a;
            }
            continue;
        }
        ASSERT_EQ(r.statut, 2);
        EXPECT_EQ(r.out, "");
        // Exactly one newline, even when the offending character is itself a newline or a carriage
        // return.
        ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        ASSERT_EQ(r.err.rfind("t.pla:", 0), 0u) << r.err;
        const int ligne = std::stoi(r.err.substr(6));
        EXPECT_GE(ligne, 1) << r.err;
        EXPECT_LE(ligne, lignes) << r.err;
    }
}

// terme_en_defaut returns the first term where a cover disagrees with the function, or -1 when
// there is none. Its last argument tells whether the cells cover the ones or the zeros.
TEST(Pla, VerificationTrouvantLePremierTermeOuUneCouvertureEstFausse) {
    // The function of /a*b + a*/b over two inputs, term 3 don't care: on 1, 2; off 0.
    fonction_pla f;
    f.comp = {new_mint(1), new_mint(2)};
    f.incomp = {new_mint(3)};
    // The first two arguments of new_cell are the cell's value and the mask of its free bits:
    // value 1 with mask 2 leaves the heavier variable free and gives terms 1 and 3.
    const cell b = new_cell(1, 2, {new_mint(1), new_mint(3)});      // b
    const cell a = new_cell(2, 1, {new_mint(2), new_mint(3)});      // a
    const cell non_a = new_cell(0, 1, {new_mint(0), new_mint(1)});  // /a
    const cell non_ab = new_cell(0, 0, {new_mint(0)});              // /a*/b
    // Term 3 is covered here and left uncovered in the zeros' cover {non_ab}, and both are right
    // because it is a don't care.
    EXPECT_EQ(terme_en_defaut(2, f, {b, a}, false), -1);
    EXPECT_EQ(terme_en_defaut(2, f, {b}, false), 2);         // a term of value 1 left out
    // This cover has two faults, term 0 wrongly covered and term 2 left out; the lower one is
    // reported.
    EXPECT_EQ(terme_en_defaut(2, f, {b, non_a}, false), 0);  // a term of value 0 covered
    EXPECT_EQ(terme_en_defaut(2, f, {}, false), 1);
    // As covers of the zeros: /a*/b is right, /a takes the term 1 of value 1 away.
    EXPECT_EQ(terme_en_defaut(2, f, {non_ab}, true), -1);
    EXPECT_EQ(terme_en_defaut(2, f, {non_a}, true), 1);
    EXPECT_EQ(terme_en_defaut(2, f, {}, true), 0);
}

// The first screen line of each formula the dialogue printed, without its surrounding blanks.
std::vector<std::string> formules_du_dialogue(const std::string& sortie) {
    std::vector<std::string> f;
    for (const auto& lignes : formules(sortie)) f.push_back(sans_blancs_autour(lignes.front()));
    return f;
}

// Two checks on random files: the equations must match, character for character, what the
// interactive dialogue prints for the same terms, and the PLA written must give the same functions
// when read again.
TEST(Pla, FichiersAleatoiresAvecLesCouverturesDuDialogueEtRelusEnLesMemesFonctions) {
    std::mt19937 gen(20261223);
    for (int essai = 0; essai < 60; ++essai) {
        // Mostly small functions, and every twentieth at 14 variables.
        const int n = essai % 20 == 19 ? 14 : static_cast<int>(gen() % 10);
        // A single output at 14 variables, where each output already has 16384 terms to list and
        // to type into the dialogue.
        const int m = n == 14 ? 1 : 1 + static_cast<int>(gen() % 3);
        const int taille = 1 << n;
        const int pourcent_dc = static_cast<int>(gen() % 3) * 25;
        // Each term of each output: 1, 0, don't care, or given both as 1 and as don't care
        // (two lines for that term).
        std::vector<std::vector<int>> on(static_cast<std::size_t>(m)), dc(static_cast<std::size_t>(m));
        std::vector<std::string> lignes;
        for (int t = 0; t < taille; ++t) {
            std::string entree;
            for (int k = n - 1; k >= 0; --k) entree += (t >> k & 1) ? '1' : '0';
            std::string s1, s2;
            for (int j = 0; j < m; ++j) {
                const int r = static_cast<int>(gen() % 100);
                // The dialogue reads the reply 100 as the end of a list: no term 100 there.
                const bool les_deux = t != 100 && r < 3;
                // The draw r lies in 0 to 99: below 3 the term is both one and don't care, from 3
                // to 47 one only. From 48, half of pourcent_dc draws, rounded down, give a don't
                // care: none for 0, 12 (48 to 59) for 25, and 25 (48 to 72) for 50. The rest are
                // zeros.
                const bool un = t != 100 && (les_deux || r < 48);
                const bool phi = t != 100 && (les_deux || (r >= 48 && r < 48 + pourcent_dc / 2));
                if (un) on[static_cast<std::size_t>(j)].push_back(t);
                if (phi) dc[static_cast<std::size_t>(j)].push_back(t);
                // A term given both ways shows 1 in this string and gets its dash from s2, where ~
                // leaves the other outputs untouched. The second line is added only if some output
                // needs it.
                s1 += un ? '1' : phi ? '-' : '0';
                s2 += les_deux ? '-' : '~';
            }
            lignes.push_back(entree + " " + s1);
            if (s2.find('-') != std::string::npos) lignes.push_back(entree + " " + s2);
        }
        // The cubes' order must not matter, while on and dc stay in increasing order for the
        // dialogue and for the binary searches below.
        std::shuffle(lignes.begin(), lignes.end(), gen);
        std::string pla = ".i " + std::to_string(n) + "\n.o " + std::to_string(m) + "\n";
        for (const std::string& l : lignes) pla += l + "\n";
        SCOPED_TRACE(pla);

        for (bool ps : {false, true}) {
            const sortie_programme r = lancer(pla, equations(ps));
            ASSERT_EQ(r.statut, 0) << r.err;
            std::istringstream eqs(r.out);
            for (int j = 0; j < m; ++j) {
                // The same terms typed into the dialogue, conventional names, one result asked.
                std::string session = "1\n1\n" + std::to_string(n) + "\n";
                // One number per line, with an empty line closing each list. A term both one and
                // don't care is typed in both lists, as it is in the file.
                for (int t : on[static_cast<std::size_t>(j)]) session += std::to_string(t) + "\n";
                session += "\n";
                for (int t : dc[static_cast<std::size_t>(j)]) session += std::to_string(t) + "\n";
                // The replies differ in one place, the form asked for: 2 for the product of sums,
                // 1 for the sum of products. The leading newline closes the list of don't cares.
                session += ps ? "\n2\n2\n3\n" : "\n2\n1\n3\n";
                const std::vector<std::string> f = formules_du_dialogue(lancer_session(session).sortie);
                ASSERT_EQ(f.size(), 1u);
                std::string ligne;
                std::getline(eqs, ligne);
                std::string nom = "F";
                // These are the default output names, a bare F for one output and F1, F2 and so on
                // for several, since the generated file has no .ob.
                if (m > 1) nom += std::to_string(j + 1);
                EXPECT_EQ(ligne, nom + " = " + f[0]) << "output " << j << (ps ? " ps" : " sp");
            }

            // The PLA written, read back, is the function on its care set.
            const sortie_programme p = lancer(pla, [&] {
                options_pla o;
                o.ps = ps;
                return o;
            }());
            ASSERT_EQ(p.statut, 0) << p.err;
            const fichier_pla relu = lire(p.out);
            ASSERT_EQ(relu.n, n);
            ASSERT_EQ(relu.m, m);
            EXPECT_EQ(relu.type, ps ? type_pla::r : type_pla::fd);
            for (int j = 0; j < m; ++j) {
                // For type r the file lists zeros, and the reader gives back the remaining terms
                // as ones, so the same comparison serves both forms.
                const std::vector<int> un = nombres(fonction_sortie(relu, j).comp);
                const auto& o = on[static_cast<std::size_t>(j)];
                const auto& d = dc[static_cast<std::size_t>(j)];
                for (int t = 0; t < taille; ++t) {
                    // The minimiser may give a don't care either value, including a term also
                    // listed as a one, so these terms prove nothing. Both lists were filled in
                    // increasing order, as std::binary_search requires.
                    if (std::binary_search(d.begin(), d.end(), t)) continue;
                    EXPECT_EQ(std::binary_search(un.begin(), un.end(), t),
                              std::binary_search(o.begin(), o.end(), t))
                        << "term " << t << " of output " << j << (ps ? " ps" : " sp") << "\n"
                        << p.out;
                }
            }
        }
    }
}

TEST(Pla, StatistiquesDesProduitsEtLitterauxDeChaqueSortie) {
    options_pla o;
    o.stats = true;
    const sortie_programme r = lancer(".i 3\n.o 2\n.ob F G\n10- 10\n--1 10\n111 01\n", o);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.err, "F: 2 products, 3 literals\nG: 1 product, 3 literals\ntotal: 3 products, 6 literals\n");
    // The PLA carries the same products: one cube line per product and per output.
    EXPECT_NE(r.out.find(".p 3\n"), std::string::npos) << r.out;
    // Term 7 also lies in F's product c, but G is 1 there only and cannot use that wider product,
    // so it keeps a row of its own.
    EXPECT_NE(r.out.find("\n111 01\n"), std::string::npos) << r.out;
    o.ps = true;
    // Here F is ( /b + c ) * ( a + c ), hence two sums and four literals. With a single output
    // there is no total line.
    const sortie_programme s = lancer(".i 3\n.o 1\n10- 1\n--1 1\n", o);
    EXPECT_EQ(s.err, "F: 2 sums, 4 literals\n");
}

}  // namespace

TEST(Pla, UneLimiteDeTempsTresLongueLaisseChercher) {
    // 10 inputs, half of the terms ones: proven in some 30 ms. A limit of 1e10 s or more
    // overflowed the clock into the past, and nothing was searched.
    if (!avec_cbc()) GTEST_SKIP() << "CBC is not built in";
    std::mt19937 g(3);
    std::bernoulli_distribution un(0.5);
    fonction_pla f;
    for (int t = 0; t < 1024; ++t)
        if (un(g)) f.comp.push_back(new_mint(static_cast<entier>(t)));
    // A signed 64-bit count of nanoseconds ends near 9.2e9 seconds: 10 is an ordinary limit for
    // comparison, 1e10 lies just past that end, and 1e300 is beyond what any integer clock can
    // hold.
    for (double secondes : {10.0, 1e10, 1e300}) {
        const couverture_minimale r = couverture_minimum(10, f, false, secondes);
        EXPECT_TRUE(r.prouve) << secondes << " s";
        // Once the minimum is proven, the least number of products reported must equal the size of
        // the cover returned.
        EXPECT_EQ(r.produits_min, static_cast<int>(r.c.size())) << secondes << " s";
    }
}
