// Numeric reply reader: every number of the dialogue is typed through it.
#pragma once

#include "console.h"
#include "pointeur.h"

// One numeric reply. Both fields are always set, so that a caller's test of the value never
// reads an unset one: `valeur` is 0 when the line is no number.
struct reponse {
    bool nombre = false;
    entier valeur = 0;
};

// Reads one fresh line. A line of digits only (at least one) gives the value of the digit
// string modulo 2^16 as a 16-bit signed number; any other line gives no number.
reponse lire_nombre(console& con);

// The same reply with the program-wide "no number" value 100 for a line that is no number.
entier scrut(console& con);
