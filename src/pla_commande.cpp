#include "pla_commande.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ios>
#include <istream>
#include <new>
#include <ostream>
#include <string_view>

namespace {

// espresso's output types that quintex-pla's PLA is (it has no don't-care rows: an on-set
// file is both), and those it cannot write.
bool type_pla_espresso(std::string_view t) { return t == "f" || t == "fd"; }
bool type_non_offert(std::string_view t) {
    return t == "fr" || t == "fdr" || t == "pleasure" || t == "kiss" || t == "cons";
}

// -o WORD: the format option that says it.
std::vector<std::string> format(const std::string& mot) {
    if (type_non_offert(mot)) throw erreur_commande{"-o " + mot + ": not offered"};
    return {"--format", type_pla_espresso(mot) ? "pla" : mot};
}

// -D WORD: espresso's subcommands. Only the verification is quintex-pla's.
std::vector<std::string> sous_commande(const std::string& mot,
                                       const std::function<bool(const std::string&)>& connue) {
    const std::string habitude = "-D" + mot;
    if (mot == "verify" || mot == "PLAverify") return {"--verify"};
    if ((mot == "exact" || mot == "qm") && connue("--exact"))
        throw erreur_commande{habitude + ": use --exact"};
    if (mot == "stats") throw erreur_commande{habitude + ": not offered; the nearest option is --stats"};
    if (mot == "so" || mot == "single_output")
        throw erreur_commande{habitude + ": not offered; without it every output is minimised on its own"};
    // espresso's own method shares products between outputs.
    if (mot == "ESPRESSO" && connue("--shared"))
        throw erreur_commande{habitude + ": not offered; the nearest option is --shared"};
    throw erreur_commande{habitude + ": not offered"};
}

// -e WORD: espresso's variants of its own method; only the product of sums is quintex-pla's.
std::vector<std::string> variante(const std::string& mot) {
    if (mot == "pos") return {"--ps"};
    throw erreur_commande{"-e" + mot + ": not offered"};
}

}  // namespace

std::vector<std::string> traduire_habitudes(const std::vector<std::string>& args,
                                            const std::function<bool(const std::string&)>& connue) {
    std::vector<std::string> res;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--") {
            res.insert(res.end(), args.begin() + static_cast<std::ptrdiff_t>(k), args.end());
            break;
        }
        const bool courte = a.size() >= 2 && a[0] == '-' && a[1] != '-';
        const std::string lettre = courte ? a.substr(0, 2) : "";
        if (!courte || (lettre != "-o" && connue(lettre))) {
            res.push_back(a);
            continue;
        }
        if (a == "-s") {
            res.push_back("--stats");
            continue;
        }
        if (lettre != "-o" && lettre != "-D" && lettre != "-e") {
            res.push_back(a);
            continue;
        }
        // The word is joined to the letter or is the next argument, as espresso reads it.
        std::string mot = a.substr(2);
        if (mot.empty()) {
            if (k + 1 == args.size()) throw erreur_commande{lettre + " needs a word after it"};
            mot = args[++k];
        }
        std::vector<std::string> options = lettre == "-o"   ? format(mot)
                                           : lettre == "-D" ? sous_commande(mot, connue)
                                                            : variante(mot);
        res.insert(res.end(), options.begin(), options.end());
    }
    return res;
}

std::string argument_inattendu(const std::vector<std::string>& restants) {
    for (const std::string& a : restants)
        if (a.size() > 1 && a[0] == '-' && a != "--") return "unknown option " + a;
    for (const std::string& a : restants)
        if (a != "--") return "unexpected argument " + a;
    return "";
}

std::string une_ligne(const std::string& message) {
    constexpr std::size_t longueur_max = 200;
    static const char hex[] = "0123456789abcdef";
    std::string res;
    for (char c : message) {
        if (res.size() >= longueur_max) {
            res += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r' || c == '\t')
            res += ' ';
        else if (u < 0x20 || u == 0x7f)
            res += std::string("\\x") + hex[u >> 4] + hex[u & 15];
        else
            res += c;
    }
    while (!res.empty() && res.back() == ' ') res.pop_back();
    return res;
}

bool ouvrir_lecture(const std::string& nom, std::ifstream& in, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(nom, ec)) {
        err << une_ligne(nom) << ": cannot read: is a directory\n";
        return false;
    }
    in.open(nom, std::ios::binary);
    if (!in) {
        err << une_ligne(nom) << ": cannot read: " << std::strerror(errno) << '\n';
        return false;
    }
    signaler_les_echecs(in);
    return true;
}

void tenir_les_descripteurs() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open gives the lowest free number: fd itself, the lower ones being open by now.
        const int pris = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (pris != -1 && pris != fd) close(pris);
    }
}

void signaler_les_echecs(std::istream& in) { in.exceptions(std::ios::badbit); }

int en_lisant(const std::string& nom, const std::function<int()>& travail, std::ostream& err) {
    try {
        return travail();
    } catch (const std::ios_base::failure& e) {
        err << une_ligne(nom) << ": cannot read: " << e.code().message() << '\n';
        return 2;
    }
}

namespace {

// The reasons a write fails for, which errno may still hold after the run; any other value
// was left by something else.
bool raison_d_ecriture(int e) {
    return e == ENOSPC || e == EFBIG || e == EBADF || e == EIO || e == EDQUOT || e == EPIPE;
}

}  // namespace

int executer_pla(const std::function<int()>& travail, std::ostream& out, std::ostream& err) {
    int statut = 0;
    errno = 0;
    try {
        statut = travail();
    } catch (const std::bad_alloc&) {
        // Nothing here allocates: the message is a literal, the stream unbuffered or its own.
        err << "quintex-pla: out of memory\n";
        err.flush();
        return 2;
    } catch (const std::ios_base::failure& e) {
        err << "quintex-pla: cannot read the input: " << e.code().message() << '\n';
        return 2;
    }
    // The output may have failed at any write, part of it gone out; the flush shows a failure
    // of the last part. The system's reason is the failed write's, kept in errno.
    out.flush();
    if (!out) {
        const int e = errno;
        err << "quintex-pla: cannot write to standard output";
        if (raison_d_ecriture(e)) err << ": " << std::strerror(e);
        err << '\n';
        return 1;
    }
    return statut;
}
