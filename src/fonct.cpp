#include "fonct.h"
