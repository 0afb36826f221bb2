// Start-up banner.
#pragma once

#include <iosfwd>

// Prints the 13 framed banner lines.
void message(std::ostream& out);
