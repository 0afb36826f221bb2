#include "console.h"

#include <istream>
#include <ostream>
#include <streambuf>

namespace {

// White space as the C library's isspace sees it in the "C" locale.
bool blanc(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

console::console(std::istream& entree, std::ostream& sortie) : entree_(entree), sortie_(sortie) {}

void console::jeter_attente() {
    if (!attente_) return;
    attente_ = false;
    std::streambuf* sb = entree_.rdbuf();
    for (int c = sb->sbumpc(); c != std::streambuf::traits_type::eof(); c = sb->sbumpc())
        if (c == '\n') return;
}

std::string console::lire_ligne() {
    sortie_.flush();
    jeter_attente();
    std::streambuf* sb = entree_.rdbuf();
    constexpr int eof = std::streambuf::traits_type::eof();
    int c = sb->sbumpc();
    if (c == eof) throw fin_de_session{0};
    std::string ligne;
    while (c != eof && c != '\n') {
        ligne.push_back(static_cast<char>(c));
        c = sb->sbumpc();
    }
    return ligne;
}

std::optional<std::string> console::lire_mot() {
    sortie_.flush();
    std::streambuf* sb = entree_.rdbuf();
    constexpr int eof = std::streambuf::traits_type::eof();
    int c = sb->sgetc();
    while (c != eof && blanc(c)) c = sb->snextc();
    if (c == eof) return std::nullopt;
    std::string mot;
    while (c != eof && !blanc(c)) {
        mot.push_back(static_cast<char>(c));
        c = sb->snextc();
    }
    attente_ = true;
    return mot;
}
