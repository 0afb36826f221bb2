#include "scrut.h"
