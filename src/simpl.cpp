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
//   number of 1 bits of its `valeur`, at most once. One flag per possible implicant (3^w of them)
//   thus answers "does it exist", for partners and for the implicants formed alike.
// - A cell's covered terms are the covered terms of the two halves it was first formed from, in
//   order; keeping the variable that split them rebuilds every list in its exact order, for the
//   candidates only.
// - A cell that merged in a pass is covered by the new list; only a cell that merged nowhere
//   needs an actual coverage test, done on bit sets over the term space.
namespace {

constexpr int largeur_max = 14;

// An implicant and the index of its table entry (see plan_cubes).
struct cube {
    std::uint16_t valeur;
    std::uint16_t masque;
    std::uint32_t indice;
};

// Number of 1 bits of a number below 2^16, by table: std::popcount may compile to a call.
constexpr std::array<std::uint8_t, 256> bits8 = [] {
    std::array<std::uint8_t, 256> t{};
    for (unsigned x = 0; x < 256; ++x) t[x] = static_cast<std::uint8_t>(std::popcount(x));
    return t;
}();
constexpr unsigned nb_bits(unsigned x) { return bits8[x & 255u] + bits8[(x >> 8) & 255u]; }

// Where each implicant has its table entry: its ternary code, one digit per variable, 0 for a
// complemented variable, 1 for a plain one, 2 for an absent one (3^w entries for w variables).
// A cell's partner (one more variable plain) and the implicant they form (that variable absent)
// are one and two powers of 3 further.
class plan_cubes {
public:
    explicit plan_cubes(int largeur) : pleins_((1u << largeur) - 1) {
        for (int k = 0; k < largeur; ++k) taille_ *= 3;
    }
    std::size_t taille() const { return taille_; }
    unsigned pleins() const { return pleins_; }

    static std::uint32_t indice(unsigned valeur, unsigned masque) { return ternaire(valeur) + 2 * ternaire(masque); }
    // From an implicant with variable k at 0 to the one with variable k at 1.
    static std::uint32_t pas(unsigned k) { return puissances3[k]; }

private:
    static constexpr std::array<std::uint32_t, 128> ternaire7 = [] {
        std::array<std::uint32_t, 128> t{};
        for (unsigned x = 0; x < 128; ++x) {
            std::uint32_t poids = 1;
            for (unsigned k = 0; k < 7; ++k, poids *= 3) {
                if ((x >> k) & 1u) t[x] += poids;
            }
        }
        return t;
    }();
    static constexpr std::array<std::uint32_t, largeur_max> puissances3 = [] {
        std::array<std::uint32_t, largeur_max> p{};
        std::uint32_t x = 1;
        for (auto& e : p) {
            e = x;
            x *= 3;
        }
        return p;
    }();
    static std::uint32_t ternaire(unsigned x) { return ternaire7[x & 127u] + 2187u * ternaire7[(x >> 7) & 127u]; }

    unsigned pleins_;
    std::size_t taille_ = 1;
};

// One bit per implicant of the space.
class drapeaux {
public:
    explicit drapeaux(std::size_t taille) : mots_(taille / 64 + 1, 0) {}
    bool lit(std::uint32_t i) const { return (mots_[i >> 6] >> (i & 63u)) & 1u; }
    void pose(std::uint32_t i) { mots_[i >> 6] |= std::uint64_t{1} << (i & 63u); }

private:
    std::vector<std::uint64_t> mots_;
};

// One group node: all its cells have `compte` 1 bits in `valeur` and `taille` absent variables.
struct noeud {
    unsigned compte = 0;
    int taille = 0;
    std::vector<cube> cellules;
    bool croissant = false;  // cells in increasing order of value, equal values side by side
};

bool en_ordre_croissant(const std::vector<cube>& cellules) {
    return std::is_sorted(cellules.begin(), cellules.end(),
                          [](const cube& x, const cube& y) { return x.valeur < y.valeur; });
}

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
        : plan_(largeur), existe_(plan_.taille()), coupe_(plan_.taille(), 0), noeuds_(std::move(noeuds)),
          couvert_(largeur) {
        for (noeud& nd : noeuds_) {
            for (cube& c : nd.cellules) {
                c.indice = plan_cubes::indice(c.valeur, c.masque);
                existe_.pose(c.indice);
            }
            nd.croissant = en_ordre_croissant(nd.cellules);
            if (!nd.croissant) noter_positions(nd.cellules);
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
    void termes(unsigned valeur, unsigned masque, liste_mint& no) const {
        if (masque == 0) {
            no.push_back(new_mint(static_cast<entier>(valeur)));
            return;
        }
        const unsigned bit = 1u << coupe_[plan_cubes::indice(valeur, masque)];
        termes(valeur, masque & ~bit, no);
        termes(valeur | bit, masque & ~bit, no);
    }

private:
    // Positions of the cells of a list that is not in increasing order of value: there the order
    // of a cell's partners must be read from their positions. A repeated term keeps its first.
    void noter_positions(const std::vector<cube>& cellules) {
        if (position_.empty()) position_.assign(plan_.taille(), 0);
        for (std::size_t i = cellules.size(); i-- > 0;) position_[cellules[i].indice] = static_cast<std::uint32_t>(i);
    }

    // One pair of neighbouring nodes; returns whether their cells could merge at all.
    bool paire(noeud& n, const noeud& s, bool& chgt) {
        const bool fusionnable = s.compte == n.compte + 1 && s.taille == n.taille;
        nouvelle_.clear();
        std::size_t marques = 0;
        bool couvert_utilise = false;
        // The implicants that one cell forms and that do not exist yet: the index of the partner
        // (for its position in `s`), of the new implicant, and the variable, in partner order.
        struct forme {
            std::uint32_t partenaire;
            std::uint32_t indice;
            unsigned variable;
        };
        std::array<forme, largeur_max> formes;
        for (const cube a : n.cellules) {
            bool fusionne = false;
            if (fusionnable) {
                std::size_t nb_formes = 0;
                for (unsigned libres = plan_.pleins() & ~unsigned{a.valeur} & ~unsigned{a.masque}; libres != 0;
                     libres &= libres - 1) {
                    const auto k = static_cast<unsigned>(std::countr_zero(libres));
                    const std::uint32_t j = a.indice + plan_cubes::pas(k);
                    const std::uint32_t c = j + plan_cubes::pas(k);
                    // Counted without branches: whether partners exist and whether the implicants
                    // are new follows no pattern.
                    const bool partenaire = existe_.lit(j);
                    fusionne |= partenaire;
                    formes[nb_formes] = forme{j, c, k};
                    nb_formes += static_cast<std::size_t>(partenaire & !existe_.lit(c));
                }
                // In a list in increasing order of value the partners come in the order of their
                // variables (each adds its own bit); otherwise their positions tell.
                if (!s.croissant) {
                    for (std::size_t i = 1; i < nb_formes; ++i) {
                        const forme f = formes[i];
                        const std::uint32_t p = position_[f.partenaire];
                        std::size_t j = i;
                        for (; j > 0 && position_[formes[j - 1].partenaire] > p; --j) formes[j] = formes[j - 1];
                        formes[j] = f;
                    }
                }
                for (std::size_t i = 0; i < nb_formes; ++i) {
                    const forme f = formes[i];
                    existe_.pose(f.indice);
                    coupe_[f.indice] = static_cast<std::uint8_t>(f.variable);
                    nouvelle_.push_back(
                        cube{a.valeur, static_cast<std::uint16_t>(a.masque | (1u << f.variable)), f.indice});
                }
                chgt |= nb_formes != 0;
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
            n.croissant = en_ordre_croissant(n.cellules);
            if (!n.croissant) noter_positions(n.cellules);
        }
        return fusionnable;
    }

    // Whether `x`, a cell of the successor of a node whose cells could merge with it, merged with
    // one of them: one of its variables at 1 set to 0 gives a cell of that node.
    bool a_fusionne_en_second(cube x) const {
        for (unsigned uns = x.valeur; uns != 0; uns &= uns - 1) {
            if (existe_.lit(x.indice - plan_cubes::pas(static_cast<unsigned>(std::countr_zero(uns))))) return true;
        }
        return false;
    }

    // Removes the last node; keeps aside those of its cells that no single node still holds.
    void dernier_noeud(bool fusionnable) {
        const noeud dernier = std::move(noeuds_.back());
        noeuds_.pop_back();
        std::vector<bool> construit(noeuds_.size(), false);
        for (const cube x : dernier.cellules) {
            // Merged with a cell of the node before: that node now holds the larger implicant.
            if (fusionnable && a_fusionne_en_second(x)) continue;
            bool tenu = false;
            const unsigned bits = nb_bits(x.valeur);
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

    plan_cubes plan_;
    drapeaux existe_;                    // formed, or a term given
    std::vector<std::uint8_t> coupe_;    // the variable that split a formed implicant
    std::vector<std::uint32_t> position_;  // position in its list, for lists out of order only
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
        const unsigned bits = nb_bits(static_cast<std::uint16_t>(t.numero));
        if (static_cast<int>(bits) <= n) seaux[bits].push_back(new_cell(t.numero, 0, {t}));
    }
    std::vector<ens> groupes;
    for (liste_cell& s : seaux) {
        if (!s.empty()) groupes.push_back(ens{std::move(s)});
    }
    return groupes;
}

liste_cell candidats(int n, const liste_mint& reunion) {
    // The groups of `initial`, built here straight into (valeur, masque) cells. Terms outside
    // 0 .. 2^14 - 1 are left out: the passes handle at most 14 variables.
    std::vector<std::vector<cube>> seaux(static_cast<std::size_t>(std::clamp(n, -1, largeur_max) + 1));
    unsigned tous = 0;
    for (const mint& t : reunion) {
        if (t.numero < 0 || t.numero >= (1 << largeur_max)) continue;
        const auto terme = static_cast<std::uint16_t>(t.numero);
        const unsigned bits = nb_bits(terme);
        if (static_cast<int>(bits) > n) continue;
        seaux[bits].push_back(cube{terme, 0, 0});
        tous |= terme;
    }
    std::vector<noeud> noeuds;
    for (std::size_t bits = 0; bits < seaux.size(); ++bits) {
        if (!seaux[bits].empty()) noeuds.push_back(noeud{static_cast<unsigned>(bits), 0, std::move(seaux[bits])});
    }
    if (noeuds.empty()) return {};
    passes p(std::bit_width(tous), std::move(noeuds));
    liste_cell liste;
    for (const cube c : p.executer()) {
        cell k{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}};
        k.no.reserve(std::size_t{1} << nb_bits(c.masque));
        p.termes(c.valeur, c.masque, k.no);
        liste.push_back(std::move(k));
    }
    return liste;
}

liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp) {
    liste_cell liste = candidats(n, reunion);
    if (liste.empty()) return liste;
    return ligne_base(std::move(liste), incomp);
}
