#include "simpl.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "fonct.h"

// The merging passes work on implicants as (valeur, masque) pairs and never copy covered-term
// lists. Three facts make that exact:
// - A node that forms nothing in a pass never forms again (its successor's cells keep their size
//   or grow past its own), so in pass k only cells with k - 1 absent variables merge, and an
//   implicant with k absent variables is formed in pass k only, by the node whose count is the
//   number of 1 bits of its `valeur`, at most once. One byte per possible implicant (3^w of them)
//   thus answers "does it exist" for partners and implicants formed alike, and holds the
//   variable that split the implicant into the halves it was first formed from.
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

// Where each implicant of a w-variable space has its table entry: the implicants with one same
// `valeur` form a block of 2^(w - |valeur|) entries, indexed by their masks packed onto the
// variables at 0 in `valeur`, blocks in increasing order of `valeur` (3^w entries in all). A cell
// forms implicants in its own block and finds its partners in the blocks of its value plus one
// bit, so the cells of one value work on a few small blocks; lists follow increasing values when
// the terms come in increasing order.
class plan_cubes {
public:
    explicit plan_cubes(int largeur) : pleins_((1u << largeur) - 1), debut_(std::size_t{1} << largeur) {
        std::uint32_t total = 0;
        for (unsigned v = 0; v <= pleins_; ++v) {
            debut_[v] = total;
            total += 1u << (static_cast<unsigned>(largeur) - nb_bits(v));
        }
        taille_ = total;
    }
    std::size_t taille() const { return taille_; }
    unsigned pleins() const { return pleins_; }
    std::uint32_t debut(unsigned valeur) const { return debut_[valeur]; }

    std::uint32_t indice(unsigned valeur, unsigned masque) const {
        std::uint32_t serre = 0;
        unsigned k = 0;
        for (unsigned zeros = pleins_ & ~valeur; zeros != 0; zeros &= zeros - 1, ++k) {
            serre |= ((masque >> std::countr_zero(zeros)) & 1u) << k;
        }
        return debut_[valeur] + serre;
    }

private:
    unsigned pleins_;
    std::vector<std::uint32_t> debut_;
    std::size_t taille_ = 0;
};

// One byte per implicant of the space: 0 when it does not exist; for an implicant formed, 1 + the
// variable that split it into its halves; `terme` for a term given.
class table_cubes {
public:
    static constexpr std::uint8_t terme = 255;
    explicit table_cubes(std::size_t taille) : octets_(taille, 0) {}
    bool existe(std::uint32_t i) const { return octets_[i] != 0; }
    unsigned coupe(std::uint32_t i) const { return octets_[i] - 1u; }
    void former(std::uint32_t i, unsigned variable) { octets_[i] = static_cast<std::uint8_t>(variable + 1); }
    void donner(std::uint32_t i) { octets_[i] = terme; }

private:
    std::vector<std::uint8_t> octets_;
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

// A set of terms of the space, one bit per term. An implicant's terms are read word by word: the
// words of its six high variables, each with the pattern of its six low ones.
class ensemble_termes {
public:
    explicit ensemble_termes(int largeur) : mots_((std::size_t{1} << largeur) / 64 + 1, 0) {}
    void vider() { std::fill(mots_.begin(), mots_.end(), 0); }
    void ajouter(cube c) {
        par_mot(c, [](std::uint64_t& m, std::uint64_t motif) { m |= motif; return true; });
    }
    void retirer(cube c) {
        par_mot(c, [](std::uint64_t& m, std::uint64_t motif) { m &= ~motif; return true; });
    }
    bool contient(cube c) const {
        bool oui = true;
        par_mot(c, [&oui](std::uint64_t m, std::uint64_t motif) { return oui = (m & motif) == motif; });
        return oui;
    }
    bool rencontre(cube c) const {
        bool oui = false;
        par_mot(c, [&oui](std::uint64_t m, std::uint64_t motif) { return !(oui = (m & motif) != 0); });
        return oui;
    }
    // Number of the terms of `c` in the set.
    unsigned compter(cube c) const {
        unsigned n = 0;
        par_mot(c, [&n](std::uint64_t m, std::uint64_t motif) {
            n += static_cast<unsigned>(std::popcount(m & motif));
            return true;
        });
        return n;
    }
    // Adds `c`; the terms of `c` already in the set go into `deux`.
    void ajouter_compte(cube c, ensemble_termes& deux) {
        const std::uint64_t motif = motif_bas(c);
        const unsigned haut = c.masque >> 6u, base = c.valeur >> 6u;
        for (unsigned h = haut;; h = (h - 1) & haut) {
            deux.mots_[base | h] |= mots_[base | h] & motif;
            mots_[base | h] |= motif;
            if (h == 0) break;
        }
    }
    bool a(unsigned t) const { return ((mots_[t >> 6u] >> (t & 63u)) & 1u) != 0; }
    void enlever(unsigned t) { mots_[t >> 6u] &= ~(std::uint64_t{1} << (t & 63u)); }
    void enlever_tout(const ensemble_termes& e) {
        for (std::size_t i = 0; i < mots_.size(); ++i) mots_[i] &= ~e.mots_[i];
    }
    unsigned taille() const {
        unsigned n = 0;
        for (const std::uint64_t m : mots_) n += static_cast<unsigned>(std::popcount(m));
        return n;
    }

private:
    // Calls f(word, pattern) for each word that `c` meets, while f returns true.
    template <typename F>
    void par_mot(cube c, F f) {
        const std::uint64_t motif = motif_bas(c);
        const unsigned haut = c.masque >> 6u, base = c.valeur >> 6u;
        for (unsigned h = haut;; h = (h - 1) & haut) {
            if (!f(mots_[base | h], motif)) return;
            if (h == 0) break;
        }
    }
    template <typename F>
    void par_mot(cube c, F f) const {
        const std::uint64_t motif = motif_bas(c);
        const unsigned haut = c.masque >> 6u, base = c.valeur >> 6u;
        for (unsigned h = haut;; h = (h - 1) & haut) {
            if (!f(mots_[base | h], motif)) return;
            if (h == 0) break;
        }
    }
    // The terms of `c` within one 64-term word, from its six low variables: the value has 0 under
    // the mask, so each term is the value plus a sub-mask, the pattern of the mask shifted.
    static std::uint64_t motif_bas(cube c) { return motifs[c.masque & 63u] << (c.valeur & 63u); }
    static constexpr std::array<std::uint64_t, 64> motifs = [] {
        std::array<std::uint64_t, 64> t{};
        for (unsigned bas = 0; bas < 64; ++bas) {
            for (unsigned s = bas;; s = (s - 1) & bas) {
                t[bas] |= std::uint64_t{1} << s;
                if (s == 0) break;
            }
        }
        return t;
    }();
    std::vector<std::uint64_t> mots_;
};

// The merging passes over the groups of one function.
class passes {
public:
    // `rang`: for each term, the rank of its first occurrence among the terms given.
    passes(int largeur, std::vector<noeud> noeuds, std::vector<std::uint16_t> rang)
        : plan_(largeur), table_(plan_.taille()), rang_(std::move(rang)), nombre_(std::size_t{1} << largeur, 0),
          noeuds_(std::move(noeuds)), couvert_(largeur) {
        for (std::size_t z = 0; z < binomes_.size(); ++z) {
            binomes_[z][0] = 1;
            for (std::size_t k = 1; k <= z; ++k) binomes_[z][k] = binomes_[z - 1][k - 1] + (k < z ? binomes_[z - 1][k] : 0);
        }
        for (noeud& nd : noeuds_) {
            for (cube& c : nd.cellules) {
                c.indice = plan_.indice(c.valeur, c.masque);
                table_.donner(c.indice);
                ++nombre_[c.valeur];
            }
            nd.croissant = en_ordre_croissant(nd.cellules);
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

    // The covered terms of an implicant formed here, in the order of its formation: its two
    // halves in order, each in the order of its own formation. The halves are split level by
    // level, each level in order, so that the table reads of one level do not wait on each other.
    // The first half (split variable at 0) lies in the same block one packed bit lower, the
    // second in the block of the value plus that variable, its mask packed without the
    // variable's place.
    void termes(unsigned valeur, unsigned masque, liste_mint& no) {
        morceaux_.assign(1, cube{static_cast<std::uint16_t>(valeur), static_cast<std::uint16_t>(masque),
                                 plan_.indice(valeur, masque)});
        for (unsigned niveau = nb_bits(masque); niveau > 0; --niveau) {
            suivants_.clear();
            for (const cube c : morceaux_) {
                const unsigned bit = 1u << table_.coupe(c.indice);
                const std::uint32_t place = 1u << nb_bits(plan_.pleins() & ~unsigned{c.valeur} & (bit - 1));
                const std::uint32_t serre = c.indice - place - plan_.debut(c.valeur);
                const auto reste = static_cast<std::uint16_t>(c.masque & ~bit);
                suivants_.push_back(cube{c.valeur, reste, c.indice - place});
                suivants_.push_back(cube{static_cast<std::uint16_t>(c.valeur | bit), reste,
                                         plan_.debut(c.valeur | bit) + ((serre & (place - 1)) | ((serre >> 1) & ~(place - 1)))});
            }
            morceaux_.swap(suivants_);
        }
        for (const cube c : morceaux_) no.push_back(new_mint(static_cast<entier>(c.valeur)));
    }

private:
    // One pair of neighbouring nodes; returns whether their cells could merge at all.
    bool paire(noeud& n, const noeud& s, bool& chgt) {
        const bool fusionnable = s.compte == n.compte + 1 && s.taille == n.taille;
        nouvelle_.clear();
        std::size_t marques = 0;
        bool couvert_utilise = false;
        // The variables of the implicants that one cell forms and that do not exist yet, in the
        // order of the partners.
        std::array<unsigned, largeur_max> formes;
        // For the value of the cells at hand, per variable at 0 in it: the bits of the packed
        // masks below that variable's place, and the block of the value with that variable at 1.
        std::array<std::uint32_t, largeur_max> sous{};
        std::array<std::uint32_t, largeur_max> bloc{};
        unsigned valeur_vue = ~0u;
        unsigned complets = 0;  // variables whose value block in `s` holds every mask of the size
        bool croissant = true;
        for (const cube a : n.cellules) {
            bool fusionne = false;
            if (fusionnable) {
                if (a.valeur != valeur_vue) {
                    valeur_vue = a.valeur;
                    unsigned rang = 0;
                    complets = 0;
                    // A cell of `s` with a value of one more bit: its block has one place less.
                    const unsigned toutes = binomes_[nb_bits(plan_.pleins() & ~valeur_vue) - 1][static_cast<std::size_t>(n.taille)];
                    for (unsigned zeros = plan_.pleins() & ~valeur_vue; zeros != 0; zeros &= zeros - 1, ++rang) {
                        const auto k = static_cast<unsigned>(std::countr_zero(zeros));
                        sous[k] = (1u << rang) - 1;
                        bloc[k] = plan_.debut(valeur_vue | (1u << k));
                        if (nombre_[valeur_vue | (1u << k)] >= toutes) complets |= 1u << k;
                    }
                }
                // A partner has variable k at 1: its mask packs without k's place, the bits above
                // it one place lower. The implicant formed has k absent: k's bit added in place.
                const std::uint32_t serre = a.indice - plan_.debut(a.valeur);
                const std::uint32_t decale = serre >> 1, melange = decale ^ serre;
                // Per variable: whether a partner exists, and whether the implicant formed is new,
                // gathered as bit masks without branches (neither follows a pattern), then taken
                // in the order of the partners.
                // A partner in a complete block exists without a look.
                const unsigned libres = plan_.pleins() & ~unsigned{a.valeur} & ~unsigned{a.masque};
                unsigned presents = libres & complets, neufs = 0;
                for (unsigned l = libres & ~complets; l != 0; l &= l - 1) {
                    const auto k = static_cast<unsigned>(std::countr_zero(l));
                    const std::uint32_t j = bloc[k] + (decale ^ (melange & sous[k]));
                    presents |= (table_.existe(j) ? 1u : 0u) << k;
                }
                for (unsigned l = presents; l != 0; l &= l - 1) {
                    const auto k = static_cast<unsigned>(std::countr_zero(l));
                    neufs |= (table_.existe(a.indice + sous[k] + 1) ? 0u : 1u) << k;
                }
                fusionne = presents != 0;
                if (neufs != 0) {
                    croissant &= nouvelle_.empty() || nouvelle_.back().valeur <= a.valeur;
                    chgt = true;
                }
                // The partners have distinct values, and the cells of one value lie side by side
                // in every list, in the order of the first occurrences of the terms (a value's
                // cells are formed together, by the cells of that value, and the first copy of a
                // repeated term is the one that merges). So the partners come in the order of
                // the first occurrences of their values: in a list in increasing order of value,
                // the order of their variables (each adds its own bit).
                std::size_t nb_formes = 0;
                for (; neufs != 0; neufs &= neufs - 1) formes[nb_formes++] = static_cast<unsigned>(std::countr_zero(neufs));
                if (!s.croissant) {
                    for (std::size_t i = 1; i < nb_formes; ++i) {
                        const unsigned k = formes[i];
                        const unsigned r = rang_[a.valeur | (1u << k)];
                        std::size_t j = i;
                        for (; j > 0 && rang_[a.valeur | (1u << formes[j - 1])] > r; --j) formes[j] = formes[j - 1];
                        formes[j] = k;
                    }
                }
                for (std::size_t i = 0; i < nb_formes; ++i) {
                    const unsigned k = formes[i];
                    const std::uint32_t c = a.indice + sous[k] + 1;
                    table_.former(c, k);
                    nouvelle_.push_back(cube{a.valeur, static_cast<std::uint16_t>(a.masque | (1u << k)), c});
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
            for (const cube c : nouvelle_) nombre_[c.valeur] = 0;
            for (const cube c : n.cellules) ++nombre_[c.valeur];
            ++n.taille;
            n.croissant = croissant;
        }
        return fusionnable;
    }

    // Whether `x`, a cell of the successor of a node whose cells could merge with it, merged with
    // one of them: one of its variables at 1 set to 0 gives a cell of that node.
    bool a_fusionne_en_second(cube x) const {
        for (unsigned uns = x.valeur; uns != 0; uns &= uns - 1) {
            const unsigned bit = uns & (0u - uns);
            if (table_.existe(plan_.indice(x.valeur & ~bit, x.masque))) return true;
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
    table_cubes table_;
    std::vector<std::uint16_t> rang_;  // term -> rank of its first occurrence
    std::vector<std::uint16_t> nombre_;  // value -> cells of that value in its node's list
    std::array<std::array<std::uint16_t, largeur_max + 1>, largeur_max + 1> binomes_{};  // [z][k]: z choose k
    std::vector<noeud> noeuds_;
    std::vector<cube> autre_;
    std::vector<cube> nouvelle_;
    std::vector<cube> morceaux_, suivants_;  // halves of one level while covered terms are listed
    ensemble_termes couvert_;
    std::vector<ensemble_termes> tenus_;
};

// The covered terms of an implicant of the whole space, in the order in which the passes list
// them. There, among the implicants of one value, every list holds them in the lexicographic
// order of their absent variables ranked by the first occurrence of the value with that variable
// set, so each was first formed from the half without its last absent variable in that ranking:
// that variable split it.
void termes_espace_entier(unsigned valeur, unsigned masque, const std::vector<std::uint16_t>& rang, liste_mint& no) {
    if (masque == 0) {
        no.push_back(new_mint(static_cast<entier>(valeur)));
        return;
    }
    unsigned coupe = 0, rang_coupe = 0;
    for (unsigned m = masque; m != 0; m &= m - 1) {
        const unsigned bit = m & (0u - m);
        if (coupe == 0 || rang[valeur | bit] > rang_coupe) {
            coupe = bit;
            rang_coupe = rang[valeur | bit];
        }
    }
    termes_espace_entier(valeur, masque & ~coupe, rang, no);
    termes_espace_entier(valeur | coupe, masque & ~coupe, rang, no);
}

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

namespace {

// The groups of `initial` as (valeur, masque) cells, with the rank of each term's first
// occurrence. Terms outside 0 .. 2^14 - 1 are left out: the passes handle at most 14 variables.
// A term's third and later occurrences are dropped: a repeated term only adds copies of its
// single-term cell, which raise counts of the covering table that its second occurrence has
// made 2 already, and the selection reads a count only as 0, 1 or more.
struct depart {
    std::vector<noeud> noeuds;
    std::vector<std::uint16_t> rang;
    int largeur = 0;
    bool espace_entier = false;  // every term of a space of largeur > 0 variables
};

depart preparer(int n, const liste_mint& reunion) {
    std::vector<std::vector<cube>> seaux(static_cast<std::size_t>(std::clamp(n, -1, largeur_max) + 1));
    unsigned tous = 0;
    std::vector<std::uint8_t> occurrences(std::size_t{1} << largeur_max, 0);
    depart d;
    d.rang.assign(std::size_t{1} << largeur_max, 0);
    std::uint16_t distincts = 0;
    for (const mint& t : reunion) {
        if (t.numero < 0 || t.numero >= (1 << largeur_max)) continue;
        const auto terme = static_cast<std::uint16_t>(t.numero);
        const unsigned bits = nb_bits(terme);
        if (static_cast<int>(bits) > n || occurrences[terme] == 2) continue;
        if (occurrences[terme]++ == 0) d.rang[terme] = distincts++;
        seaux[bits].push_back(cube{terme, 0, 0});
        tous |= terme;
    }
    for (std::size_t bits = 0; bits < seaux.size(); ++bits) {
        if (!seaux[bits].empty()) d.noeuds.push_back(noeud{static_cast<unsigned>(bits), 0, std::move(seaux[bits])});
    }
    d.largeur = std::bit_width(tous);
    d.espace_entier = d.largeur > 0 && distincts == 1u << d.largeur;
    return d;
}

// The whole space: the passes form every implicant and keep the whole space alone (every cell
// merges, copies included, in its own node or as a partner).
liste_cell candidat_espace_entier(const depart& d) {
    cell k{0, static_cast<entier>((1u << d.largeur) - 1), {}};
    k.no.reserve(std::size_t{1} << d.largeur);
    termes_espace_entier(0, (1u << d.largeur) - 1, d.rang, k.no);
    return {k};
}

cell cellule_de(passes& p, cube c) {
    cell k{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}};
    k.no.reserve(std::size_t{1} << nb_bits(c.masque));
    p.termes(c.valeur, c.masque, k.no);
    return k;
}

// The choices of ligne_base over the candidates `cands` of the passes `p`, made on the
// implicants themselves: a row's count matters only as 0, 1 or more, and a candidate's count of
// terms still to cover is the number of its terms in the set of the rows whose count is not 0.
// Only the rows' order needs covered-term lists: the order of first appearance, settled by the
// first candidates that hold a term not seen yet. The cover's cells get their lists.
liste_cell couverture(passes& p, const std::vector<cube>& cands, int largeur, const liste_mint& incomp) {
    ensemble_termes un(largeur), deux(largeur);
    for (const cube c : cands) un.ajouter_compte(c, deux);
    // Rows, in order of first appearance.
    std::vector<std::uint16_t> lignes;
    std::vector<std::uint32_t> premier_porteur(std::size_t{1} << largeur, 0);  // term -> first candidate holding it
    {
        ensemble_termes pas_vus = un;
        unsigned restants = un.taille();
        lignes.reserve(restants);
        liste_mint no;
        for (std::size_t i = 0; i < cands.size() && restants > 0; ++i) {
            if (!pas_vus.rencontre(cands[i])) continue;
            no.clear();
            p.termes(cands[i].valeur, cands[i].masque, no);
            for (const mint& u : no) {
                const auto t = static_cast<std::uint16_t>(u.numero);
                if (!pas_vus.a(t)) continue;
                pas_vus.enlever(t);
                lignes.push_back(t);
                premier_porteur[t] = static_cast<std::uint32_t>(i);
                --restants;
            }
        }
    }
    // Rows whose count is not 0: not don't-care, not covered by a choice yet.
    ensemble_termes vivant = un;
    for (const mint& u : incomp) {
        const auto t = static_cast<std::uint16_t>(u.numero);
        if (t < (1u << largeur)) vivant.enlever(t);
    }
    liste_cell res;
    const auto choisir = [&](std::size_t i) {
        res.push_back(cellule_de(p, cands[i]));
        vivant.retirer(cands[i]);
    };
    // The candidates holding a term t have a value inside t: candidates by value, in order.
    std::vector<std::uint32_t> debut((std::size_t{1} << largeur) + 1, 0);
    for (const cube c : cands) ++debut[std::size_t{c.valeur} + 1];
    for (std::size_t v = 0; v + 1 < debut.size(); ++v) debut[v + 1] += debut[v];
    struct porteur {
        std::uint32_t masque;
        std::uint32_t i;
    };
    std::vector<porteur> par_valeur(cands.size());
    {
        std::vector<std::uint32_t> suivant(debut.begin(), debut.end() - 1);
        for (std::size_t i = 0; i < cands.size(); ++i) {
            par_valeur[suivant[cands[i].valeur]++] = porteur{cands[i].masque, static_cast<std::uint32_t>(i)};
        }
    }
    // Calls f(i) for each candidate i holding t, in no particular order: the values t less d for
    // the sets d of t's variables no larger than the largest mask.
    unsigned plus_grand = 0;
    for (const cube c : cands) plus_grand = std::max(plus_grand, nb_bits(c.masque));
    const auto porteurs = [&](unsigned t, auto f) {
        const auto parcourir = [&](unsigned d, unsigned au_dessus, unsigned encore, const auto& suite) -> void {
            const unsigned v = t & ~d;
            for (std::uint32_t q = debut[v]; q < debut[v + 1]; ++q) {
                if ((d & ~par_valeur[q].masque) == 0) f(std::size_t{par_valeur[q].i});
            }
            if (encore == 0) return;
            for (unsigned r = au_dessus; r != 0; r &= r - 1) {
                const unsigned bit = r & (0u - r);
                suite(d | bit, r & ~bit, encore - 1, suite);
            }
        };
        parcourir(0, t, plus_grand, parcourir);
    };
    // Essential implicants: each row whose count is 1 when reached chooses its only candidate, the
    // first that holds its term.
    bool choisi = false;
    for (const std::uint16_t t : lignes) {
        if (!vivant.a(t) || deux.a(t)) continue;
        choisir(premier_porteur[t]);
        choisi = true;
    }
    if (!choisi) {
        // The earliest candidate with the most terms still to cover, if it has any.
        unsigned max = 0;
        std::size_t meilleur = cands.size();
        for (std::size_t i = 0; i < cands.size(); ++i) {
            const unsigned r = vivant.compter(cands[i]);
            if (r > max) {
                max = r;
                meilleur = i;
            }
        }
        if (meilleur < cands.size()) choisir(meilleur);
    }
    // Greedy completion: for the first row still to cover, the candidate holding it with the most
    // terms still to cover, then the most terms, then the earliest (so a copy is never taken before the first).
    for (const std::uint16_t t : lignes) {
        if (!vivant.a(t)) continue;
        unsigned max = 0, tot = 0;
        std::size_t meilleur = cands.size();
        porteurs(t, [&](std::size_t i) {
            const unsigned r = vivant.compter(cands[i]);
            const unsigned z = nb_bits(cands[i].masque);
            if (r > max || (r == max && (z > tot || (z == tot && i < meilleur)))) {
                max = r;
                tot = z;
                meilleur = i;
            }
        });
        choisir(meilleur);
    }
    return res;
}

}  // namespace

liste_cell candidats(int n, const liste_mint& reunion) {
    depart d = preparer(n, reunion);
    if (d.noeuds.empty()) return {};
    if (d.espace_entier) return candidat_espace_entier(d);
    const int largeur = d.largeur;
    passes p(largeur, std::move(d.noeuds), std::move(d.rang));
    liste_cell liste;
    for (const cube c : p.executer()) liste.push_back(cellule_de(p, c));
    return liste;
}

liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp) {
    depart d = preparer(n, reunion);
    if (d.noeuds.empty()) return {};
    if (d.espace_entier) return ligne_base(candidat_espace_entier(d), incomp);
    const int largeur = d.largeur;
    passes p(largeur, std::move(d.noeuds), std::move(d.rang));
    const std::vector<cube> cands = p.executer();
    return couverture(p, cands, largeur, incomp);
}
