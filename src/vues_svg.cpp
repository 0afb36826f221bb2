#include "vues_svg.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "vues_entree.h"
#include "vues_etapes.h"
#include "vues_kmap.h"

namespace {

// Colours told apart by most eyes (Okabe and Ito, then Tableau), for the groups in order.
constexpr std::array<const char*, 12> couleurs = {"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                                  "#E69F00", "#56B4E9", "#8C564B", "#7F7F7F",
                                                  "#BCBD22", "#17BECF", "#9467BD", "#000000"};
const char* couleur(std::size_t k) { return couleurs[k % couleurs.size()]; }
// Past the colours, the outlines are dashed: a dash per round of the colours.
std::string trait(std::size_t k) {
    static constexpr std::array<const char*, 3> tirets = {"", " stroke-dasharray=\"8 4\"",
                                                          " stroke-dasharray=\"2 3\""};
    return tirets[(k / couleurs.size()) % tirets.size()];
}

constexpr int cote = 48;   // a map's cell
constexpr int marge = 24;  // around the picture
constexpr int ecart = 40;  // between maps
constexpr int police = 16;

std::string echappe(const std::string& s) {
    std::string r;
    for (const char c : s) {
        if (c == '&')
            r += "&amp;";
        else if (c == '<')
            r += "&lt;";
        else if (c == '>')
            r += "&gt;";
        else if (c == '"')
            r += "&quot;";
        else
            r += c;
    }
    return r;
}

std::string nombre(double x) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", x);
    std::string s = b;
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
    return s;
}

std::string texte(double x, double y, const std::string& t, const char* attributs = "") {
    return "<text x=\"" + nombre(x) + "\" y=\"" + nombre(y) + "\"" + attributs + ">" + echappe(t) +
           "</text>\n";
}

// The runs of consecutive places among `places` (of 0 .. n - 1, increasing): [debut, fin].
std::vector<std::pair<int, int>> suites(const std::vector<int>& places) {
    std::vector<std::pair<int, int>> r;
    for (const int p : places) {
        if (!r.empty() && r.back().second + 1 == p) {
            r.back().second = p;
        } else {
            r.emplace_back(p, p);
        }
    }
    return r;
}

// A picture being drawn: its elements and its extent.
struct dessin {
    std::string corps;
    double largeur = 0, hauteur = 0;
    void etendre(double x, double y) {
        largeur = std::max(largeur, x);
        hauteur = std::max(hauteur, y);
    }
};

// A rectangle, rounded by `rx` when not 0, with its paint attributes.
std::string rectangle(double x, double y, double w, double h, double rx, const std::string& peinture) {
    return "<rect x=\"" + nombre(x) + "\" y=\"" + nombre(y) + "\" width=\"" + nombre(w) + "\" height=\"" +
           nombre(h) + "\"" + (rx > 0 ? " rx=\"" + nombre(rx) + "\"" : std::string()) +
           (peinture.empty() ? "" : " ") + peinture + "/>";
}
// Group k's paint: its colour, lightly filled, and its outline.
std::string contour(std::size_t k, double epaisseur, const char* opacite) {
    return std::string("fill=\"") + couleur(k) + "\" fill-opacity=\"" + opacite + "\" stroke=\"" +
           couleur(k) + "\" stroke-width=\"" + nombre(epaisseur) + "\"" + trait(k);
}

// Map k's labels and cells, its grid's top left corner at (gx, gy).
void grille(dessin& d, const minimisation_vue& m, const plan_kmap& p, int k, double gx, double gy) {
    const std::string coin = p.lignes_vars + p.colonnes_vars == 0
                                 ? std::string()
                                 : noms_ensemble(m.f, p.cartes_vars, p.lignes_vars) + "\\" +
                                       noms_ensemble(m.f, p.cartes_vars + p.lignes_vars, p.colonnes_vars);
    d.corps += texte(gx - 6, gy - 10, coin, " text-anchor=\"end\" font-size=\"13\" fill=\"#555\"");
    for (int c = 0; p.colonnes_vars > 0 && c < p.colonnes(); ++c)
        d.corps += texte(gx + (c + 0.5) * cote, gy - 10, gray(c, p.colonnes_vars), " text-anchor=\"middle\"");
    for (int r = 0; p.lignes_vars > 0 && r < p.lignes(); ++r)
        d.corps += texte(gx - 8, gy + (r + 0.5) * cote + 5, gray(r, p.lignes_vars), " text-anchor=\"end\"");
    for (int r = 0; r < p.lignes(); ++r) {
        for (int c = 0; c < p.colonnes(); ++c) {
            const double x = gx + c * cote, y = gy + r * cote;
            const char v = m.valeurs[p.terme(k, r, c)];
            d.corps += rectangle(x, y, cote, cote, 0, "fill=\"#fff\" stroke=\"#444\"") + '\n';
            // The values the cover's groups hold stand out: the ones, or the zeros of a
            // product of sums.
            d.corps += texte(x + cote / 2.0, y + cote / 2.0 + 6, std::string(1, v),
                             v == (m.ps ? '0' : '1')
                                 ? " text-anchor=\"middle\" font-size=\"18\" font-weight=\"bold\""
                                 : " text-anchor=\"middle\" font-size=\"18\" fill=\"#999\"");
        }
    }
}

// How many earlier groups at most hold a cell of group i: its outline goes inside theirs, so
// that none hides another.
std::size_t profondeur(const std::vector<groupe_kmap>& groupes, std::size_t i) {
    std::size_t sous = 0;
    for (const unsigned t : groupes[i].termes) {
        std::size_t avant = 0;
        for (std::size_t j = 0; j < i; ++j) avant += dans(groupes[j].c, t) ? 1 : 0;
        sous = std::max(sous, avant);
    }
    return sous;
}

// Group i's outline in map k (grid at gx, gy): its rows and columns there, in runs; a run that
// wraps around goes on past the edge, where the map's clip cuts it.
void contour_groupe(dessin& d, const plan_kmap& p, const std::vector<groupe_kmap>& groupes, std::size_t i,
                    int k, double gx, double gy) {
    std::vector<int> lignes, colonnes;
    for (int r = 0; r < p.lignes(); ++r) {
        for (int c = 0; c < p.colonnes(); ++c) {
            if (!dans(groupes[i].c, p.terme(k, r, c))) continue;
            if (std::find(lignes.begin(), lignes.end(), r) == lignes.end()) lignes.push_back(r);
            if (std::find(colonnes.begin(), colonnes.end(), c) == colonnes.end()) colonnes.push_back(c);
        }
    }
    if (lignes.empty()) return;
    std::sort(colonnes.begin(), colonnes.end());
    const double retrait = 4.0 + 3.5 * static_cast<double>(std::min<std::size_t>(profondeur(groupes, i), 5));
    const auto bornes = [&](std::pair<int, int> s, int nb, bool tout) {
        // Past the edge when the run is one end of a run that wraps around.
        double a = s.first * cote + retrait, b = (s.second + 1) * cote - retrait;
        if (!tout && s.first == 0 && s.second < nb - 1) a -= cote;
        if (!tout && s.second == nb - 1 && s.first > 0) b += cote;
        return std::pair<double, double>{a, b};
    };
    const auto sl = suites(lignes), sc = suites(colonnes);
    for (const auto& l : sl) {
        for (const auto& c : sc) {
            const auto [x1, x2] = bornes(c, p.colonnes(), sc.size() == 1);
            const auto [y1, y2] = bornes(l, p.lignes(), sl.size() == 1);
            d.corps += rectangle(gx + x1, gy + y1, x2 - x1, y2 - y1, 12, contour(i, 3, "0.12")) + '\n';
        }
    }
}

// The maps from (x0, y0), side by side, each with its groups: returns the y below them.
double cartes(dessin& d, const minimisation_vue& m, const std::vector<groupe_kmap>& groupes, double x0,
              double y0) {
    const plan_kmap p = plan_de(m.f.n);
    const double gauche = 16.0 + 10.0 * std::max(p.lignes_vars, 2);  // room for the row labels
    const double haut = (p.cartes_vars > 0 ? 28.0 : 0.0) + 30.0;
    const double w = p.colonnes() * cote, h = p.lignes() * cote;
    for (int k = 0; k < p.cartes(); ++k) {
        const double gx = x0 + k * (gauche + w + ecart) + gauche, gy = y0 + haut;
        if (p.cartes_vars > 0)
            d.corps += texte(gx + w / 2, y0 + 18,
                             noms_ensemble(m.f, 0, p.cartes_vars) + " = " + gray(k, p.cartes_vars),
                             " text-anchor=\"middle\" font-weight=\"bold\"");
        grille(d, m, p, k, gx, gy);
        const std::string clip = "carte" + std::to_string(k);
        d.corps += "<clipPath id=\"" + clip + "\">" + rectangle(gx - 1, gy - 1, w + 2, h + 2, 0, "") +
                   "</clipPath>\n<g clip-path=\"url(#" + clip + ")\">\n";
        for (std::size_t i = 0; i < groupes.size(); ++i) contour_groupe(d, p, groupes, i, k, gx, gy);
        d.corps += "</g>\n";
        d.etendre(gx + w, gy + h);
    }
    return y0 + haut + h + 20;
}

// The legend from (x0, y0): a swatch, the letter and the product per group; the y below it.
double legende(dessin& d, const std::vector<groupe_kmap>& groupes, double x0, double y0) {
    double y = y0;
    for (std::size_t i = 0; i < groupes.size(); ++i) {
        d.corps += rectangle(x0, y, 28, 18, 6, contour(i, 3, "0.12")) + '\n';
        d.corps += texte(x0 + 38, y + 14, groupes[i].lettre + "   " + groupes[i].texte);
        d.etendre(x0 + 60 + 9.0 * static_cast<double>(groupes[i].texte.size()), y + 18);
        y += 26;
    }
    if (groupes.empty()) {
        d.corps += texte(x0, y + 14, "No group: the cover is empty.");
        y += 26;
    }
    return y + 10;
}

// The chart from (x0, y0): the terms to cover by the candidates, X where a candidate holds a
// term, the rows chosen in the colour of their group with their place in the cover.
double tableau(dessin& d, const minimisation_vue& m, double x0, double y0) {
    const tableau_etapes tab = tableau_de(m);
    const int n = m.f.n;
    constexpr double hl = 22, lc = 28;
    std::size_t largeur_produit = 4;
    for (const cell& c : m.trace.candidats)
        largeur_produit = std::max(largeur_produit, texte_produit(m, cube_de(c)).size());
    const double xb = x0 + 36, xp = xb + 11.0 * std::max(n, 1) + 14,
                 xt = xp + 9.0 * static_cast<double>(largeur_produit) + 16;
    d.corps += texte(x0, y0 + 14, "Prime implicant chart", " font-weight=\"bold\"");
    double y = y0 + 40;
    for (std::size_t j = 0; j < tab.colonnes.size(); ++j)
        d.corps += texte(xt + (static_cast<double>(j) + 0.5) * lc, y, std::to_string(tab.colonnes[j]),
                         " text-anchor=\"middle\" font-size=\"13\"");
    y += 8;
    const double xf = xt + static_cast<double>(tab.colonnes.size()) * lc;
    for (std::size_t i = 0; i < m.trace.candidats.size(); ++i) {
        const cube k = cube_de(m.trace.candidats[i]);
        const int rang = tab.rang_choix[i];
        if (rang > 0)
            d.corps += rectangle(x0 - 4, y, xf - x0 + 8, hl, 6,
                                 contour(static_cast<std::size_t>(rang - 1), 2, "0.15")) +
                       '\n';
        const std::string marque = (tab.essentiel[i] ? "* " : "") + std::to_string(i + 1);
        d.corps += texte(xb - 8, y + 16, marque, " text-anchor=\"end\" font-size=\"13\"");
        d.corps += texte(xb, y + 16, texte_bits(n, k), " font-family=\"monospace\" font-size=\"14\"");
        d.corps += texte(xp, y + 16, texte_produit(m, k), " font-size=\"14\"");
        for (std::size_t j = 0; j < tab.colonnes.size(); ++j) {
            if (dans(k, tab.colonnes[j]))
                d.corps += texte(xt + (static_cast<double>(j) + 0.5) * lc, y + 16, "X",
                                 " text-anchor=\"middle\" font-size=\"14\"");
        }
        if (rang > 0)
            d.corps += texte(xf + 12, y + 16,
                             "-> " + std::to_string(rang) + " " + lettre(static_cast<std::size_t>(rang - 1)),
                             " font-size=\"14\" font-weight=\"bold\"");
        y += hl + 2;
    }
    for (std::size_t j = 0; j <= tab.colonnes.size(); ++j) {
        const double x = xt + static_cast<double>(j) * lc;
        d.corps += "<line x1=\"" + nombre(x) + "\" y1=\"" + nombre(y0 + 46) + "\" x2=\"" + nombre(x) +
                   "\" y2=\"" + nombre(y) + "\" stroke=\"#ccc\"/>\n";
    }
    d.etendre(xf + 80, y);
    return y + 10;
}

// The title "F = ..." on lines of about 64 characters, cut between products (sums).
std::vector<std::string> lignes_formule(const minimisation_vue& m) {
    const std::string separateur = m.ps ? " * " : " + ";
    std::vector<std::string> lignes{m.f.nom + " = "};
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = m.formule.find(separateur, debut);
        const std::string morceau =
            m.formule.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        if (lignes.back().size() + morceau.size() > 64 && lignes.back().size() > 8)
            lignes.emplace_back("    ");
        lignes.back() += morceau;
        if (fin == std::string::npos) return lignes;
        lignes.back() += separateur;
        debut = fin + separateur.size();
    }
}

}  // namespace

std::string svg(const minimisation_vue& m, bool avec_tableau) {
    const int n = m.f.n;
    const bool carte = n <= kmap_variables_max;
    if (!carte && !avec_tableau)
        throw erreur_vue("--svg: a Karnaugh map shows at most 6 variables (this function has " +
                         std::to_string(n) + "): with --steps the chart alone is drawn");
    if (avec_tableau && n > etapes_variables_max)
        throw erreur_vue("--svg --steps: the chart is shown for at most 8 variables (this function has " +
                         std::to_string(n) + ")");
    dessin d;
    double y = marge;
    for (const std::string& l : lignes_formule(m)) {
        d.corps += texte(marge, y + 18, l, " font-size=\"20\" font-weight=\"bold\"");
        d.etendre(marge + 11.0 * static_cast<double>(l.size()), y + 24);
        y += 26;
    }
    y += 14;
    const std::vector<groupe_kmap> groupes = groupes_de(m);
    if (carte) {
        y = cartes(d, m, groupes, marge, y);
        y = legende(d, groupes, marge, y);
    }
    if (avec_tableau) y = tableau(d, m, marge, y + 10);
    d.etendre(0, y);
    const std::string l = nombre(d.largeur + marge), h = nombre(d.hauteur + marge);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           l + "\" height=\"" + h + "\" viewBox=\"0 0 " + l + " " + h +
           "\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\" font-size=\"" +
           std::to_string(police) + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n" + d.corps +
           "</svg>\n";
}
