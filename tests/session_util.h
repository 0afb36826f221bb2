// Runs whole sessions, or one dialogue step, on strings for the unit tests.
#pragma once

#include <functional>
#include <string>

#include "console.h"

struct resultat_session {
    std::string sortie;
    int statut = 0;
};

// The whole program (banner, menu, dialogue) with `entree` as its input.
resultat_session lancer_session(const std::string& entree);

// Calls `etape` on a console reading `entree`; returns what it wrote. A fin_de_session thrown
// by the step is caught, and `fini` (when given) is set to true.
std::string avec_console(const std::string& entree, const std::function<void(console&)>& etape,
                         bool* fini = nullptr);
