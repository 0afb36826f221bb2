// A function given on the command line in the dialogue's notations: term numbers (the heaviest
// variable first in the numbering) with don't-care terms, or a sum of products.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "vues.h"

// A function that the dialogue's rules refuse: one line saying why.
struct erreur_vue : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The names of --names ("x,y,z"), heaviest first: each a run of letters and digits, as an
// expression can write it, each once.
std::vector<std::string> lire_noms(const std::string& texte);

// --terms and --dc: comma-separated numbers below 2^n, in the order given. n is `vars` when
// given, else the count of `noms` when given, else the fewest variables (at least 1) holding
// every term.
fonction_vue depuis_termes(const std::string& uns, const std::string& phi, std::optional<int> vars,
                           const std::vector<std::string>& noms);

// --expr: a sum of products over the letters a, b, ... or over `noms`; n is `vars` when given,
// else the count of `noms`, else up to the last letter the text uses. "1" alone is the constant.
fonction_vue depuis_expression(const std::string& texte, std::optional<int> vars,
                               const std::vector<std::string>& noms);
