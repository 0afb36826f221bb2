// quintex-pla's command line around its parser: espresso's habits, the argument blamed for an
// error, messages made one line, and a whole run's failures turned into a line and a status.
#include <gtest/gtest.h>

#include <ios>
#include <new>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "pla_commande.h"

namespace {

using arguments = std::vector<std::string>;

// The options of the program as the parser knows them, with or without the options that
// came later (--exact, --shared): the advice must name only what exists.
std::function<bool(const std::string&)> options(bool recentes) {
    // None of espresso's own letters -s, -e or -D is in this set, so the table's rows that use
    // them must be translated. -o is there, yet its espresso forms are still rewritten to
    // --format.
    std::set<std::string> connues{"-j",       "--jobs", "-h",      "--help",  "-o",
                                  "--format", "--ps",   "--stats", "--verify"};
    if (recentes) connues.insert({"--exact", "--shared"});
    // The set is captured by copy because it is local to this call, while the returned function is
    // used after the call ends.
    return [connues](const std::string& nom) { return connues.count(nom) > 0; };
}

// One command line with its single expected outcome, either a translated list or an error text.
struct cas_habitude {
    arguments args;
    bool recentes;
    arguments attendus;  // when `erreur` is empty
    // Empty means that the translation must succeed. Otherwise this is the whole message expected,
    // and `attendus` is not compared.
    const char* erreur;
};

// Rows cover the word attached to its letter and the word given apart: "-D" "qm" is reported as
// -Dqm, while "-ofr" is reported as -o fr. The same input can appear with both values of
// `recentes`: -Dexact is "not offered" without --exact and "use --exact" with it.
const cas_habitude habitudes[] = {
    {{"-s", "f.pla"}, false, {"--stats", "f.pla"}, ""},
    {{"f.pla", "-epos"}, false, {"f.pla", "--ps"}, ""},
    {{"-e", "pos", "f.pla"}, false, {"--ps", "f.pla"}, ""},
    {{"-Dverify", "a.pla", "b.pla"}, false, {"--verify", "a.pla", "b.pla"}, ""},
    {{"-D", "PLAverify", "a.pla", "b.pla"}, false, {"--verify", "a.pla", "b.pla"}, ""},
    {{"-o", "eqntott", "f.pla"}, false, {"--format", "eqntott", "f.pla"}, ""},
    {{"-oblif"}, false, {"--format", "blif"}, ""},
    {{"-o", "fd"}, false, {"--format", "pla"}, ""},
    {{"-of"}, false, {"--format", "pla"}, ""},
    {{"-o", "nope"}, false, {"--format", "nope"}, ""},  // the parser refuses it
    {{"-ofr"}, false, {}, "-o fr: not offered"},
    {{"-o", "kiss"}, false, {}, "-o kiss: not offered"},
    {{"-Dexact", "f.pla"}, false, {}, "-Dexact: not offered"},
    {{"-Dexact", "f.pla"}, true, {}, "-Dexact: use --exact"},
    {{"-D", "qm"}, true, {}, "-Dqm: use --exact"},
    {{"-Dstats"}, false, {}, "-Dstats: not offered; the nearest option is --stats"},
    {{"-Dso"}, false, {}, "-Dso: not offered; without it every output is minimised on its own"},
    {{"-DESPRESSO"}, true, {}, "-DESPRESSO: not offered; the nearest option is --shared"},
    {{"-DESPRESSO"}, false, {}, "-DESPRESSO: not offered"},
    {{"-Dsharp"}, false, {}, "-Dsharp: not offered"},
    {{"-Dno_such_word"}, false, {}, "-Dno_such_word: not offered"},
    {{"-efast"}, false, {}, "-efast: not offered"},
    {{"f.pla", "-D"}, false, {}, "-D needs a word after it"},
    // The program's own options, other words and what follows "--" are left as they are.
    {{"-j", "2", "--ps", "-", "f.pla", "-x"}, false, {"-j", "2", "--ps", "-", "f.pla", "-x"}, ""},
    {{"--", "-s", "-Dexact"}, false, {"--", "-s", "-Dexact"}, ""},
};

TEST(PlaCommande, HabitudesDEspresso) {
    for (const cas_habitude& c : habitudes) {
        std::string trace;
        for (const std::string& a : c.args) trace += a + ' ';
        SCOPED_TRACE(trace + (c.recentes ? "(with --exact and --shared)" : ""));
        try {
            const arguments res = traduire_habitudes(c.args, options(c.recentes));
            // Getting here means nothing was thrown, so a row that expects an error fails on its
            // non-empty text.
            EXPECT_EQ(std::string(c.erreur), "");
            EXPECT_EQ(res, c.attendus);
        } catch (const erreur_commande& e) {
            // A row that expects success has an empty text here, so an unexpected refusal fails
            // and shows its message.
            EXPECT_EQ(e.message, c.erreur);
        }
    }
}

TEST(PlaCommande, LArgumentEnCauseEtLesMessagesDUneLigne) {
    // The option is blamed even though a plain word stands before it. A plain word is named when
    // the list holds no option, and a lone "--" or an empty list gives no blame at all.
    EXPECT_EQ(argument_inattendu({"eqntott", "-o"}), "unknown option -o");
    EXPECT_EQ(argument_inattendu({"g.pla"}), "unexpected argument g.pla");
    EXPECT_EQ(argument_inattendu({"--"}), "");
    EXPECT_EQ(argument_inattendu({}), "");
    // The inner line break becomes a space and the final one is dropped.
    EXPECT_EQ(une_ligne("two\nlines\n"), "two lines");
    // The escape byte is spelled out as four visible characters, so a terminal shows it instead of
    // obeying it.
    EXPECT_EQ(une_ligne("unknown option -\x1b[2J"), "unknown option -\\x1b[2J");
    const std::string long_mot = "unknown option --" + std::string(5000, 'x');
    // The 5017 characters given are cut to 203, so a huge argument cannot flood the error line.
    EXPECT_EQ(une_ligne(long_mot).size(), 203u);
}

// An output that takes `place` bytes and then fails, as a full disk does.
class sortie_limitee : public std::streambuf {
public:
    // No put area is set, so each character goes through overflow and the limit is exact to the
    // byte.
    explicit sortie_limitee(std::size_t place) : place_(place) {}
    std::string recu;

protected:
    int overflow(int c) override {
        // An eof argument carries no character to store, and any result other than eof reports
        // success.
        if (c == traits_type::eof()) return 0;
        // Tested before storing, so `recu` never grows past `place_`. With a place of 3, "equal\n"
        // leaves "equ" and the stream is marked bad.
        if (recu.size() >= place_) return traits_type::eof();
        recu.push_back(static_cast<char>(c));
        return c;
    }

private:
    std::size_t place_;
};

TEST(PlaCommande, EchecsDUneExecutionEnUneLigneEtUnStatut) {
    struct cas_echec {
        std::size_t place;
        bool memoire;
        // What the work itself returns, as opposed to `statut`, which executer_pla must return
        // after weighing the failures.
        int statut_travail;
        int statut;
        const char* err;
    };
    // Lost output gives 1 whether the work returned 0 or 2, and exhausted memory gives 2. A status
    // of 1 without a message is the work's own answer passed through.
    const cas_echec cas[] = {
        {100, false, 0, 0, ""},
        {100, false, 1, 1, ""},  // a difference found, written in full
        {3, false, 0, 1, "quintex-pla: cannot write to standard output\n"},
        {3, false, 2, 1, "quintex-pla: cannot write to standard output\n"},
        {0, false, 0, 1, "quintex-pla: cannot write to standard output\n"},
        {100, true, 0, 2, "quintex-pla: out of memory\n"},
    };
    for (const cas_echec& c : cas) {
        SCOPED_TRACE(std::to_string(c.place) + (c.memoire ? " memory" : ""));
        sortie_limitee tampon(c.place);
        std::ostream out(&tampon);
        std::ostringstream err;
        const int statut = executer_pla(
            [&] {
                out << "equal\n";
                // Thrown after a write that fits in the 100 bytes, so memory is the only failure
                // in that row.
                if (c.memoire) throw std::bad_alloc();
                return c.statut_travail;
            },
            out, err);
        EXPECT_EQ(statut, c.statut);
        EXPECT_EQ(err.str(), c.err);
    }
}

TEST(PlaCommande, UneLectureQuiEchoueNommeSonEntree) {
    std::ostringstream err;
    EXPECT_EQ(en_lisant(
                  "f.pla", [] { return 1; }, err),
              1);
    EXPECT_EQ(err.str(), "");
    // The return type is spelled out because a body that only throws would be deduced as void, and
    // these callers expect a status.
    const auto echec = []() -> int {
        // The text "underflow" must not reach the user: the expected lines carry only the
        // description of the error code.
        throw std::ios_base::failure("underflow", std::make_error_code(std::errc::is_a_directory));
    };
    EXPECT_EQ(en_lisant("<stdin>", echec, err), 2);
    EXPECT_EQ(err.str(), "<stdin>: cannot read: Is a directory\n");
    // Outside it, the same failure is still one line.
    std::ostringstream out, err2;
    // Without en_lisant around it the failure has no input name, so the line starts with the
    // program's name and speaks of "the input".
    EXPECT_EQ(executer_pla(echec, out, err2), 2);
    EXPECT_EQ(err2.str(), "quintex-pla: cannot read the input: Is a directory\n");
}

}  // namespace
