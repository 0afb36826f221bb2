#include "lex.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>

namespace {

// Identifier characters are ASCII only; bytes above 127 and NUL end an identifier.
bool minuscule(char c) { return c >= 'a' && c <= 'z'; }
bool alnum(char c) { return minuscule(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

char lecteur::lire_c() {
    while (pos_ < texte_.size() && texte_[pos_] == ' ') ++pos_;
    return pos_ < texte_.size() ? texte_[pos_] : '\0';
}

int lecteur::lire_identifiant_c() {
    const char c = lire_c();
    std::size_t longueur = 0;
    while (pos_ < texte_.size() && minuscule(texte_[pos_])) {
        ++pos_;
        ++longueur;
    }
    return longueur == 1 && TAILLE - (c - 'a') > 0 ? 1 : 0;
}

std::string_view lecteur::lire_run_alnum() {
    lire_c();
    const std::size_t debut = pos_;
    while (pos_ < texte_.size() && alnum(texte_[pos_])) ++pos_;
    return texte_.substr(debut, pos_ - debut);
}

std::optional<std::size_t> lecteur::cherche_nom(std::string_view mot, const liste_varia& list_var) {
    if (mot.empty()) return std::nullopt;
    for (std::size_t j = 0; j < list_var.size(); ++j)
        if (list_var[j].var == mot) return j;
    return std::nullopt;
}

int lecteur::lire_identifiant_chaine(const liste_varia& list_var) {
    const auto j = cherche_nom(lire_run_alnum(), list_var);
    // A name beyond the first TAILLE would get no weight in the term space.
    return j && static_cast<int>(*j) < TAILLE ? 1 : 0;
}

int lecteur::signal(const liste_varia& list_var) {
    if (lire_c() == '/') ++pos_;
    return list_var.empty() ? lire_identifiant_c() : lire_identifiant_chaine(list_var);
}

int lecteur::produit(const liste_varia& list_var) {
    for (;;) {
        if (!signal(list_var)) return 0;
        if (lire_c() != '*') return 1;
        ++pos_;
    }
}

int lecteur::somme(const liste_varia& list_var) {
    for (;;) {
        if (!produit(list_var)) return 0;
        const char c = lire_c();
        if (fin()) return 1;
        if (c != '+') return 0;
        ++pos_;
    }
}

int lecteur::poids_c() { return TAILLE - (lire_c() - 'a'); }

int lecteur::poids_chaine(const liste_varia& list_var) {
    const auto j = cherche_nom(lire_run_alnum(), list_var);
    return j ? TAILLE - static_cast<int>(*j) : 0;
}

poids_var lecteur::converse_signal(const liste_varia& list_var) {
    poids_var p;
    p.valeur = 1;
    if (lire_c() == '/') {
        p.valeur = 0;
        ++pos_;
    }
    if (list_var.empty()) {
        p.poids = static_cast<entier>(poids_c());
        ++pos_;
    } else {
        p.poids = static_cast<entier>(poids_chaine(list_var));
    }
    return p;
}

tab_var lecteur::converse_produit(const liste_varia& list_var) {
    tab_var t;
    t.terme.push_back(converse_signal(list_var));
    while (lire_c() == '*') {
        ++pos_;
        t.terme.push_back(converse_signal(list_var));
    }
    return t;
}

std::vector<tab_var> lecteur::converse_somme(const liste_varia& list_var) {
    std::vector<tab_var> somme;
    somme.push_back(converse_produit(list_var));
    while (lire_c() == '+') {
        ++pos_;
        somme.push_back(converse_produit(list_var));
    }
    return somme;
}

int puissance_2(int n) {
    // Doubling in 16-bit arithmetic, as every weight of the program.
    entier p = 1;
    for (int i = 1; i < n && p != 0; ++i) p = static_cast<entier>(p * 2);
    return p;
}

int cal(const std::vector<poids_var>& p) {
    int somme = 0;
    for (const poids_var& l : p) somme += puissance_2(l.poids) * l.valeur;
    return somme;
}

std::vector<list_bin> cons_bin(const std::vector<tab_var>& tab, int taille) {
    std::vector<list_bin> produits;
    for (const tab_var& t : tab) {
        // Weight positions seen plain and complemented, bit r-1 for position r (1 .. taille).
        unsigned long long vrai = 0, faux = 0;
        std::vector<poids_var> litteraux;
        for (const poids_var& l : t.terme) {
            const unsigned long long bit = 1ULL << (l.poids - 1);
            unsigned long long& vu = l.valeur ? vrai : faux;
            if (vu & bit) continue;  // same literal again: counts once
            vu |= bit;
            litteraux.push_back(l);
        }
        if (vrai & faux) continue;  // x and /x together: the product is empty
        list_bin noeud = new_list_bin(static_cast<entier>(cal(litteraux)));
        for (int i = 1; i <= taille; ++i)
            if (!((vrai | faux) & (1ULL << (i - 1)))) noeud.terme.push_back(new_bin(static_cast<entier>(i), 0));
        produits.push_back(std::move(noeud));
    }
    return produits;
}

void entry(liste_mint& comp, const std::vector<list_bin>& list_binaire) {
    // A term is listed at most twice. The minimisation only tells a term held once from a
    // term held several times (a covering count of 1 from one of 2 or more), so further
    // copies change no result; without the bound a long sum of large products would list
    // hundreds of millions of terms. A product already expanded twice is skipped whole.
    comp.clear();
    std::vector<std::uint8_t> copies(1u << 16);
    std::unordered_map<std::uint32_t, int> produits_vus;
    for (const list_bin& p : list_binaire) {
        unsigned absents = 0;
        for (const bin& b : p.terme) absents |= 1u << (b.poids - 1);
        if (++produits_vus[static_cast<std::uint16_t>(p.valeur) << 16 | absents] > 2) continue;
        // The absent variables count in base 2, the lightest the fastest digit: the values
        // of the digits run through the subsets of `absents` in increasing order.
        unsigned chiffres = 0;
        do {
            const int terme = p.valeur + static_cast<int>(chiffres);
            std::uint8_t& c = copies[static_cast<std::uint16_t>(terme)];
            if (c < 2) {
                ++c;
                comp.push_back(new_mint(static_cast<entier>(terme)));
            }
            chiffres = (chiffres - absents) & absents;
        } while (chiffres != 0);
    }
}

std::optional<liste_mint> interprete_chaine(std::string_view texte, const liste_varia& list_var, int taille) {
    liste_mint comp;
    if (texte == "1") {
        // The bound 2^taille in 16-bit arithmetic, as the rest of the term space is built.
        const int borne = static_cast<entier>(taille > 0 && taille < 16 ? 1 << taille : taille <= 0 ? 1 : 0);
        comp.push_back(new_mint(0));
        for (int k = 1; k < borne; ++k) comp.push_back(new_mint(static_cast<entier>(k)));
        return comp;
    }
    lecteur lex(texte, taille);
    if (!lex.somme(list_var)) return std::nullopt;
    // Beyond 15 variables a term number no longer fits 16 bits: nothing can be expanded.
    if (taille > 15) return std::nullopt;
    lex.rembobine();
    std::vector<list_bin> produits = cons_bin(lex.converse_somme(list_var), taille);
    entry(comp, produits);
    return comp;
}

std::optional<liste_mint> entree_chaine(console& con, const liste_varia& list_var, int taille) {
    con.out() << "\tExpression logique : ";
    con.jeter_attente();
    const std::optional<std::string> mot = con.lire_mot();
    return interprete_chaine(mot ? *mot : std::string(), list_var, taille);
}
