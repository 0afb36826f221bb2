/*
 * Feeds strings to the dialogue and turns its output into lines that tests can compare.
 * lancer_session and avec_console put string streams in place of the terminal; formules cuts the
 * formulas out of such output and replays each through ecran.
 */
#include "session_util.h"

#include <sstream>

#include "sim.h"

resultat_session lancer_session(const std::string& entree) {
    std::istringstream in(entree);
    std::ostringstream out;
    int statut = session(in, out);
    return {out.str(), statut};
}

std::string avec_console(const std::string& entree, const std::function<void(console&)>& etape, bool* fini) {
    std::istringstream in(entree);
    std::ostringstream out;
    console con(in, out);
    if (fini) *fini = false;
    try {
        etape(con);
    } catch (const fin_de_session&) {
        if (fini) *fini = true;
    }
    return out.str();
}

std::vector<std::string> ecran(const std::string& texte) {
    std::vector<std::string> lignes(1);
    std::size_t col = 0;
    for (char c : texte) {
        if (c == '\n') {
            lignes.emplace_back();
            col = 0;
        } else if (c == '\b') {
            if (col > 0) --col;
        } else {
            std::string& l = lignes.back();
            // A backspace only moves the cursor, so "a*\b " ends as "a " once the blank replaces
            // the star.
            if (col < l.size())
                l[col] = c;
            else
                l.push_back(c);
            ++col;
        }
    }
    return lignes;
}

std::string sans_blancs_autour(const std::string& s) {
    const auto d = s.find_first_not_of(' ');
    if (d == std::string::npos) return "";
    return s.substr(d, s.find_last_not_of(' ') - d + 1);
}

std::vector<std::vector<std::string>> formules(const std::string& sortie) {
    std::vector<std::vector<std::string>> f;
    for (std::size_t p = sortie.find("F = "); p != std::string::npos; p = sortie.find("F = ", p)) {
        p += 4;
        const std::size_t fin = sortie.find("\n\n", p);
        f.push_back(ecran(sortie.substr(p, fin - p)));
        // Without a closing blank line fin is npos: the formula runs to the end of the text and
        // the next search finds nothing.
        p = fin;
    }
    return f;
}
