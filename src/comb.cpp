#include "comb.h"
