#include "entree.h"
