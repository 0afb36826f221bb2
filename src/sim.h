// One whole session of the program: banner, main menu and the chosen dialogue.
#pragma once

#include <iosfwd>

// Runs a session reading replies from `entree` and writing to `sortie`; returns the exit
// status (0 also when the input ends or an expression is not accepted).
int session(std::istream& entree, std::ostream& sortie);
