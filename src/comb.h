// Combinational dialogue.
#pragma once

#include "console.h"
#include "travaux.h"

// Asks for the input form, the number of variables (0 to 14), the function (term numbers and
// names, or names and an expression) and prints its minimised forms until the user leaves.
// A rejected expression ends the session at once: throws fin_de_session{0}.
void comb(console& con, equipe& eq = equipe_seule());
