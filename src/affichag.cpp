#include "affichag.h"
