// Numeric reply reader: every number of the dialogue is typed through it.
#pragma once

#include <optional>

#include "console.h"
#include "pointeur.h"

// Reads one fresh line. A line of digits only (at least one) gives the value of the digit
// string modulo 2^16 as a 16-bit signed number; any other line gives nothing.
std::optional<entier> lire_nombre(console& con);

// The same reply with the program-wide "no number" value 100 for a line that is no number.
entier scrut(console& con);
