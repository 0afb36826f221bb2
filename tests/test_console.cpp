// Console input layer: when the output is flushed, line ends with a carriage return, and the
// failures of the input and the output as whole sessions see them.
#include "console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "session_util.h"
#include "sim.h"

namespace {

// An output that keeps what was flushed apart from what is still buffered, and counts the
// times it hands text on (as a file descriptor counts write calls).
class ecran : public std::streambuf {
public:
    ecran() { setp(tampon_, tampon_ + sizeof tampon_); }
    const std::string& affiche() const { return affiche_; }
    bool en_attente() const { return pptr() != pbase(); }
    int ecritures() const { return ecritures_; }

protected:
    int overflow(int c) override {
        vide();
        if (c != traits_type::eof()) {
            *pptr() = static_cast<char>(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        vide();
        return 0;
    }

private:
    void vide() {
        if (pptr() == pbase()) return;
        affiche_.append(pbase(), pptr());
        ++ecritures_;
        setp(tampon_, tampon_ + sizeof tampon_);
    }
    char tampon_[256];
    std::string affiche_;
    int ecritures_ = 0;
};

// A keyboard: one line at a time, each only when the program asks for more, with nothing
// waiting in between. At every wait it notes whether output was left unflushed.
class clavier : public std::streambuf {
public:
    clavier(std::vector<std::string> lignes, const ecran& sortie) : lignes_(std::move(lignes)), sortie_(sortie) {}
    int attentes_sans_invite = 0;
    int attentes = 0;

protected:
    std::streamsize showmanyc() override { return 0; }
    int underflow() override {
        if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
        ++attentes;
        if (sortie_.en_attente()) ++attentes_sans_invite;
        if (suivante_ == lignes_.size()) return traits_type::eof();
        ligne_ = lignes_[suivante_++];
        setg(ligne_.data(), ligne_.data(), ligne_.data() + ligne_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<std::string> lignes_;
    std::size_t suivante_ = 0;
    std::string ligne_;
    const ecran& sortie_;
};

// A combinational session with names and an expression, one of terms with don't-cares, and a
// sequential one with names and rejected replies.
const std::vector<std::vector<std::string>> sessions = {
    {"1\n", "2\n", "3\n", "1\n", "x y\n", "z\n", "x*/y+z tail\n", "1\n", "2\n", "3\n"},
    {"1\n", "1\n", "3\n", "1\n", "3\n", "3\n", "\n", "7\n", "\n", "2\n", "1\n", "2\n", "3\n"},
    {"2\n", "2\n", "1\n", "1\n", "e\n", "p\n", "q\n", "0\n", "e\n", "9\n", "1\n", "/e\n", "0\n", "5\n", "1\n",
     "x\n", "\n", "1\n", "2\n", "3\n", "5\n", "4\n"},
};

TEST(Console, AuClavierChaqueInviteEstAfficheeAvantLAttente) {
    for (const auto& lignes : sessions) {
        ecran e;
        std::ostream sortie(&e);
        clavier c(lignes, e);
        std::istream entree(&c);
        EXPECT_EQ(session(entree, sortie), 0);
        EXPECT_EQ(c.attentes, static_cast<int>(lignes.size()));  // one wait per line
        EXPECT_EQ(c.attentes_sans_invite, 0) << lignes[0] << lignes[1];
    }
}

TEST(Console, LesReponsesDejaArriveesNeVidentPasLaSortie) {
    // Also three hundred term numbers typed: one prompt each.
    std::string termes = "1\n1\n10\n";
    for (int t = 0; t < 300; ++t) termes += std::to_string(3 * t) + "\n";
    std::vector<std::string> textes = {termes + "\n\n2\n1\n3\n"};
    for (const auto& lignes : sessions) {
        textes.emplace_back();
        for (const std::string& l : lignes) textes.back() += l;
    }
    for (const std::string& tout : textes) {
        ecran e;
        std::ostream sortie(&e);
        std::istringstream entree(tout);
        EXPECT_EQ(session(entree, sortie), 0);
        EXPECT_EQ(e.affiche(), lancer_session(tout).sortie);
        // Only full buffers and the end of the session hand text on.
        EXPECT_LE(e.ecritures(), static_cast<int>(e.affiche().size() / 256) + 2) << tout;
    }
}

std::string en_crlf(const std::string& lf) {
    std::string r;
    for (char c : lf) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return r;
}

TEST(Console, FinsDeLigneCrLfCommeLf) {
    for (const auto& lignes : sessions) {
        std::string lf;
        for (const std::string& l : lignes) lf += l;
        const resultat_session a = lancer_session(lf), b = lancer_session(en_crlf(lf));
        EXPECT_EQ(b.sortie, a.sortie);
        EXPECT_EQ(b.statut, a.statut);
    }
    // A carriage return before the end of the input ends the last line; alone it is an empty
    // line; a second one is part of the reply.
    std::string lignes[3];
    avec_console("3\r\r\n\r", [&](console& con) {
        for (std::string& l : lignes) l = con.lire_ligne();
    });
    EXPECT_EQ(lignes[0], "3\r");
    EXPECT_EQ(lignes[1], "");
    avec_console("12\r", [&](console& con) { lignes[2] = con.lire_ligne(); });
    EXPECT_EQ(lignes[2], "12");
}

// An output whose every write fails, as on a full disk or a closed descriptor.
class sortie_en_echec : public std::streambuf {
protected:
    int overflow(int) override { return traits_type::eof(); }
    int sync() override { return -1; }
};

TEST(Console, SortieImpossibleTermineLaSessionALaLectureSuivante) {
    // A main menu that never gets 1 or 2 would read the whole input.
    std::string refus;
    for (int k = 0; k < 1000; ++k) refus += "9\n";
    sortie_en_echec tampon;
    std::ostream sortie(&tampon);
    std::istringstream entree(refus);
    std::ostringstream erreurs;
    EXPECT_EQ(session(entree, sortie, erreurs), 1);
    EXPECT_EQ(erreurs.str(), "quintex: ecriture impossible sur la sortie standard\n");
    EXPECT_EQ(entree.tellg(), 0);  // nothing read once the failure was seen
}

// An input whose reads fail the way a file buffer's do.
class entree_en_echec : public std::streambuf {
protected:
    int underflow() override { throw std::ios_base::failure("read error"); }
};

TEST(Console, LectureImpossibleTermineLaSession) {
    entree_en_echec tampon;
    std::istream entree(&tampon);
    std::ostringstream sortie, erreurs;
    EXPECT_EQ(session(entree, sortie, erreurs), 1);
    EXPECT_EQ(erreurs.str(), "quintex: lecture impossible sur l'entree standard\n");
    EXPECT_NE(sortie.str().find("\tChoix ? "), std::string::npos);  // what came before is out
}

// The standard input's own buffer (the one the program reads through) on streams that cannot
// be read: a pipe with nothing waiting in non-blocking mode, a directory, a closed descriptor.
int session_sur(std::FILE* f, std::string& sortie_lue, std::string& erreurs_lues) {
    __gnu_cxx::stdio_filebuf<char> tampon(f, std::ios_base::in, 64);
    std::istream entree(&tampon);
    std::ostringstream sortie, erreurs;
    const int statut = session(entree, sortie, erreurs);
    sortie_lue = sortie.str();
    erreurs_lues = erreurs.str();
    return statut;
}

TEST(Console, DescripteursIllisibles) {
    const std::string message = "quintex: lecture impossible sur l'entree standard\n";
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    ASSERT_EQ(fcntl(tube[0], F_SETFL, fcntl(tube[0], F_GETFL) | O_NONBLOCK), 0);
    std::FILE* vide = fdopen(tube[0], "r");
    std::FILE* repertoire = fdopen(open(".", O_RDONLY | O_DIRECTORY), "r");
    std::FILE* ferme = fdopen(dup(tube[0]), "r");
    ASSERT_TRUE(vide && repertoire && ferme);
    close(fileno(ferme));
    std::string sortie, erreurs;
    for (std::FILE* f : {vide, repertoire, ferme}) {
        EXPECT_EQ(session_sur(f, sortie, erreurs), 1) << fileno(f);
        EXPECT_EQ(erreurs, message) << fileno(f);
    }
    // Replies first, then the expression's word cannot be read.
    ASSERT_EQ(write(tube[1], "1\n2\n3\n2\n", 8), 8);
    EXPECT_EQ(session_sur(vide, sortie, erreurs), 1);
    EXPECT_EQ(erreurs, message);
    EXPECT_EQ(sortie.substr(sortie.size() - 22), "\tExpression logique : ");
    std::fclose(vide);
    std::fclose(repertoire);
    std::fclose(ferme);
    close(tube[1]);
}

}  // namespace
