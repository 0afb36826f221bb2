#include "pla.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>
#include <istream>
#include <ostream>
#include <set>
#include <sstream>
#include <string_view>
#include <utility>

#include "affichag.h"
#include "incomp.h"
#include "pla_exact.h"
#include "simpl.h"
#include "travaux.h"

namespace {

// The largest count of inputs whose term numbers fit the engine's 16-bit numbering.
constexpr int entrees_max = 14;

// What a character of the output part puts a term in (none: no meaning with this type).
enum : std::uint8_t { aucun = 0, dans_on = 1, dans_dc = 2, dans_off = 4 };

std::uint8_t ensemble_de(char c, type_pla type) {
    const bool on = type != type_pla::r;
    const bool dc = type == type_pla::fd || type == type_pla::fdr;
    const bool off = type == type_pla::fr || type == type_pla::fdr || type == type_pla::r;
    switch (c) {
        case '1':
            return on ? dans_on : aucun;
        case '0':
            return off ? dans_off : aucun;
        case '-':
        case '2':
            return dc ? dans_dc : aucun;
        default:
            return aucun;  // '~'
    }
}

// Calls f on every term of the implicant (valeur, masque).
template <class F>
void pour_chaque_terme(int valeur, int masque, F&& f) {
    for (int s = masque;; s = (s - 1) & masque) {
        f(valeur | s);
        if (s == 0) break;
    }
}

// "1 input", "3 inputs".
std::string au_pluriel(std::size_t k, const char* chose) {
    std::string s = std::to_string(k) + ' ' + chose;
    if (k != 1) s += 's';
    return s;
}

[[noreturn]] void erreur(int ligne, std::string message) { throw erreur_pla{ligne, std::move(message)}; }

std::string montre(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7f) return std::string("'") + c + "'";
    static const char hex[] = "0123456789abcdef";
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

std::vector<std::string> mots(std::string_view s) {
    std::vector<std::string> res;
    std::istringstream in{std::string(s)};
    for (std::string mot; in >> mot;) res.push_back(mot);
    return res;
}

// The single number argument of a directive, from `min` to `max`.
int nombre(int ligne, const std::vector<std::string>& m, int min, int max) {
    const std::string& cle = m[0];
    bool chiffres = m.size() == 2 && !m[1].empty() && m[1].size() <= 9;
    if (chiffres)
        for (char c : m[1]) chiffres = chiffres && c >= '0' && c <= '9';
    const std::string attendu =
        cle + " needs one number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!chiffres) erreur(ligne, attendu);
    const int v = std::stoi(m[1]);
    if (v > max && cle == ".i") erreur(ligne, ".i " + m[1] + ": at most " + std::to_string(max) + " inputs");
    if (v < min || v > max) erreur(ligne, attendu);
    return v;
}

std::vector<std::string> noms(int ligne, const std::vector<std::string>& m, int attendus, const char* quoi) {
    if (static_cast<int>(m.size()) - 1 != attendus)
        erreur(ligne, m[0] + " gives " + au_pluriel(m.size() - 1, "name") + " for " +
                          au_pluriel(static_cast<std::size_t>(attendus), quoi));
    std::set<std::string> vus;
    for (std::size_t k = 1; k < m.size(); ++k)
        if (!vus.insert(m[k]).second) erreur(ligne, "repeated name '" + m[k] + "' in " + m[0]);
    return {m.begin() + 1, m.end()};
}

type_pla type_de(int ligne, const std::vector<std::string>& m) {
    if (m.size() == 2) {
        if (m[1] == "f") return type_pla::f;
        if (m[1] == "fd") return type_pla::fd;
        if (m[1] == "fr") return type_pla::fr;
        if (m[1] == "fdr") return type_pla::fdr;
        if (m[1] == "r") return type_pla::r;
    }
    erreur(ligne, ".type needs one of f, fd, fr, fdr, r");
}

cube_pla cube(int ligne, std::string_view texte, int n, int m) {
    std::string c;
    for (char x : texte)
        if (x != ' ' && x != '\t') c.push_back(x);
    if (static_cast<int>(c.size()) != n + m)
        erreur(ligne, "cube of " + au_pluriel(c.size(), "character") + ", expected " + std::to_string(n + m) +
                          " (" + au_pluriel(static_cast<std::size_t>(n), "input") + ", " +
                          au_pluriel(static_cast<std::size_t>(m), "output") + ")");
    cube_pla res;
    res.ligne = ligne;
    int v = 0, k = 0;
    for (int j = 0; j < n; ++j) {
        const int poids = 1 << (n - 1 - j);
        const char x = c[static_cast<std::size_t>(j)];
        if (x == '1')
            v |= poids;
        else if (x == '-')
            k |= poids;
        else if (x != '0')
            erreur(ligne, "unknown character " + montre(x) + " in input column " + std::to_string(j + 1));
    }
    for (int j = 0; j < m; ++j) {
        const char x = c[static_cast<std::size_t>(n + j)];
        if (std::string_view("10-2~").find(x) == std::string_view::npos)
            erreur(ligne, "unknown character " + montre(x) + " in output column " + std::to_string(j + 1));
    }
    res.valeur = static_cast<entier>(v);
    res.masque = static_cast<entier>(k);
    res.sorties = c.substr(static_cast<std::size_t>(n));
    return res;
}

// The terms an implicant covers, as a bit per term of the space.
std::vector<bool> couverts(int n, const liste_cell& c) {
    std::vector<bool> res(std::size_t{1} << n);
    for (const cell& x : c)
        pour_chaque_terme(static_cast<std::uint16_t>(x.valeur), static_cast<std::uint16_t>(x.masque),
                          [&](int t) { res[static_cast<std::size_t>(t)] = true; });
    return res;
}

bool constante_un(int n, const liste_cell& c) {
    const int tous = (1 << n) - 1;
    for (const cell& x : c)
        if (static_cast<std::uint16_t>(x.masque) == tous) return true;
    return false;
}

void ecrire_noms(std::ostream& out, const char* cle, const std::vector<std::string>& noms) {
    if (noms.empty()) return;
    out << cle;
    for (const std::string& s : noms) out << ' ' << s;
    out << '\n';
}

}  // namespace

fichier_pla lire_pla(std::istream& in) {
    fichier_pla f;
    bool vu_i = false, vu_o = false, vu_ilb = false, vu_ob = false, vu_type = false;
    int ligne = 0;
    for (std::string texte; std::getline(in, texte);) {
        ++ligne;
        f.derniere_ligne = ligne;
        std::string_view s = texte;
        if (const auto d = s.find('#'); d != std::string_view::npos) s = s.substr(0, d);
        if (!s.empty() && s.back() == '\r') s.remove_suffix(1);
        const auto d = s.find_first_not_of(" \t");
        if (d == std::string_view::npos) continue;
        s.remove_prefix(d);
        if (s[0] != '.') {
            if (!vu_i) erreur(ligne, "cube before .i");
            if (!vu_o) erreur(ligne, "cube before .o");
            f.cubes.push_back(cube(ligne, s, f.n, f.m));
            continue;
        }
        const std::vector<std::string> m = mots(s);
        const std::string& cle = m[0];
        if (cle == ".e" || cle == ".end") break;
        if (cle == ".i") {
            if (vu_i) erreur(ligne, "repeated .i");
            f.n = nombre(ligne, m, 0, entrees_max);
            vu_i = true;
        } else if (cle == ".o") {
            if (vu_o) erreur(ligne, "repeated .o");
            f.m = nombre(ligne, m, 1, sorties_max);
            vu_o = true;
        } else if (cle == ".ilb") {
            if (!vu_i) erreur(ligne, ".ilb before .i");
            if (vu_ilb) erreur(ligne, "repeated .ilb");
            f.entrees = noms(ligne, m, f.n, "input");
            vu_ilb = true;
        } else if (cle == ".ob") {
            if (!vu_o) erreur(ligne, ".ob before .o");
            if (vu_ob) erreur(ligne, "repeated .ob");
            f.sorties = noms(ligne, m, f.m, "output");
            vu_ob = true;
        } else if (cle == ".type") {
            if (vu_type) erreur(ligne, "repeated .type");
            f.type = type_de(ligne, m);
            vu_type = true;
        } else if (cle == ".p") {
            nombre(ligne, m, 0, 999999999);
        } else {
            erreur(ligne, "unknown directive " + cle);
        }
    }
    if (in.bad()) erreur(ligne, "read error");
    const int fin = std::max(1, f.derniere_ligne);
    if (!vu_i) erreur(fin, "missing .i");
    if (!vu_o) erreur(fin, "missing .o");
    return f;
}

fonction_pla fonction_sortie(const fichier_pla& f, int j) {
    const std::size_t taille = std::size_t{1} << f.n;
    std::vector<std::uint8_t> etat(taille, aucun);
    const std::size_t col = static_cast<std::size_t>(j);
    for (const cube_pla& c : f.cubes) {
        const std::uint8_t e = ensemble_de(c.sorties[col], f.type);
        if (e == aucun) continue;
        const std::uint8_t contraire = e == dans_off ? dans_on | dans_dc : dans_off;
        pour_chaque_terme(
            static_cast<std::uint16_t>(c.valeur), static_cast<std::uint16_t>(c.masque), [&](int t) {
                std::uint8_t& x = etat[static_cast<std::size_t>(t)];
                if (x & contraire)
                    erreur(c.ligne, "term " + std::to_string(t) + " of output " + nom_sortie(f, j) +
                                        " is both " + ((x | e) & dans_on ? "on" : "don't care") + " and off");
                x |= e;
            });
    }
    fonction_pla res;
    const bool reste_dc = f.type == type_pla::fr || f.type == type_pla::fdr;
    for (std::size_t t = 0; t < taille; ++t) {
        const std::uint8_t x = etat[t];
        const entier no = static_cast<entier>(t);
        if (f.type == type_pla::r) {
            if (!(x & dans_off)) res.comp.push_back(new_mint(no));
            continue;
        }
        if (x & dans_on) res.comp.push_back(new_mint(no));
        if ((x & dans_dc) || (reste_dc && x == aucun)) res.incomp.push_back(new_mint(no));
    }
    return res;
}

liste_cell couverture(int n, const fonction_pla& f, bool ps) {
    // The dialogue's steps: the don't-care terms a first minimal cover uses count as 1 from
    // then on; a product of sums is the cover of the complement of those terms.
    liste_mint comp = f.comp;
    if (!comp.empty() && !f.incomp.empty()) prepare(n, comp, f.incomp);
    if (ps) comp = complement(std::move(comp), n);
    if (comp.empty()) return {};
    return simplifie(n, comp, f.incomp);
}

int terme_en_defaut(int n, const fonction_pla& f, const liste_cell& c, bool ps) {
    const std::size_t taille = std::size_t{1} << n;
    std::vector<std::uint8_t> etat(taille, aucun);
    for (const mint& t : f.comp) etat[static_cast<std::uint16_t>(t.numero)] |= dans_on;
    for (const mint& t : f.incomp) etat[static_cast<std::uint16_t>(t.numero)] |= dans_dc;
    const std::vector<bool> couvert = couverts(n, c);
    for (std::size_t t = 0; t < taille; ++t) {
        if (etat[t] & dans_dc) continue;
        const bool vaut_un = ps ? !couvert[t] : couvert[t];
        if (vaut_un != ((etat[t] & dans_on) != 0)) return static_cast<int>(t);
    }
    return -1;
}

std::string nom_entree(const fichier_pla& f, int j) {
    if (!f.entrees.empty()) return f.entrees[static_cast<std::size_t>(j)];
    return std::string(1, static_cast<char>('a' + j));
}

std::string nom_sortie(const fichier_pla& f, int j) {
    if (!f.sorties.empty()) return f.sorties[static_cast<std::size_t>(j)];
    std::string s = "F";
    if (f.m > 1) s += std::to_string(j + 1);
    return s;
}

std::string formule(const fichier_pla& f, const liste_cell& c, bool ps) {
    if (c.empty()) return ps ? "1" : "0";
    if (constante_un(f.n, c)) return ps ? "0" : "1";
    std::string res;
    for (std::size_t k = 0; k < c.size(); ++k) {
        if (k > 0) res += ps ? " * " : " + ";
        if (ps) res += "( ";
        bool premier = true;
        for (int j = 0; j < f.n; ++j) {
            const int poids = 1 << (f.n - 1 - j);
            if (c[k].masque & poids) continue;
            if (!premier) res += ps ? " + " : "*";
            premier = false;
            // In a sum of the product of sums, a variable of value 1 in the zeros' implicant
            // appears complemented.
            if (((c[k].valeur & poids) != 0) == ps) res += '/';
            res += nom_entree(f, j);
        }
        if (ps) res += " )";
    }
    return res;
}

int litteraux(int n, const liste_cell& c) {
    int total = 0;
    for (const cell& x : c) total += n - std::popcount(static_cast<std::uint16_t>(x.masque));
    return total;
}

void ecrire_pla(std::ostream& out, const fichier_pla& f, const std::vector<liste_cell>& couvertures,
                bool ps) {
    std::size_t p = 0;
    for (const liste_cell& c : couvertures) p += c.size();
    out << ".i " << f.n << "\n.o " << f.m << '\n';
    ecrire_noms(out, ".ilb", f.entrees);
    ecrire_noms(out, ".ob", f.sorties);
    if (ps) out << ".type r\n";
    out << ".p " << p << '\n';
    std::string ligne;
    for (std::size_t j = 0; j < couvertures.size(); ++j)
        for (const cell& x : couvertures[j]) {
            ligne.clear();
            for (int k = 0; k < f.n; ++k) {
                const int poids = 1 << (f.n - 1 - k);
                ligne += (x.masque & poids) ? '-' : (x.valeur & poids) ? '1' : '0';
            }
            if (f.n > 0) ligne += ' ';
            for (std::size_t k = 0; k < couvertures.size(); ++k)
                ligne += k == j ? (ps ? '0' : '1') : (ps ? '~' : '0');
            out << ligne << '\n';
        }
    out << ".e\n";
}

namespace {

// What one output gives: its cover, the first term where the check finds it wrong (-1 when
// right or unchecked), or the failure that stopped it.
struct resultat_sortie {
    liste_cell c;
    // With --exact: the proven least number of products, and whether the cover is a minimum.
    int produits_min = 0;
    bool prouve = false;
    int en_defaut = -1;
    std::exception_ptr echec;
};

// Minimises every output, several at a time: the outputs are independent and the engine
// keeps no state between calls. The results stand in output order whatever the schedule.
std::vector<resultat_sortie> minimiser(const fichier_pla& f, const options_pla& opt) {
    std::vector<resultat_sortie> res(static_cast<std::size_t>(f.m));
    en_parallele(res.size(), static_cast<std::size_t>(std::max(1, opt.fils_max)), [&](std::size_t j) {
        resultat_sortie& r = res[j];
        try {
            const fonction_pla fn = fonction_sortie(f, static_cast<int>(j));
            if (opt.exact) {
                couverture_minimale m = couverture_minimum(f.n, fn, opt.ps, opt.limite, opt.fils_max);
                r.c = std::move(m.c);
                r.produits_min = m.produits_min;
                r.prouve = m.prouve;
            } else {
                r.c = couverture(f.n, fn, opt.ps);
            }
            if (opt.verifier) r.en_defaut = terme_en_defaut(f.n, fn, r.c, opt.ps);
        } catch (...) {
            r.echec = std::current_exception();
        }
    });
    return res;
}

}  // namespace

int traiter_pla(std::istream& in, const std::string& nom, const options_pla& opt, std::ostream& out,
                std::ostream& err) {
    std::ostringstream resultat, rapport;
    int statut = 0;
    try {
        const fichier_pla f = lire_pla(in);
        std::vector<resultat_sortie> res = minimiser(f, opt);
        // The first failing output in order decides the message, as one output at a time would.
        for (const resultat_sortie& r : res)
            if (r.echec) std::rethrow_exception(r.echec);
        std::vector<liste_cell> couvertures;
        int produits = 0, total_litteraux = 0, en_defaut = 0;
        for (int j = 0; j < f.m; ++j) {
            resultat_sortie& r = res[static_cast<std::size_t>(j)];
            const std::string s = nom_sortie(f, j);
            if (opt.equations) resultat << s << " = " << formule(f, r.c, opt.ps) << '\n';
            if (opt.stats) {
                const int l = litteraux(f.n, r.c);
                rapport << s << ": " << au_pluriel(r.c.size(), opt.ps ? "sum" : "product") << ", "
                        << au_pluriel(static_cast<std::size_t>(l), "literal");
                if (opt.exact && r.prouve) rapport << ", minimum proven";
                if (opt.exact && !r.prouve)
                    rapport << ", " << au_pluriel(r.c.size(), opt.ps ? "sum" : "product") << ", at least "
                            << r.produits_min;
                rapport << '\n';
                produits += static_cast<int>(r.c.size());
                total_litteraux += l;
            }
            if (opt.verifier) {
                if (r.en_defaut < 0) {
                    rapport << "check " << s << ": ok\n";
                } else {
                    rapport << "check " << s << ": FAILED at term " << r.en_defaut << '\n';
                    ++en_defaut;
                }
            }
            couvertures.push_back(std::move(r.c));
        }
        if (opt.stats && f.m > 1)
            rapport << "total: " << au_pluriel(static_cast<std::size_t>(produits), opt.ps ? "sum" : "product")
                    << ", " << au_pluriel(static_cast<std::size_t>(total_litteraux), "literal") << '\n';
        if (opt.verifier) {
            if (en_defaut == 0)
                rapport << "check: every cover agrees with " << nom << '\n';
            else
                rapport << "check: " << en_defaut << " of " << f.m << " covers disagree with " << nom << '\n';
            statut = en_defaut == 0 ? 0 : 1;
        }
        if (!opt.equations) ecrire_pla(resultat, f, couvertures, opt.ps);
    } catch (const erreur_pla& e) {
        err << nom << ':' << e.ligne << ": " << e.message << '\n';
        return 2;
    }
    out << resultat.str();
    out.flush();
    err << rapport.str();
    return statut;
}
