#include "incomp.h"
