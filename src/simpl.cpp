#include "simpl.h"
