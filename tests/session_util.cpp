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
