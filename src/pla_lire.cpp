// The PLA reader. The file is read as espresso reads it: a stream of characters in which
// directives start with '.', comments with '#', and a cube is the next n input and m output
// characters, whatever blanks, tabs, '|' and line ends stand between them.
#include <cstdint>
#include <istream>
#include <set>
#include <streambuf>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "pla.h"

namespace {

// The largest count of inputs whose term numbers fit the engine's 16-bit numbering.
constexpr int entrees_max = 14;
// The warnings kept; the others are counted.
constexpr std::size_t avertissements_max = 20;

// "1 input", "3 inputs".
std::string au_pluriel(std::int64_t k, const char* chose) {
    std::string s = std::to_string(k) + ' ' + chose;
    if (k != 1) s += 's';
    return s;
}

std::string montre(int c) {
    if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
    static const char hex[] = "0123456789abcdef";
    const auto u = static_cast<unsigned>(c) & 0xffu;
    return std::string("byte 0x") + hex[u >> 4] + hex[u & 15];
}

bool blanc(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// What an output character puts the cube in, under the type in force when it is read.
bool caractere_de_sortie(int c, type_pla type, std::uint8_t& ensemble) {
    const bool f =
        type == type_pla::f || type == type_pla::fd || type == type_pla::fr || type == type_pla::fdr;
    const bool d =
        type == type_pla::d || type == type_pla::fd || type == type_pla::fdr || type == type_pla::dr;
    const bool r =
        type == type_pla::r || type == type_pla::fr || type == type_pla::fdr || type == type_pla::dr;
    switch (c) {
        case '1':
        case '4':
            ensemble = f ? dans_on : 0;
            return true;
        case '0':
        case '3':
            ensemble = r ? dans_off : 0;
            return true;
        case '-':
        case '2':
            ensemble = d ? dans_dc : 0;
            return true;
        case '~':
            ensemble = 0;
            return true;
        default:
            return false;
    }
}

class lecteur {
public:
    explicit lecteur(std::istream& in) : flux_(*in.rdbuf()) {}

    fichier_pla lire();

private:
    std::streambuf& flux_;
    std::int64_t ligne_ = 1;
    int dernier_ = 0;
    fichier_pla f_;
    bool vu_i_ = false, vu_o_ = false;
    std::unordered_map<std::uint32_t, std::size_t> index_;

    static constexpr int fin = std::char_traits<char>::eof();

    int prendre() {
        const int c = flux_.sbumpc();
        if (c == fin) return c;
        if (c == '\n') ++ligne_;
        dernier_ = c;
        return c;
    }
    // The line of the last character read (the last line of the file at its end).
    std::int64_t ligne_lue() const { return dernier_ == '\n' && ligne_ > 1 ? ligne_ - 1 : ligne_; }
    int voir() { return flux_.sgetc(); }

    [[noreturn]] void erreur(std::int64_t ligne, std::string message) {
        throw erreur_pla{ligne, std::move(message)};
    }
    void avertir(std::int64_t ligne, std::string message) {
        if (f_.avertissements.size() < avertissements_max)
            f_.avertissements.push_back({ligne, std::move(message)});
        else
            ++f_.avertissements_de_plus;
    }
    // The rest of the line, its end included; returned when `garder`, at most `max` bytes.
    std::string reste_de_ligne(bool garder, std::size_t max = SIZE_MAX) {
        std::string s;
        for (int c = prendre(); c != fin && c != '\n'; c = prendre())
            if (garder && s.size() < max) s.push_back(static_cast<char>(c));
        return s;
    }
    void sauter_blancs() {
        while (voir() != fin && blanc(voir())) prendre();
    }
    // The next whitespace-delimited word, lines crossed; `trop_long` when it held more than
    // `max` bytes (the rest is read and dropped).
    std::string mot(std::size_t max, bool& trop_long);
    int nombre(const std::string& cle, int min, int max);
    std::vector<std::string> noms(const std::string& cle, std::int64_t ligne, int attendus, const char* quoi);
    void directive(std::int64_t ligne, bool& fini);
    void cube(int premier, std::int64_t ligne);
    void ajouter(cube_pla c);
};

std::string lecteur::mot(std::size_t max, bool& trop_long) {
    sauter_blancs();
    std::string s;
    trop_long = false;
    while (voir() != fin && !blanc(voir())) {
        const int c = prendre();
        if (s.size() < max)
            s.push_back(static_cast<char>(c));
        else
            trop_long = true;
    }
    return s;
}

// A number after .i or .o, on the same line or further (as espresso's scanf reads it).
int lecteur::nombre(const std::string& cle, int min, int max) {
    bool trop_long = false;
    sauter_blancs();
    const std::int64_t l = voir() == fin ? ligne_lue() : ligne_;
    std::string s;
    if (voir() == '+' || voir() == '-') s.push_back(static_cast<char>(prendre()));
    while (voir() >= '0' && voir() <= '9') {
        const int c = prendre();
        if (s.size() < 12)
            s.push_back(static_cast<char>(c));
        else
            trop_long = true;
    }
    const std::string attendu =
        cle + " needs one number from " + std::to_string(min) + " to " + std::to_string(max);
    if (s.empty() || s == "+" || s == "-") erreur(l, attendu);
    const long long v = trop_long ? 999999999999LL : std::stoll(s);
    if (v > max && cle == ".i") erreur(l, ".i " + s + ": at most " + std::to_string(max) + " inputs");
    if (v < min || v > max) erreur(l, attendu);
    return static_cast<int>(v);
}

std::vector<std::string> lecteur::noms(const std::string& cle, std::int64_t ligne, int attendus,
                                       const char* quoi) {
    std::vector<std::string> res;
    std::set<std::string_view> vus;
    while (static_cast<int>(res.size()) < attendus) {
        const std::int64_t avant = ligne_;
        sauter_blancs();
        const std::int64_t l = ligne_;
        // A directive or a comment on a later line where a name is due: the names are too
        // few. On the directive's line any word is a name, as espresso reads them.
        if (voir() == fin || (l != avant && (voir() == '.' || voir() == '#')))
            erreur(voir() == fin ? ligne_lue() : l,
                   cle + " gives " + au_pluriel(static_cast<std::int64_t>(res.size()), "name") + " for " +
                       au_pluriel(attendus, quoi));
        bool trop_long = false;
        std::string s = mot(nom_max, trop_long);
        if (trop_long)
            erreur(l,
                   "name " + montre_mot(s) + " of more than " + std::to_string(nom_max) + " bytes in " + cle);
        res.push_back(std::move(s));
    }
    for (const std::string& s : res)
        if (!vus.insert(s).second) erreur(ligne, "repeated name " + montre_mot(s) + " in " + cle);
    // What follows the names on their line must be blank or a comment.
    while (voir() == ' ' || voir() == '\t' || voir() == '\r') prendre();
    if (voir() != fin && voir() != '\n' && voir() != '#')
        erreur(ligne_, cle + " gives more than " + au_pluriel(attendus, "name") + " for " +
                           au_pluriel(attendus, quoi));
    return res;
}

void lecteur::directive(std::int64_t ligne, bool& fini) {
    bool trop_long = false;
    const std::string mot_lu = mot(40, trop_long);
    const std::string cle = "." + mot_lu;
    if (mot_lu == "e" || mot_lu == "end") {
        fini = true;
    } else if (mot_lu == "i" || mot_lu == "o") {
        // A size given again is skipped when it is the same (espresso skips it whatever it
        // says): another one would change what the cubes read so far mean.
        const bool i = mot_lu == "i";
        bool& vu = i ? vu_i_ : vu_o_;
        int& taille = i ? f_.n : f_.m;
        const int v = i ? nombre(cle, 0, entrees_max) : nombre(cle, 1, sorties_max);
        if (vu && v != taille)
            erreur(ligne, "repeated " + cle + " with another number (" + std::to_string(taille) + ", then " +
                              std::to_string(v) + ")");
        if (vu) avertir(ligne, "repeated " + cle + " skipped");
        taille = v;
        vu = true;
    } else if (mot_lu == "ilb" || mot_lu == "ob") {
        const bool ilb = mot_lu == "ilb";
        if (!(ilb ? vu_i_ : vu_o_)) erreur(ligne, cle + " before ." + (ilb ? "i" : "o"));
        std::vector<std::string> lus = noms(cle, ligne, ilb ? f_.n : f_.m, ilb ? "input" : "output");
        std::int64_t& vu = ilb ? f_.ligne_ilb : f_.ligne_ob;
        std::vector<std::string>& garde = ilb ? f_.entrees : f_.sorties;
        if (vu > 0 && lus != garde) erreur(ligne, "repeated " + cle + " with other names");
        if (vu > 0) {
            avertir(ligne, "repeated " + cle + " skipped");
        } else {
            garde = std::move(lus);
            vu = ligne;
        }
    } else if (mot_lu == "type") {
        const std::string t = mot(8, trop_long);
        static const std::pair<const char*, type_pla> types[] = {
            {"f", type_pla::f}, {"fd", type_pla::fd}, {"fr", type_pla::fr}, {"fdr", type_pla::fdr},
            {"r", type_pla::r}, {"d", type_pla::d},   {"dr", type_pla::dr},
        };
        bool trouve = false;
        for (const auto& [nom, type] : types)
            if (!trop_long && t == nom) {
                f_.type = type;
                trouve = true;
            }
        if (!trouve) erreur(ligne, ".type needs one of f, fd, fr, fdr, r, d, dr");
    } else if (mot_lu == "p") {
        // A count of cubes, a hint only: its number is passed over, and what follows it read
        // on, as espresso's scanf reads it (the number may stand on a later line, a cube after it).
        sauter_blancs();
        if (voir() == '-' || voir() == '+') prendre();
        while (voir() >= '0' && voir() <= '9') prendre();
    } else if (mot_lu == "mv" || mot_lu == "kiss" || mot_lu == "symbolic" || mot_lu == "symbolic-output" ||
               mot_lu == "label" || mot_lu == "pair" || mot_lu == "phase") {
        erreur(ligne, cle + " is not supported: it changes what the cubes mean");
    } else {
        avertir(ligne, "unknown directive " + montre_mot(trop_long ? cle + "..." : cle) + " skipped");
        reste_de_ligne(false);
    }
}

void lecteur::ajouter(cube_pla c) {
    const std::uint32_t cle = static_cast<std::uint16_t>(c.valeur) |
                              static_cast<std::uint32_t>(static_cast<std::uint16_t>(c.masque)) << 16;
    const auto [it, nouveau] = index_.try_emplace(cle, f_.cubes.size());
    if (nouveau) {
        f_.cubes.push_back(std::move(c));
        return;
    }
    cube_pla& x = f_.cubes[it->second];
    bool change = false;
    for (std::size_t j = 0; j < x.sorties.size(); ++j) {
        const auto e = static_cast<char>(x.sorties[j] | c.sorties[j]);
        change = change || e != x.sorties[j];
        x.sorties[j] = e;
    }
    if (change) x.ligne = c.ligne;
}

void lecteur::cube(int premier, std::int64_t debut) {
    const int total = f_.n + f_.m;
    cube_pla res;
    res.ligne = debut;
    res.sorties.assign(static_cast<std::size_t>(f_.m), '\0');
    int v = 0, k = 0, lus = 0;
    bool vide = false, utile = false;
    for (int c = premier;; c = prendre()) {
        const std::int64_t l = c == fin ? ligne_lue() : c == '\n' ? ligne_ - 1 : ligne_;
        if (c == ' ' || c == '\t' || c == '|' || c == '\r' || c == '\f' || c == '\n') continue;
        const std::string ou = l == debut ? "" : " (of the cube begun on line " + std::to_string(debut) + ")";
        if (c == fin)
            erreur(ligne_lue(), "cube of " + au_pluriel(lus, "character") +
                                    " at the end of the file, expected " + std::to_string(total) + " (" +
                                    au_pluriel(f_.n, "input") + ", " + au_pluriel(f_.m, "output") + ")" + ou);
        if (lus < f_.n) {
            const int poids = 1 << (f_.n - 1 - lus);
            if (c == '1')
                v |= poids;
            else if (c == '-' || c == '2')
                k |= poids;
            else if (c == '?')
                vide = true;
            else if (c != '0')
                erreur(l,
                       "unknown character " + montre(c) + " in input column " + std::to_string(lus + 1) + ou);
        } else {
            std::uint8_t e = 0;
            if (!caractere_de_sortie(c, f_.type, e))
                erreur(l, "unknown character " + montre(c) + " in output column " +
                              std::to_string(lus - f_.n + 1) + ou);
            res.sorties[static_cast<std::size_t>(lus - f_.n)] = static_cast<char>(e);
            utile = utile || e != 0;
        }
        if (++lus == total) break;
    }
    // A '?' input covers no term: the cube says nothing.
    if (vide || !utile) return;
    res.valeur = static_cast<entier>(v);
    res.masque = static_cast<entier>(k);
    ajouter(std::move(res));
}

fichier_pla lecteur::lire() {
    bool fini = false;
    std::int64_t ligne = 1;
    while (!fini) {
        ligne = ligne_;
        const int c = prendre();
        if (c == fin) break;
        if (blanc(c)) continue;
        if (c == '#') {
            std::string s(1, '#');
            s += reste_de_ligne(true);
            if (!s.empty() && s.back() == '\r') s.pop_back();
            f_.commentaires.push_back(std::move(s));
        } else if (c == '.') {
            directive(ligne, fini);
        } else if (!vu_i_ || !vu_o_) {
            // Before the size is known espresso takes the line for a comment.
            avertir(ligne, std::string("text before ") + (vu_i_ ? ".o" : ".i") + " taken as a comment");
            reste_de_ligne(false);
        } else {
            cube(c, ligne);
        }
    }
    f_.derniere_ligne = fini ? ligne : ligne_lue();
    const std::int64_t l = f_.derniere_ligne;
    if (!vu_i_) erreur(l, "missing .i");
    if (!vu_o_) erreur(l, "missing .o");
    return std::move(f_);
}

}  // namespace

std::string montre_mot(std::string_view mot) {
    static const char hex[] = "0123456789abcdef";
    constexpr std::size_t max = 40;
    std::string s = "'";
    for (std::size_t k = 0; k < mot.size() && k < max; ++k) {
        const auto u = static_cast<unsigned char>(mot[k]);
        if (u >= 0x20 && u < 0x7f && u != '\\') {
            s.push_back(static_cast<char>(u));
        } else {
            s += "\\x";
            s.push_back(hex[u >> 4]);
            s.push_back(hex[u & 15]);
        }
    }
    if (mot.size() > max) s += "...";
    return s + "'";
}

fichier_pla lire_pla(std::istream& in) {
    lecteur l(in);
    fichier_pla f = l.lire();
    if (in.bad()) throw erreur_pla{f.derniere_ligne, "read error"};
    return f;
}
