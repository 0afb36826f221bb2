#include "liste.h"
