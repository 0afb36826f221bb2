#include "pla.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>
#include <istream>
#include <ostream>
#include <sstream>
#include <utility>

#include "affichag.h"
#include "incomp.h"
#include "pla_exact.h"
#include "simpl.h"
#include "travaux.h"

namespace {

// Calls f on every term of the implicant (valeur, masque).
template <class F>
void pour_chaque_terme(int valeur, int masque, F&& f) {
    // Subtracting 1 and masking steps through the subsets of the mask in decreasing order: valeur
    // 2 with masque 5 gives s = 5, 4, 1, 0, hence terms 7, 6, 3, 2. The test for 0 comes after the
    // call, so an empty mask still yields its one term.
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

// The terms a cover's implicants cover, as a bit per term of the space.
std::vector<bool> couverts(int n, const produits& c) {
    std::vector<bool> res(std::size_t{1} << n);
    for (const produit& x : c)
        pour_chaque_terme(static_cast<std::uint16_t>(x.valeur), static_cast<std::uint16_t>(x.masque),
                          [&](int t) { res[static_cast<std::size_t>(t)] = true; });
    return res;
}

bool constante_un(int n, const produits& c) {
    const int tous = (1 << n) - 1;
    for (const produit& x : c)
        if (static_cast<std::uint16_t>(x.masque) == tous) return true;
    return false;
}

}  // namespace

fonction_pla fonction_sortie(const fichier_pla& f, int j) {
    // Which sets of the cubes the type takes, and what it makes of the terms they leave (as
    // espresso: the on-set it computes with r and dr, the off-set with f, fd and d, the
    // don't-care set with fr).
    const type_pla t = f.type;
    const bool avec_on = t != type_pla::r && t != type_pla::dr;
    const bool avec_off = t == type_pla::fr || t == type_pla::fdr || t == type_pla::r || t == type_pla::dr;
    const bool reste_on = t == type_pla::r || t == type_pla::dr;
    const bool reste_dc = t == type_pla::fr || t == type_pla::fdr;
    std::uint8_t garde = dans_dc;
    if (avec_on) garde |= dans_on;
    if (avec_off) garde |= dans_off;

    const std::size_t taille = std::size_t{1} << f.n;
    std::vector<std::uint8_t> etat(taille, 0);
    const std::size_t col = static_cast<std::size_t>(j);
    for (const cube_pla& c : f.cubes) {
        const auto e = static_cast<std::uint8_t>(c.sorties[col] & garde);
        if (e == 0) continue;
        pour_chaque_terme(
            static_cast<std::uint16_t>(c.valeur), static_cast<std::uint16_t>(c.masque), [&](int x) {
                std::uint8_t& s = etat[static_cast<std::size_t>(x)];
                s |= e;
                if ((s & dans_off) && (s & dans_on))
                    throw erreur_pla{c.ligne, "term " + std::to_string(x) + " of output " +
                                                  montre_mot(nom_sortie(f, j)) + " is both on and off"};
            });
    }
    fonction_pla res;
    for (std::size_t x = 0; x < taille; ++x) {
        const std::uint8_t s = etat[x];
        const entier no = static_cast<entier>(x);
        if ((s & dans_on) || (s == 0 && reste_on)) res.comp.push_back(new_mint(no));
        // A term both don't care and off is off: a cover that leaves it out is one either way.
        if ((s & dans_dc && !(s & dans_off)) || (s == 0 && reste_dc)) res.incomp.push_back(new_mint(no));
    }
    return res;
}

liste_cell couverture(int n, const fonction_pla& f, bool ps, equipe& eq, trace_minimisation* trace) {
    // The dialogue's steps: the don't-care terms a first minimal cover uses count as 1 from
    // then on; a product of sums is the cover of the complement of those terms.
    liste_mint comp = f.comp;
    if (!comp.empty() && !f.incomp.empty()) prepare(n, comp, f.incomp, eq);
    if (ps) comp = complement(std::move(comp), n);
    if (comp.empty()) return {};
    return simplifie(n, comp, f.incomp, trace, eq);
}

produits sans_termes(const liste_cell& c) {
    produits res;
    res.reserve(c.size());
    for (const cell& x : c) res.push_back({x.valeur, x.masque});
    return res;
}

namespace {

int en_defaut(int n, const fonction_pla& f, const produits& c, bool ps) {
    const std::size_t taille = std::size_t{1} << n;
    std::vector<std::uint8_t> etat(taille, 0);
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

}  // namespace

int terme_en_defaut(int n, const fonction_pla& f, const liste_cell& c, bool ps) {
    return en_defaut(n, f, sans_termes(c), ps);
}

std::string nom_entree(const fichier_pla& f, int j) {
    if (!f.entrees.empty()) return f.entrees[static_cast<std::size_t>(j)];
    // With at most 14 inputs, the default names run from 'a' to 'n' and stay within the letters.
    return std::string(1, static_cast<char>('a' + j));
}

std::string nom_sortie(const fichier_pla& f, int j) {
    if (!f.sorties.empty()) return f.sorties[static_cast<std::size_t>(j)];
    std::string s = "F";
    if (f.m > 1) s += std::to_string(j + 1);
    return s;
}

std::string formule(const fichier_pla& f, const produits& c, bool ps) {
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

std::string formule(const fichier_pla& f, const liste_cell& c, bool ps) {
    return formule(f, sans_termes(c), ps);
}

int litteraux(int n, const produits& c) {
    int total = 0;
    for (const produit& x : c) total += n - std::popcount(static_cast<std::uint16_t>(x.masque));
    return total;
}

int litteraux(int n, const liste_cell& c) { return litteraux(n, sans_termes(c)); }

namespace {

// What one output gives: its cover without the term lists, the first term where the check
// finds it wrong (-1 when right or unchecked), or the failure that stopped it.
struct resultat_sortie {
    produits c;
    // With --exact: the proven least number of products, and whether the cover is a minimum.
    int produits_min = 0;
    bool prouve = false;
    int en_defaut = -1;
    std::exception_ptr echec;
};

// Minimises every output, several at a time: the outputs are independent and the engine
// keeps no state between calls. The results stand in output order whatever the schedule;
// each keeps only its implicants, so that the memory held grows with the covers' size.
std::vector<resultat_sortie> minimiser(const fichier_pla& f, const options_pla& opt) {
    std::vector<resultat_sortie> res(static_cast<std::size_t>(f.m));
    equipe eq(fils_permis());
    eq.en_parallele(res.size(), static_cast<std::size_t>(std::max(1, opt.fils_max)), [&](std::size_t j) {
        resultat_sortie& r = res[j];
        try {
            const fonction_pla fn = fonction_sortie(f, static_cast<int>(j));
            if (opt.exact) {
                const couverture_minimale m = couverture_minimum(f.n, fn, opt.ps, opt.limite, opt.fils_max);
                r.c = sans_termes(m.c);
                r.produits_min = m.produits_min;
                r.prouve = m.prouve;
            } else {
                r.c = sans_termes(couverture(f.n, fn, opt.ps, eq));
            }
            if (opt.verifier) r.en_defaut = en_defaut(f.n, fn, r.c, opt.ps);
        } catch (...) {
            r.echec = std::current_exception();
        }
    });
    return res;
}

// Every output minimised together (--shared): each output's products are those given to it.
std::vector<resultat_sortie> minimiser_ensemble(const fichier_pla& f, const options_pla& opt,
                                                resultat_partage& p) {
    p = couvertures_partagees(f, opt.ps, opt.exact, opt.limite, opt.fils_max);
    std::vector<resultat_sortie> res(static_cast<std::size_t>(f.m));
    for (std::size_t j = 0; j < res.size(); ++j) {
        res[j].c = std::move(p.par_sortie[j]);
        if (opt.verifier)
            res[j].en_defaut = en_defaut(f.n, fonction_sortie(f, static_cast<int>(j)), res[j].c, opt.ps);
    }
    return res;
}

// The BLIF model's and Verilog module's name: the file's name without its folder and
// extension when it is a plain identifier, else "pla".
std::string modele_de(const std::string& nom) {
    std::string s = nom.substr(nom.find_last_of('/') + 1);
    if (const auto p = s.rfind('.'); p != std::string::npos && p > 0) s.resize(p);
    bool simple = !s.empty() && !(s[0] >= '0' && s[0] <= '9');
    for (char c : s)
        simple = simple &&
                 ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_');
    return simple ? s : "pla";
}

void ecrire_rapport(std::ostream& rapport, const fichier_pla& f, const std::vector<resultat_sortie>& res,
                    const options_pla& opt, const std::string& nom, int& statut) {
    std::size_t produits_total = 0, litteraux_total = 0;
    int en_defaut = 0;
    for (int j = 0; j < f.m; ++j) {
        const resultat_sortie& r = res[static_cast<std::size_t>(j)];
        const std::string s = montre_mot(nom_sortie(f, j));
        const std::string s_nu = s.substr(1, s.size() - 2);
        if (opt.stats) {
            const auto l = static_cast<std::size_t>(litteraux(f.n, r.c));
            rapport << s_nu << ": " << au_pluriel(r.c.size(), opt.ps ? "sum" : "product") << ", "
                    << au_pluriel(l, "literal");
            if (opt.exact && !opt.partage && r.prouve) rapport << ", minimum proven";
            if (opt.exact && !opt.partage && !r.prouve)
                rapport << ", " << au_pluriel(r.c.size(), opt.ps ? "sum" : "product") << ", at least "
                        << r.produits_min;
            rapport << '\n';
            produits_total += r.c.size();
            litteraux_total += l;
        }
        if (opt.verifier) {
            if (r.en_defaut < 0) {
                rapport << "check " << s_nu << ": ok\n";
            } else {
                rapport << "check " << s_nu << ": FAILED at term " << r.en_defaut << '\n';
                ++en_defaut;
            }
        }
    }
    if (opt.stats && f.m > 1)
        rapport << "total: " << au_pluriel(produits_total, opt.ps ? "sum" : "product") << ", "
                << au_pluriel(litteraux_total, "literal") << '\n';
    if (opt.verifier) {
        if (en_defaut == 0)
            rapport << "check: every cover agrees with " << nom << '\n';
        else
            rapport << "check: " << en_defaut << " of " << f.m << " covers disagree with " << nom << '\n';
        statut = en_defaut == 0 ? 0 : 1;
    }
}

}  // namespace

int traiter_pla(std::istream& in, const std::string& nom, const options_pla& opt, std::ostream& out,
                std::ostream& err) {
    std::ostringstream rapport;
    int statut = 0;
    try {
        const fichier_pla f = lire_pla(in);
        for (const avertissement_pla& a : f.avertissements)
            err << nom << ':' << a.ligne << ": warning: " << a.message << '\n';
        if (f.avertissements_de_plus > 0)
            err << nom << ": warning: " << f.avertissements_de_plus << " more warnings\n";
        const format_pla format = opt.equations ? format_pla::equations : opt.format;
        resultat_partage partage;
        std::vector<resultat_sortie> res =
            opt.partage ? minimiser_ensemble(f, opt, partage) : minimiser(f, opt);
        // The first failing output in order decides the message, as one output at a time would.
        for (const resultat_sortie& r : res)
            if (r.echec) std::rethrow_exception(r.echec);
        verifier_noms(f, format);
        ecrire_rapport(rapport, f, res, opt, nom, statut);
        if (opt.stats && opt.partage) {
            const char* quoi = opt.ps ? "sum" : "product";
            rapport << "shared: " << au_pluriel(partage.lignes, quoi) << ", "
                    << au_pluriel(static_cast<std::size_t>(partage.litteraux), "literal");
            if (opt.exact && partage.prouve) rapport << ", minimum proven";
            if (opt.exact && !partage.prouve)
                rapport << ", " << au_pluriel(partage.lignes, quoi) << ", at least " << partage.lignes_min;
            rapport << '\n';
        }
        std::vector<produits> couvertures;
        couvertures.reserve(res.size());
        for (resultat_sortie& r : res) couvertures.push_back(std::move(r.c));
        res = {};
        ecrire(out, format, f, couvertures, opt.ps, modele_de(nom));
    } catch (const erreur_pla& e) {
        err << nom;
        if (e.ligne > 0) err << ':' << e.ligne;
        err << ": " << e.message << '\n';
        return 2;
    }
    out.flush();
    err << rapport.str();
    return statut;
}
