/*
 * Checks how a typed line becomes a 16-bit number, with 100 standing for a line that holds no
 * number. Most cases go through one helper that runs a console on the given text and returns the
 * reply. The others keep one console across several reads, to pin what each read consumes and what
 * happens when input ends.
 */
#include "scrut.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "session_util.h"

namespace {

// The reply read from one line typed.
entier lu(const std::string& ligne) {
    // Matches no expected value, so a read that ends the session before assigning shows up as a
    // mismatch.
    entier r = -999;
    avec_console(ligne, [&](console& con) { r = scrut(con); });
    return r;
}

TEST(Scrut, TableDesReponses) {
    const struct {
        const char* ligne;
        int attendu;
    } cas[] = {
        {"\n", 100},      {"7\n", 7},         {"007\n", 7},        {"0\n", 0},          {"100\n", 100},
        {"00100\n", 100}, {"-3\n", 100},      {"+3\n", 100},       {" 3\n", 100},       {"3 \n", 100},
        {"3a\n", 100},    {"a\n", 100},       {"32767\n", 32767},  {"32768\n", -32768}, {"40000\n", -25536},
        {"65535\n", -1},  {"65536\n", 0},     {"65537\n", 1},      {"65636\n", 100},    {"123456\n", -7616},
        {"\t3\n", 100},   {"3\r\n", 3},     {"0000000001\n", 1}, {"12", 12},          {"99999999999999999999\n", -1},
    };
    // Values wrap to signed 16 bits: 123456 mod 65536 is 57920, read as 57920 - 65536 = -7616.
    for (const auto& c : cas) EXPECT_EQ(lu(c.ligne), c.attendu) << "line: " << c.ligne;
}

TEST(Scrut, NombreTape100DistinctDeLAbsenceDeNombre) {
    reponse cent, rien;
    avec_console("100\nabc\n", [&](console& con) {
        cent = lire_nombre(con);
        rien = lire_nombre(con);
    });
    EXPECT_TRUE(cent.nombre);
    // The value alone cannot separate a typed 100 from no number; the flag does.
    EXPECT_EQ(cent.valeur, 100);
    EXPECT_FALSE(rien.nombre);
}

TEST(Scrut, LigneTresLongueEtOctetsQuelconques) {
    // A million ones: the value of the digit string modulo 2^16, computed digit by digit.
    unsigned attendu = 0;
    // Reducing at each step keeps the product far below unsigned overflow.
    for (int k = 0; k < 1000000; ++k) attendu = (attendu * 10 + 1) % 65536;
    EXPECT_EQ(lu(std::string(1000000, '1') + "\n"), static_cast<entier>(attendu));
    EXPECT_EQ(lu(std::string(1000000, 'x') + "\n"), 100);
    // The split literal stops \0 and 2 merging into one octal escape; the length 4 keeps the
    // embedded null.
    EXPECT_EQ(lu(std::string("1\0" "2\n", 4)), 100);
    EXPECT_EQ(lu("\xff\xfe\n"), 100);
}

TEST(Scrut, UnMotLaisseLeResteDeSaLigneQueLaReponseSuivanteJette) {
    std::string mot;
    entier r = 0;
    avec_console("x 5 6\n7\n", [&](console& con) {
        mot = con.lire_mot().value();
        r = scrut(con);
    });
    EXPECT_EQ(mot, "x");
    EXPECT_EQ(r, 7);
}

TEST(Scrut, UneReponseNumeriqueNeLaissePasRienEnAttente) {
    entier a = 0, b = 0;
    avec_console("1\n2\n", [&](console& con) {
        a = scrut(con);
        b = scrut(con);
    });
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST(Scrut, FinDeLEntreeAvantUneReponseTermineLaSession) {
    for (const char* entree : {"", "x"}) {
        bool fini = false;
        int lus = 0;
        avec_console(
            entree,
            [&](console& con) {
                if (std::string(entree) == "x") con.lire_mot();
                scrut(con);
                // Reached only if scrut returns, so zero shows that it did not.
                ++lus;
            },
            &fini);
        EXPECT_TRUE(fini) << "input: '" << entree << "'";
        EXPECT_EQ(lus, 0);
    }
}

}  // namespace
