/*
 * Builds a function from command-line text, either lists of term numbers or an expression, and
 * refuses bad input with an erreur_vue that names the option. Both entry points follow the same
 * order: settle the number of variables (given by --vars or --names, else deduced from the text),
 * check the names against it, then produce the terms. That order matters, since the limit on the
 * count is what keeps the later shifts by n in range. The names come from lire_noms, which checks
 * each one before the entry points receive them.
 */
#include "vues_entree.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "lex.h"

namespace {

// The messages below spell this limit out as "14", "2^14 - 1" and "a to n", so they have to change
// with it.
constexpr int variables_max = 14;

bool alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Cuts at commas and trims blanks around each piece: "1, 2" gives "1" and "2". An empty text gives
// no piece at all, but "1," gives "1" and an empty piece, which nombres and lire_noms both refuse.
std::vector<std::string> morceaux(const std::string& texte) {
    std::vector<std::string> l;
    if (texte.empty()) return l;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = texte.find(',', debut);
        std::string m = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        const auto a = m.find_first_not_of(' '), b = m.find_last_not_of(' ');
        l.push_back(a == std::string::npos ? std::string() : m.substr(a, b - a + 1));
        if (fin == std::string::npos) return l;
        debut = fin + 1;
    }
}

int verifier_vars(int n) {
    if (n < 0 || n > variables_max)
        throw erreur_vue("--vars " + std::to_string(n) + ": from 0 to 14 variables");
    return n;
}

// An empty list means that no names were given and passes for any n.
void verifier_noms(const std::vector<std::string>& noms, int n) {
    if (!noms.empty() && static_cast<int>(noms.size()) != n)
        throw erreur_vue("--names gives " + std::to_string(noms.size()) + " names for " + std::to_string(n) +
                         " variables");
}

std::vector<int> nombres(const std::string& option, const std::string& texte) {
    std::vector<int> l;
    for (const std::string& m : morceaux(texte)) {
        int x = 0;
        const auto [fin, ec] = std::from_chars(m.data(), m.data() + m.size(), x);
        // from_chars stops at the first character it cannot use, so the end is compared too: "12x"
        // is refused. It accepts a minus sign, hence the test on x, and reports a number too large
        // for int through ec.
        if (m.empty() || ec != std::errc() || fin != m.data() + m.size() || x < 0)
            throw erreur_vue(option + ": '" + m + "' is not a term number");
        l.push_back(x);
    }
    return l;
}

liste_mint en_liste(const std::string& option, const std::vector<int>& l, int n) {
    liste_mint r;
    for (const int t : l) {
        // n is at most 14 here, so the shift cannot overflow. With n = 3 the terms 0 to 7 pass and
        // 8 is refused; with n = 0 only term 0 passes.
        if (t >= (1 << n))
            throw erreur_vue(option + ": term " + std::to_string(t) + " does not fit " + std::to_string(n) +
                             " variables (0 to " + std::to_string((1 << n) - 1) + ")");
        r.push_back(new_mint(static_cast<entier>(t)));
    }
    return r;
}

std::string liste_noms(const std::vector<std::string>& noms) {
    std::string s;
    for (std::size_t j = 0; j < noms.size(); ++j) s += (j == 0 ? "" : ", ") + noms[j];
    return s;
}

// Why the scanner refused `texte`, having stopped at `pos`.
std::string refus(const std::string& texte, std::size_t pos, int n, const std::vector<std::string>& noms) {
    const std::string dans = " in '" + texte + "'";
    // The scanner consumes an identifier before it tells it is none.
    std::size_t debut = pos;
    while (debut > 0 && alnum(texte[debut - 1])) --debut;
    // The word just before `pos` is taken as the culprit: for "a*bc" stopped at 4, debut goes back
    // to 2 and mot is "bc". If no letter or digit comes just before, the fault is at `pos` itself.
    if (debut < pos) {
        const std::string mot = texte.substr(debut, pos - debut);
        if (!noms.empty()) return "'" + mot + "' is not one of the names " + liste_noms(noms) + dans;
        if (mot.size() > 1 &&
            std::all_of(mot.begin(), mot.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return "'" + mot + "' is not a variable (a product is written a*b)" + dans;
        if (mot.size() == 1 && mot[0] >= 'a' && mot[0] <= 'z')
            return "'" + mot + "' is not one of the " + std::to_string(n) + " variables" +
                   (n == 0 ? std::string() : " a to " + std::string(1, static_cast<char>('a' + n - 1))) +
                   dans;
        // What remains is a word such as "A" or "x1", with a character outside a to z.
        return "'" + mot + "' is not a variable (the letters a to z)" + dans;
    }
    // This test has to precede the next line, which reads texte[pos]; "a+" stopped at 2 ends here.
    if (pos >= texte.size()) return "a variable is missing at the end of '" + texte + "'";
    return "unexpected '" + std::string(1, texte[pos]) + "' at column " + std::to_string(pos + 1) + dans +
           " (literals a and /a, joined by * into products, products joined by +)";
}

// The number of variables when the command line gives it: --vars, else one per name of
// --names; nothing when it is to be found from the function itself.
std::optional<int> variables_donnees(std::optional<int> vars, const std::vector<std::string>& noms) {
    // --vars wins over the number of names; if the two disagree, verifier_noms refuses them
    // afterwards.
    if (vars) return verifier_vars(*vars);
    if (!noms.empty()) return verifier_vars(static_cast<int>(noms.size()));
    return std::nullopt;
}

}  // namespace

std::vector<std::string> lire_noms(const std::string& texte) {
    std::vector<std::string> noms = morceaux(texte);
    for (std::size_t j = 0; j < noms.size(); ++j) {
        const std::string& m = noms[j];
        if (m.empty() || !std::all_of(m.begin(), m.end(), alnum))
            throw erreur_vue("--names: '" + m +
                             "' is not a name (letters and digits, as an expression writes it)");
        // The search covers only the names before j, so a repeated name is caught at its second
        // place.
        if (std::find(noms.begin(), noms.begin() + static_cast<std::ptrdiff_t>(j), m) !=
            noms.begin() + static_cast<std::ptrdiff_t>(j))
            throw erreur_vue("--names: " + m + " is given twice");
    }
    return noms;
}

fonction_vue depuis_termes(const std::string& uns, const std::string& phi, std::optional<int> vars,
                           const std::vector<std::string>& noms) {
    const std::vector<int> a = nombres("--terms", uns), b = nombres("--dc", phi);
    fonction_vue f;
    if (const std::optional<int> n = variables_donnees(vars, noms)) {
        f.n = *n;
    } else {
        // Starting at 1 gives at least one variable, even when both lists are empty or hold only
        // 0. A largest term of 5 gives 3 variables, 16383 gives 14, and 16384 gives 15, which is
        // refused before en_liste shifts by n.
        int plus_grand = 1;
        for (const int t : a) plus_grand = std::max(plus_grand, t);
        for (const int t : b) plus_grand = std::max(plus_grand, t);
        f.n =
            std::min(variables_max + 1, static_cast<int>(std::bit_width(static_cast<unsigned>(plus_grand))));
        if (f.n > variables_max) throw erreur_vue("--terms: a term beyond 2^14 - 1 (14 variables at most)");
    }
    verifier_noms(noms, f.n);
    f.noms = noms.empty() ? noms_conventionnels(f.n) : noms;
    f.termes.comp = en_liste("--terms", a, f.n);
    f.termes.incomp = en_liste("--dc", b, f.n);
    return f;
}

fonction_vue depuis_expression(const std::string& texte, std::optional<int> vars,
                               const std::vector<std::string>& noms) {
    fonction_vue f;
    if (const std::optional<int> n = variables_donnees(vars, noms)) {
        f.n = *n;
    } else {
        // Up to the last letter written alone.
        for (std::size_t i = 0; i < texte.size(); ++i) {
            // A letter counts only with no letter or digit beside it: "a*c" gives 3 variables,
            // though b does not appear, while "a*bc" gives 1. A text without such a letter leaves
            // n at 0. This branch runs only without names, so the letters are the variables.
            const bool seule = texte[i] >= 'a' && texte[i] <= 'z' && (i == 0 || !alnum(texte[i - 1])) &&
                               (i + 1 == texte.size() || !alnum(texte[i + 1]));
            if (seule) f.n = std::max(f.n, texte[i] - 'a' + 1);
        }
        if (f.n > variables_max)
            throw erreur_vue("--expr: '" + texte + "' uses more than 14 variables (a to n)");
    }
    verifier_noms(noms, f.n);
    liste_varia list_var;
    for (const std::string& m : noms) list_var.push_back(new_varia(m));
    const std::optional<liste_mint> termes = interprete_chaine(texte, list_var, f.n);
    if (!termes) {
        // The first reading tells only that the text was refused. It is scanned again with the
        // same names and n to learn where the scanner stops, which refus needs to word the
        // message.
        lecteur lex(texte, f.n);
        lex.somme(list_var);
        throw erreur_vue("--expr: " + refus(texte, lex.position(), f.n, noms));
    }
    f.noms = noms.empty() ? noms_conventionnels(f.n) : noms;
    // The don't-care list stays empty: an expression gives only the terms of value 1.
    f.termes.comp = *termes;
    return f;
}
