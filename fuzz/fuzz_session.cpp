// libFuzzer target: one whole session (banner, main menu, either dialogue) on the fuzzer's
// bytes as standard input, the output discarded. The session returns instead of exiting, so
// every input runs in the same process. The plain target runs the minimisations on a team of
// four threads, kept from one input to the next as the program keeps its own for a session,
// so that the threaded code is fuzzed too.
//
// Built with QUINTEX_FUZZ_MAX_VARIABLES=N, the target ends the input at a reply to a count of
// variables that is not a number from 0 to N, or at an external count that brings the
// internal and external counts together above N. The program itself is unchanged: it sees an
// input that ends there. Executions then stay short, so the fuzzer spends its time on long
// lists, expressions and state tables instead. (Refused counts are left to the plain target.)
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

#include "console.h"
#include "scrut.h"
#include "sim.h"
#include "travaux.h"

namespace {

// An output buffer that throws everything away.
class puits : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

#ifdef QUINTEX_FUZZ_MAX_VARIABLES

constexpr long max_variables = QUINTEX_FUZZ_MAX_VARIABLES;

// An output buffer that throws everything away but keeps the last characters written, so
// that the input side knows which question a line answers.
class puits_memoire : public std::streambuf {
public:
    bool finit_par(std::string_view fin) const { return std::string_view(fin_).ends_with(fin); }

protected:
    int overflow(int c) override {
        if (c != traits_type::eof()) garder(std::string_view(reinterpret_cast<const char*>(&c), 1));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        garder(std::string_view(s, static_cast<std::size_t>(n)));
        return n;
    }

private:
    void garder(std::string_view s) {
        fin_.append(s);
        if (fin_.size() > 128) fin_.erase(0, fin_.size() - 64);
    }
    std::string fin_;
};

// The value a numeric reply line has for the program, read by the program's own reader:
// the number, or 100 when the line is no number.
long valeur_reponse(std::string_view ligne) {
    std::istringstream entree(std::string(ligne) + '\n');
    std::ostringstream ignore;
    console con(entree, ignore);
    const reponse r = lire_nombre(con);
    return r.nombre ? r.valeur : 100;
}

// Serves the input one line at a time; before handing out a line that answers a count of
// variables, checks the count against the cap and ends the input instead when it exceeds it.
class entree_plafonnee : public std::streambuf {
public:
    entree_plafonnee(std::string donnees, const puits_memoire& sortie)
        : donnees_(std::move(donnees)), sortie_(sortie) {}

protected:
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (fini_ || pos_ >= donnees_.size()) return traits_type::eof();
        std::size_t fin = donnees_.find('\n', pos_);
        fin = fin == std::string::npos ? donnees_.size() : fin + 1;
        std::string_view ligne(donnees_.data() + pos_, fin - pos_);
        if (!ligne.empty() && ligne.back() == '\n') ligne.remove_suffix(1);
        if (!accepter(valeur_reponse(ligne))) {
            fini_ = true;
            return traits_type::eof();
        }
        char* debut = donnees_.data() + pos_;
        setg(debut, debut, donnees_.data() + fin);
        pos_ = fin;
        return traits_type::to_int_type(*gptr());
    }

private:
    bool accepter(long v) {
        const bool dans_plafond = v >= 0 && v <= max_variables;
        if (sortie_.finit_par("Nombre de variables ? ")) return dans_plafond;
        if (sortie_.finit_par("Nombre de variables internes ? ")) {
            internes_ = v;
            return dans_plafond;
        }
        if (sortie_.finit_par("Nombre de variables externes (entrees) ? "))
            return dans_plafond && internes_ + v <= max_variables;
        return true;
    }

    std::string donnees_;
    const puits_memoire& sortie_;
    std::size_t pos_ = 0;
    long internes_ = 0;
    bool fini_ = false;
};

#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string octets(reinterpret_cast<const char*>(data), size);
#ifdef QUINTEX_FUZZ_MAX_VARIABLES
    puits_memoire tampon;
    std::ostream sortie(&tampon);
    entree_plafonnee lignes(std::move(octets), tampon);
    std::istream entree(&lignes);
    session(entree, sortie);
#else
    puits tampon;
    std::ostream sortie(&tampon);
    std::istringstream entree(std::move(octets));
    static equipe eq(4);
    std::ostream erreurs(nullptr);
    session(entree, sortie, erreurs, eq);
#endif
    return 0;
}
