#include "lex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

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
    const int poids = TAILLE - (c - 'a');
    return longueur == 1 && poids > 0 ? poids : 0;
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
    return j && static_cast<int>(*j) < TAILLE ? TAILLE - static_cast<int>(*j) : 0;
}

int lecteur::signal(const liste_varia& list_var, poids_var& l) {
    l.valeur = 1;
    if (lire_c() == '/') {
        l.valeur = 0;
        ++pos_;
    }
    const int poids = list_var.empty() ? lire_identifiant_c() : lire_identifiant_chaine(list_var);
    l.poids = static_cast<entier>(poids);
    return poids > 0 ? 1 : 0;
}

int lecteur::produit(const liste_varia& list_var, produit_lu& p) {
    p = {};
    for (;;) {
        poids_var l;
        if (!signal(list_var, l)) return 0;
        const auto bit = static_cast<std::uint32_t>(static_cast<std::uint16_t>(puissance_2(l.poids)));
        (l.valeur ? p.vrai : p.faux) |= bit;
        if (lire_c() != '*') return 1;
        ++pos_;
    }
}

int puissance_2(int n) {
    // 16-bit arithmetic, as every weight of the program: 2^15 reads -32768, beyond it 0.
    if (n <= 1) return 1;
    if (n > 16) return 0;
    return static_cast<entier>(static_cast<std::uint16_t>(1u << (n - 1)));
}

namespace {

// A product of this many absent variables or more is looked up among the products seen.
constexpr int absents_recherches = 6;

}  // namespace

expansion::expansion(int taille)
    : taille_(std::clamp(taille, 0, 15)), copies_(std::size_t{1} << std::clamp(taille, 0, 15)) {}

void expansion::ajoute(produit_lu p) {
    if (p.vrai & p.faux) return;  // x and /x together: the product covers nothing
    const std::uint32_t tout = (std::uint32_t{1} << taille_) - 1;
    const std::uint32_t absents = tout & ~(p.vrai | p.faux);
    // Every term already twice: no product can add anything.
    if (termes_.size() == 2 * copies_.size()) return;
    if (std::popcount(absents) >= absents_recherches) {
        // The product's index among the 3^taille products: per variable 0, 1 or absent (2).
        std::size_t indice = 0;
        for (int i = taille_ - 1; i >= 0; --i)
            indice = indice * 3 + ((absents >> i) & 1 ? 2 : (p.vrai >> i) & 1);
        if (produits_vus_.empty()) {
            std::size_t nombre = 1;
            for (int i = 0; i < taille_; ++i) nombre *= 3;
            produits_vus_.assign((nombre + 31) / 32, 0);
        }
        std::uint64_t& mot = produits_vus_[indice / 32];
        const unsigned decalage = 2 * static_cast<unsigned>(indice % 32);
        const std::uint64_t vu = (mot >> decalage) & 3;
        if (vu == 2) return;  // expanded twice already: every term of it is held twice
        mot += std::uint64_t{1} << decalage;
    }
    // The absent variables count in base 2, the lightest the fastest digit: the values of the
    // digits run through the subsets of `absents` in increasing order.
    std::uint32_t chiffres = 0;
    do {
        const std::uint32_t terme = p.vrai + chiffres;
        std::uint8_t& c = copies_[terme];
        if (c < 2) {
            ++c;
            termes_.push_back(new_mint(static_cast<entier>(terme)));
        }
        chiffres = (chiffres - absents) & absents;
    } while (chiffres != 0);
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
    // Beyond 15 variables a term number no longer fits 16 bits: nothing can be expanded.
    if (taille > 15) return std::nullopt;
    expansion e(taille);
    if (!lex.somme(list_var, [&e](produit_lu p) { e.ajoute(p); })) return std::nullopt;
    return std::move(e.termes());
}

std::optional<liste_mint> entree_chaine(console& con, const liste_varia& list_var, int taille) {
    con.out() << "\tExpression logique : ";
    con.jeter_attente();
    const std::optional<std::string> mot = con.lire_mot();
    return interprete_chaine(mot ? std::string_view(*mot) : std::string_view(), list_var, taille);
}
