// One whole session of the program: banner, main menu and the chosen dialogue.
#pragma once

#include <iosfwd>

#include "travaux.h"

// Runs a session reading replies from `entree` and writing to `sortie`; returns the exit
// status: 0 at the end of the dialogue, at the end of the input or on a rejected expression;
// 1 when the output cannot be written or the input cannot be read; 2 when memory runs out.
// Each failure writes one line to `erreurs`, and nothing else ever does.
int session(std::istream& entree, std::ostream& sortie, std::ostream& erreurs, equipe& eq = equipe_seule());

// The same session with the failure lines thrown away.
int session(std::istream& entree, std::ostream& sortie);
