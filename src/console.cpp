#include "console.h"

#include <ios>
#include <istream>
#include <ostream>
#include <streambuf>

namespace {

// White space as the C library's isspace sees it in the "C" locale.
bool blanc(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

constexpr int eof = std::streambuf::traits_type::eof();

// For the life of the object, an extraction from `entree` lets what it caught go on (a read
// error, or memory running out for a long word) instead of only marking the stream bad.
class erreurs_transmises {
public:
    explicit erreurs_transmises(std::istream& entree) : entree_(entree), avant_(entree.exceptions()) {
        entree_.clear();
        entree_.exceptions(std::ios_base::badbit);
    }
    ~erreurs_transmises() {
        entree_.clear();
        entree_.exceptions(avant_);
    }
    erreurs_transmises(const erreurs_transmises&) = delete;
    erreurs_transmises& operator=(const erreurs_transmises&) = delete;

private:
    std::istream& entree_;
    std::ios_base::iostate avant_;
};

}  // namespace

console::console(std::istream& entree, std::ostream& sortie) : entree_(entree), sortie_(sortie) {}

console::~console() { deverser(); }

void console::ecrire(std::string_view texte) {
    invites_.append(texte);
    if (invites_.size() >= invites_max) deverser();
}

void console::deverser() {
    if (invites_.empty()) return;
    const auto n = static_cast<std::streamsize>(invites_.size());
    if (sortie_) {
        bool ecrit = false;
        try {
            ecrit = sortie_.rdbuf()->sputn(invites_.data(), n) == n;
        } catch (...) {
            // As the stream's own insertion: a failing buffer marks the stream bad.
        }
        if (!ecrit) sortie_.setstate(std::ios_base::badbit);
    }
    invites_.clear();
}

void console::vider() {
    deverser();
    sortie_.flush();
    if (!sortie_) throw echec_ecriture{};
}

int console::regarde() {
    std::streambuf* sb = entree_.rdbuf();
    // in_avail: what the buffer holds, else what the system says can be read without waiting.
    if (sb->in_avail() <= 0) vider();
    try {
        return sb->sgetc();
    } catch (const std::ios_base::failure&) {
        throw echec_lecture{};
    }
}

int console::prend(std::streamsize& dispo) {
    std::streambuf* sb = entree_.rdbuf();
    if (dispo <= 0) {
        dispo = sb->in_avail();
        if (dispo <= 0) vider();
    }
    try {
        const int c = sb->sbumpc();
        --dispo;
        return c;
    } catch (const std::ios_base::failure&) {
        throw echec_lecture{};
    }
}

void console::jeter_attente() {
    if (!attente_) return;
    attente_ = false;
    std::streamsize dispo = 0;
    for (int c = prend(dispo); c != eof; c = prend(dispo))
        if (c == '\n') return;
}

std::string console::lire_ligne() {
    if (!sortie_) throw echec_ecriture{};
    jeter_attente();
    std::streamsize dispo = 0;
    int c = prend(dispo);
    if (c == eof) throw fin_de_session{0};
    std::string ligne;
    while (c != eof && c != '\n') {
        ligne.push_back(static_cast<char>(c));
        c = prend(dispo);
    }
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    return ligne;
}

std::optional<std::string> console::lire_mot() {
    if (!sortie_) throw echec_ecriture{};
    int c = regarde();
    while (c != eof && blanc(c)) {
        entree_.rdbuf()->sbumpc();
        c = regarde();
    }
    if (c == eof) return std::nullopt;
    // The word itself is taken by the stream's extractor, which scans the input buffer a
    // block at a time and stops before the same white space (the "C" locale's).
    std::string mot;
    try {
        const erreurs_transmises garde(entree_);
        entree_ >> mot;
    } catch (const std::ios_base::failure&) {
        throw echec_lecture{};
    }
    attente_ = true;
    return mot;
}
