// Combinational dialogue.
#pragma once

#include "console.h"

void comb(console& con);
