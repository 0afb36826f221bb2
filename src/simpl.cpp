#include "simpl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "fonct.h"

// The merging passes work on implicants as (valeur, masque) pairs and never copy covered-term
// lists. Three facts make that exact:
// - A node that forms nothing in a pass never forms again (its successor's cells keep their size
//   or grow past its own), so in pass k only cells with k - 1 absent variables merge, and an
//   implicant with k absent variables is formed in pass k only, by the node whose count is the
//   number of 1 bits of its `valeur`. A table over the ternary code of (valeur, masque) thus
//   tells whether an implicant exists, where it stands in its node, and how it was formed.
// - A cell's covered terms are the cell's first-formed halves, in order; keeping the bit that
//   split them rebuilds every list in its exact order, for the candidates only.
// - A cell that merged in a pass is covered by the new list; only a cell that did not merge
//   needs an actual coverage test, done on bit sets over the term space.
namespace {

constexpr int largeur_max = 14;

struct cube {
    std::uint16_t valeur;
    std::uint16_t masque;
    bool operator==(const cube&) const = default;
};

// Ternary digit weights of the bits of a 7-bit number.
constexpr std::array<std::uint32_t, 128> ternaire7 = [] {
    std::array<std::uint32_t, 128> t{};
    for (unsigned x = 0; x < 128; ++x) {
        std::uint32_t poids = 1;
        for (unsigned k = 0; k < 7; ++k, poids *= 3) {
            if ((x >> k) & 1u) t[x] += poids;
        }
    }
    return t;
}();

constexpr std::uint32_t ternaire(unsigned x) { return ternaire7[x & 127u] + 2187u * ternaire7[(x >> 7) & 127u]; }

// Digit 0, 1 or 2 per variable: complemented, plain, absent.
constexpr std::uint32_t code(cube c) { return ternaire(c.valeur) + 2 * ternaire(c.masque); }

constexpr std::array<std::uint32_t, largeur_max> puissances3 = [] {
    std::array<std::uint32_t, largeur_max> p{};
    std::uint32_t x = 1;
    for (auto& e : p) {
        e = x;
        x *= 3;
    }
    return p;
}();

// One group node: all its cells have `compte` 1 bits in `valeur` and `taille` absent variables.
struct noeud {
    int compte = 0;
    int taille = 0;
    std::vector<cube> cellules;
};

// A set of terms of the space, one bit per term.
class ensemble_termes {
public:
    explicit ensemble_termes(int largeur) : mots_((std::size_t{1} << largeur) / 64 + 1, 0) {}
    void vider() { std::fill(mots_.begin(), mots_.end(), 0); }
    void ajouter(cube c) {
        const std::uint64_t motif = motif_bas(c);
        const unsigned haut = c.masque >> 6u, base = c.valeur >> 6u;
        for (unsigned h = haut;; h = (h - 1) & haut) {
            mots_[base | h] |= motif;
            if (h == 0) break;
        }
    }
    bool contient(cube c) const {
        const std::uint64_t motif = motif_bas(c);
        const unsigned haut = c.masque >> 6u, base = c.valeur >> 6u;
        for (unsigned h = haut;; h = (h - 1) & haut) {
            if ((mots_[base | h] & motif) != motif) return false;
            if (h == 0) break;
        }
        return true;
    }

private:
    // The terms of `c` within one 64-term word, from its six low variables.
    static std::uint64_t motif_bas(cube c) {
        const unsigned bas = c.masque & 63u, v = c.valeur & 63u;
        std::uint64_t motif = 0;
        for (unsigned s = bas;; s = (s - 1) & bas) {
            motif |= std::uint64_t{1} << (v | s);
            if (s == 0) break;
        }
        return motif;
    }
    std::vector<std::uint64_t> mots_;
};

// The merging passes over the groups of one function.
class passes {
public:
    passes(int largeur, std::vector<noeud> noeuds)
        : largeur_(largeur),
          noeuds_(std::move(noeuds)),
          couvert_(largeur) {
        std::size_t taille_table = 1;
        for (int k = 0; k < largeur; ++k) taille_table *= 3;
        etat_.resize(taille_table, 0);
        for (noeud& nd : noeuds_) {
            for (std::size_t i = 0; i < nd.cellules.size(); ++i) {
                std::uint32_t& e = etat_[code(nd.cellules[i])];
                if (e == 0) e = entree(i, 0);
            }
        }
        for (std::size_t i = 0; i < noeuds_.size(); ++i) tenus_.emplace_back(largeur);
    }

    // Runs every pass; returns the candidates, first node then the cells put aside.
    std::vector<cube> executer() {
        bool chgt = true;
        while (chgt) {
            chgt = false;
            bool dernier_fusionnable = false;
            for (std::size_t i = 0; i + 1 < noeuds_.size(); ++i) {
                dernier_fusionnable = paire(noeuds_[i], noeuds_[i + 1], chgt);
            }
            if (noeuds_.size() >= 2) dernier_noeud(dernier_fusionnable);
        }
        std::vector<cube> liste = std::move(noeuds_.front().cellules);
        liste.insert(liste.end(), autre_.begin(), autre_.end());
        return liste;
    }

    // The covered terms of an implicant formed here, in the order of its formation.
    void termes(cube c, liste_mint& no) const {
        if (c.masque == 0) {
            no.push_back(new_mint(static_cast<entier>(c.valeur)));
            return;
        }
        const auto bit = static_cast<std::uint16_t>(1u << (etat_[code(c)] & coupe));
        termes(cube{c.valeur, static_cast<std::uint16_t>(c.masque & ~bit)}, no);
        termes(cube{static_cast<std::uint16_t>(c.valeur | bit), static_cast<std::uint16_t>(c.masque & ~bit)}, no);
    }

private:
    // Table entry: position in its node + 1 above bit 5; bit 4: merged as the second member of a
    // pair in this pass; bits 0-3: the variable that split it into its halves.
    static constexpr std::uint32_t coupe = 15u;
    static constexpr std::uint32_t partenaire = 16u;
    static std::uint32_t entree(std::size_t position, unsigned bit) {
        return static_cast<std::uint32_t>((position + 1) << 5) | bit;
    }
    static std::size_t position(std::uint32_t e) { return (e >> 5) - 1; }

    // One pair of neighbouring nodes; returns whether their cells could merge at all.
    bool paire(noeud& n, const noeud& s, bool& chgt) {
        const bool fusionnable = s.compte == n.compte + 1 && s.taille == n.taille;
        nouvelle_.clear();
        std::size_t marques = 0;
        bool couvert_utilise = false;
        const unsigned pleins = (1u << largeur_) - 1;
        for (const cube a : n.cellules) {
            bool fusionne = false;
            if (fusionnable) {
                // The partners of `a` in the order of the successor's list.
                std::array<std::pair<std::size_t, unsigned>, largeur_max> partenaires;
                int nb_partenaires = 0;
                const std::uint32_t code_a = code(a);
                for (unsigned libres = pleins & ~(a.valeur | a.masque); libres != 0; libres &= libres - 1) {
                    const auto k = static_cast<unsigned>(std::countr_zero(libres));
                    std::uint32_t& e = etat_[code_a + puissances3[k]];
                    if (e == 0) continue;
                    assert((s.cellules[position(e)] == cube{static_cast<std::uint16_t>(a.valeur | (1u << k)), a.masque}));
                    e |= partenaire;
                    auto p = std::pair{position(e), k};
                    int j = nb_partenaires++;
                    for (; j > 0 && partenaires[j - 1].first > p.first; --j) partenaires[j] = partenaires[j - 1];
                    partenaires[j] = p;
                }
                for (int j = 0; j < nb_partenaires; ++j) {
                    const unsigned k = partenaires[j].second;
                    fusionne = true;
                    std::uint32_t& e = etat_[code_a + 2 * puissances3[k]];
                    if (e != 0) continue;
                    e = entree(nouvelle_.size(), k);
                    nouvelle_.push_back(cube{a.valeur, static_cast<std::uint16_t>(a.masque | (1u << k))});
                    chgt = true;
                }
            }
            if (fusionne) continue;
            // A cell that merged nowhere: kept aside unless the new list so far covers it.
            bool tenu = false;
            if (!nouvelle_.empty()) {
                if (!couvert_utilise) {
                    couvert_.vider();
                    couvert_utilise = true;
                }
                for (; marques < nouvelle_.size(); ++marques) couvert_.ajouter(nouvelle_[marques]);
                tenu = couvert_.contient(a);
            }
            if (!tenu) autre_.push_back(a);
        }
        if (!nouvelle_.empty()) {
            n.cellules.swap(nouvelle_);
            ++n.taille;
        }
        return fusionnable;
    }

    // Removes the last node; keeps aside those of its cells that no single node still holds.
    void dernier_noeud(bool fusionnable) {
        const noeud dernier = std::move(noeuds_.back());
        noeuds_.pop_back();
        std::vector<bool> construit(noeuds_.size(), false);
        for (const cube x : dernier.cellules) {
            // Merged with a cell of the node before: that node now holds the larger implicant.
            if (fusionnable && (etat_[code(x)] & partenaire) != 0) continue;
            bool tenu = false;
            const int bits = std::popcount(static_cast<unsigned>(x.valeur));
            for (std::size_t q = 0; q < noeuds_.size() && !tenu; ++q) {
                if (noeuds_[q].compte > bits) continue;
                if (!construit[q]) {
                    tenus_[q].vider();
                    for (const cube c : noeuds_[q].cellules) tenus_[q].ajouter(c);
                    construit[q] = true;
                }
                tenu = tenus_[q].contient(x);
            }
            if (!tenu) autre_.push_back(x);
        }
    }

    int largeur_;
    std::vector<std::uint32_t> etat_;
    std::vector<noeud> noeuds_;
    std::vector<cube> autre_;
    std::vector<cube> nouvelle_;
    ensemble_termes couvert_;
    std::vector<ensemble_termes> tenus_;
};

}  // namespace

std::vector<ens> initial(int n, const liste_mint& reunion) {
    // A 16-bit term has at most 16 bits set.
    std::vector<liste_cell> seaux(static_cast<std::size_t>(std::clamp(n, -1, 16) + 1));
    for (const mint& t : reunion) {
        const int bits = std::popcount(static_cast<std::uint16_t>(t.numero));
        if (bits <= n) seaux[static_cast<std::size_t>(bits)].push_back(new_cell(t.numero, 0, {t}));
    }
    std::vector<ens> groupes;
    for (liste_cell& s : seaux) {
        if (!s.empty()) groupes.push_back(ens{std::move(s)});
    }
    return groupes;
}

liste_cell candidats(int n, const liste_mint& reunion) {
    liste_mint termes_valides;
    unsigned tous = 0;
    for (const mint& t : reunion) {
        if (t.numero < 0 || t.numero >= (1 << largeur_max)) continue;
        termes_valides.push_back(t);
        tous |= static_cast<unsigned>(t.numero);
    }
    std::vector<noeud> noeuds;
    for (const ens& g : initial(n, termes_valides)) {
        noeud nd;
        nd.compte = std::popcount(static_cast<std::uint16_t>(g.element.front().valeur));
        for (const cell& c : g.element) nd.cellules.push_back(cube{static_cast<std::uint16_t>(c.valeur), 0});
        noeuds.push_back(std::move(nd));
    }
    if (noeuds.empty()) return {};
    passes p(std::bit_width(tous), std::move(noeuds));
    liste_cell liste;
    for (const cube c : p.executer()) {
        cell k{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}};
        k.no.reserve(std::size_t{1} << std::popcount(static_cast<unsigned>(c.masque)));
        p.termes(c, k.no);
        liste.push_back(std::move(k));
    }
    return liste;
}

liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp) {
    liste_cell liste = candidats(n, reunion);
    if (liste.empty()) return liste;
    return ligne_base(std::move(liste), incomp);
}
