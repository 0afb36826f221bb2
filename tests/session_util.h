// Runs whole sessions, or one dialogue step, on strings for the unit tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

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

// What a terminal shows of `texte`: one string per line, a backspace moving the cursor one
// column left so that the next character overwrites the one there.
std::vector<std::string> ecran(const std::string& texte);

// `s` without the blanks around it.
std::string sans_blancs_autour(const std::string& s);

// The formulas a session printed after each "F = ", as shown on screen, line by line.
std::vector<std::vector<std::string>> formules(const std::string& sortie);
