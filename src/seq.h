// Sequential dialogue: counts, names, state table, flip-flop equations.
#pragma once

#include "console.h"

void seq(console& con);
