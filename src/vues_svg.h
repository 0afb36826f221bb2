// The Karnaugh map, and with the steps the prime implicant chart, as an SVG picture: each
// product of the cover a rounded outline of its own colour (a group that wraps around drawn at
// both edges), a legend with the products.
#pragma once

#include <string>

#include "vues.h"

// The picture; with `tableau`, the chart below the map (alone beyond 6 variables). Throws
// erreur_vue when there is nothing to draw (a map beyond 6 variables without the chart, a
// chart beyond 8).
std::string svg(const minimisation_vue& m, bool tableau);
