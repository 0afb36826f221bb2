/*
 * Prints the start-up banner, a fixed frame 40 characters wide in which the descriptive lines are
 * padded to fit.
 */
#include "mess.h"

#include <ostream>
#include <string>
#include <string_view>

namespace {

// A maker's line: tab, asterisk, six spaces, the text left-aligned in 32 columns, asterisk.
std::string ligne_cadre(std::string_view texte) {
    // The text must have at most 32 characters, since 32 - texte.size() is unsigned and would wrap
    // to a huge count beyond that. "Minimisation de fonctions" has 25, so 7 spaces follow it.
    std::string ligne = "\t*      ";
    ligne.append(texte);
    ligne.append(32 - texte.size(), ' ');
    ligne.append("*\n");
    return ligne;
}

}  // namespace

void message(std::ostream& out) {
    out << "\t****************************************\n";
    out << "\t*                                      *\n";
    out << "\t*                                      *\n";
    out << "\t*                 QUINTEX   v1.0       *\n";
    out << "\t*                                      *\n";
    out << "\t*                                      *\n";
    out << "\t*                                      *\n";
    out << ligne_cadre("Minimisation de fonctions");
    out << ligne_cadre("booleennes (Quine-McCluskey)");
    out << ligne_cadre("Equations de bascules D, JK, T");
    out << ligne_cadre("Conception de circuits logiques");
    out << "\t*                                      *\n";
    out << "\t****************************************\n";
}
