#include "verif.h"

#include <cstdint>
#include <ios>
#include <istream>
#include <ostream>

#include "pla_commande.h"

namespace {

// A function's value at each term: in the on-set, don't care, or neither (off).
enum : std::uint8_t { hors = 0, un = 1, indifferent = 2 };

std::vector<std::uint8_t> valeurs(int n, const fonction_pla& f, bool avec_indifferents) {
    std::vector<std::uint8_t> v(std::size_t{1} << n, hors);
    for (const mint& t : f.comp) v[static_cast<std::uint16_t>(t.numero)] = un;
    if (avec_indifferents)
        for (const mint& t : f.incomp) v[static_cast<std::uint16_t>(t.numero)] = indifferent;
    return v;
}

// The positions in `b` of the names of `a`, or -1 for a name `b` does not have.
std::vector<int> positions(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<int> res;
    for (const std::string& nom : a) {
        int k = -1;
        for (std::size_t j = 0; j < b.size() && k < 0; ++j)
            if (b[j] == nom) k = static_cast<int>(j);
        res.push_back(k);
    }
    return res;
}

std::vector<int> identite(int n) {
    std::vector<int> res;
    for (int j = 0; j < n; ++j) res.push_back(j);
    return res;
}

// One side of the matching: inputs or outputs, counted `na` and `nb`, named `a` and `b` (empty
// when a file does not name them).
std::vector<int> apparier_noms(int na, int nb, const std::vector<std::string>& a,
                               const std::vector<std::string>& b, const char* quoi, const std::string& nom_a,
                               const std::string& nom_b) {
    if (na != nb)
        throw erreur_verif{nom_a + " has " + std::to_string(na) + ' ' + quoi + (na == 1 ? "" : "s") + ", " +
                           nom_b + " has " + std::to_string(nb)};
    if (a.empty() || b.empty()) return identite(na);
    const std::vector<int> res = positions(a, b);
    for (std::size_t j = 0; j < res.size(); ++j)
        if (res[j] < 0)
            throw erreur_verif{quoi + (" " + montre_mot(a[j])) + " of " + nom_a + " is not in " + nom_b};
    // Names are unique in a file and the counts are equal: every name of b is matched.
    return res;
}

}  // namespace

correspondance apparier(const fichier_pla& a, const fichier_pla& b, const std::string& nom_a,
                        const std::string& nom_b) {
    correspondance c;
    c.entrees = apparier_noms(a.n, b.n, a.entrees, b.entrees, "input", nom_a, nom_b);
    c.sorties = apparier_noms(a.m, b.m, a.sorties, b.sorties, "output", nom_a, nom_b);
    return c;
}

namespace {

// The function of output j of a file; a term given both as on and as off is reported as the
// reader reports a malformed line, under the file's name.
fonction_pla fonction(const fichier_pla& f, int j, const std::string& nom) {
    try {
        return fonction_sortie(f, j);
    } catch (const erreur_pla& e) {
        throw erreur_verif{nom + ':' + std::to_string(e.ligne) + ": " + e.message};
    }
}

}  // namespace

std::optional<contre_exemple> comparer_pla(const fichier_pla& a, const fichier_pla& b,
                                           const correspondance& c, const std::string& nom_a,
                                           const std::string& nom_b) {
    const int n = a.n;
    const std::size_t taille = std::size_t{1} << n;
    // B's number of each of A's terms: A's input j (weight 2^(n-1-j)) is B's input c.entrees[j].
    std::vector<std::uint16_t> dans_b(taille);
    for (std::size_t t = 0; t < taille; ++t) {
        unsigned u = 0;
        for (int j = 0; j < n; ++j)
            if (t >> (n - 1 - j) & 1) u |= 1u << (n - 1 - c.entrees[static_cast<std::size_t>(j)]);
        dans_b[t] = static_cast<std::uint16_t>(u);
    }
    for (int j = 0; j < a.m; ++j) {
        const std::vector<std::uint8_t> va = valeurs(n, fonction(a, j, nom_a), true);
        const std::vector<std::uint8_t> vb =
            valeurs(n, fonction(b, c.sorties[static_cast<std::size_t>(j)], nom_b), false);
        for (std::size_t t = 0; t < taille; ++t) {
            if (va[t] == indifferent) continue;
            const bool x = va[t] == un, y = vb[dans_b[t]] == un;
            if (x != y) return contre_exemple{static_cast<int>(t), j, x, y};
        }
    }
    return std::nullopt;
}

std::string decrire(const fichier_pla& a, const contre_exemple& d, const std::string& nom_a,
                    const std::string& nom_b) {
    std::string s = "differ";
    for (int j = 0; j < a.n; ++j) {
        s += j == 0 ? " at " : " ";
        s += une_ligne(nom_entree(a, j)) + '=' + (d.terme >> (a.n - 1 - j) & 1 ? '1' : '0');
    }
    s += ": " + une_ligne(nom_sortie(a, d.sortie)) + " is " + (d.valeur_a ? '1' : '0') + " in " + nom_a +
         ", " + (d.valeur_b ? '1' : '0') + " in " + nom_b;
    return s;
}

namespace {

// Reads one of the two files, its warnings on `err` as a minimisation shows them; a malformed
// one, or one whose reading fails (when the stream throws its failures), is reported on `err`
// under its name.
std::optional<fichier_pla> lire(std::istream& in, const std::string& nom, std::ostream& err) {
    try {
        fichier_pla f = lire_pla(in);
        for (const avertissement_pla& a : f.avertissements)
            err << nom << ':' << a.ligne << ": warning: " << a.message << '\n';
        if (f.avertissements_de_plus > 0)
            err << nom << ": warning: " << f.avertissements_de_plus << " more warnings\n";
        return f;
    } catch (const erreur_pla& e) {
        err << nom << ':' << e.ligne << ": " << e.message << '\n';
    } catch (const std::ios_base::failure& e) {
        err << nom << ": cannot read: " << e.code().message() << '\n';
    }
    return std::nullopt;
}

}  // namespace

int verifier_pla(std::istream& a, const std::string& nom_a, std::istream& b, const std::string& nom_b,
                 std::ostream& out, std::ostream& err) {
    const std::optional<fichier_pla> fa = lire(a, nom_a, err);
    if (!fa) return 2;
    const std::optional<fichier_pla> fb = lire(b, nom_b, err);
    if (!fb) return 2;
    correspondance c;
    try {
        c = apparier(*fa, *fb, nom_a, nom_b);
    } catch (const erreur_verif& e) {
        err << "quintex-pla: " << e.message << '\n';
        return 2;
    }
    std::optional<contre_exemple> d;
    try {
        d = comparer_pla(*fa, *fb, c, nom_a, nom_b);
    } catch (const erreur_verif& e) {
        err << e.message << '\n';
        return 2;
    }
    if (d) {
        out << decrire(*fa, *d, nom_a, nom_b) << '\n';
        return 1;
    }
    out << "equal\n";
    return 0;
}
