#include "sequent.h"
