// quintex-pla's views: a function from the command line (--terms, --expr) or one output of a
// file, shown as a Karnaugh map, as the steps of the tabulation and the chart, or as a picture.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "pla.h"

struct options_vues {
    std::optional<std::string> termes, phi, expression, noms, sortie, svg;
    std::optional<int> vars;
    bool kmap = false;
    bool etapes = false;
    // Whether the views' part of the program runs (a function on the command line, or a view).
    bool actives() const {
        return termes || phi || expression || noms || vars || sortie || svg || kmap || etapes;
    }
};

// Runs the views' part: the function from the options or from `fichier` (a PLA; standard
// input when empty or "-"), minimised once; --kmap and --steps print their views on `out`,
// and without them the result is written as for a file (a PLA, or with --equations the
// equation); --svg writes the picture. Returns the exit status: 0; 1 when --check fails; 2 for
// bad usage or a refused function, with one line on `err`.
int traiter_vues(const options_vues& v, const options_pla& opt, const std::string& fichier, std::ostream& out,
                 std::ostream& err);
