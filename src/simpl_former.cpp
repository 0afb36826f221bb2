// Forming the next level of a pass, and the search of the cells that merge with no cell of the
// next node.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

#include "simpl_passes.h"

namespace simpl {

namespace {

bool rencontre(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
    for (std::size_t w = 0; w < a.size(); ++w) {
        if ((a[w] & b[w]) != 0) return true;
    }
    return false;
}

constexpr std::size_t mots_max = (std::size_t{1} << largeur_max) / 64;  // the words of a set, at most

// The steps of the search of one set's cells without partner are marked inline: GCC otherwise
// keeps them out of the search's loops, for 2 to 6% more instructions on whole dialogues.

// The neighbours one variable up of a set of mask m, and where each one's variable lies among
// the set's words (espace::place_de).
struct voisins {
    std::array<const std::uint64_t*, largeur_max> ensembles;
    std::array<int, largeur_max> places;
    std::size_t nb = 0;
};

inline voisins lire_voisins(const espace& esp, const niveau& haut, std::uint16_t m) {
    voisins v;
    for (unsigned libres = esp.pleins() & ~unsigned{m}; libres != 0; libres &= libres - 1) {
        const unsigned bit = libres & (0u - libres);
        const std::uint64_t* f = haut.ensemble(m | bit);
        if (f == nullptr) continue;
        v.ensembles[v.nb] = f;
        v.places[v.nb++] = espace::place_de(m, static_cast<unsigned>(std::countr_zero(bit)));
    }
    return v;
}

// tenus, the n words of a set, gets what its neighbours v hold: a value there has a partner.
inline void balayer(const voisins& v, std::size_t n, std::uint64_t* tenus) {
    std::fill(tenus, tenus + n, 0);
    for (std::size_t j = 0; j < v.nb; ++j) espace::ajouter_voisin(v.ensembles[j], v.places[j], n, tenus);
}

// The cells of `reste`, word `mot` of a set of mask m, into par_compte by count of 1 bits.
inline void ranger_par_compte(std::vector<std::vector<cube>>& par_compte, std::uint16_t m, std::size_t mot,
                              std::uint64_t reste) {
    for (; reste != 0; reste &= reste - 1) {
        const unsigned v = espace::valeur(mot, reste);
        par_compte[nb_bits(v)].push_back(cube{static_cast<std::uint16_t>(v), m});
    }
}

}  // namespace

// The implicants with one absent variable more than those of `source`, into `dans`: for
// each mask, from the mask without its highest variable; forme_un_ gets every value that
// has one. Each mask's set has a place of its own in the level formed, so the masks are
// shared out among jobs (`morceau`); the sets are then kept in mask order (`achever`).
struct passes::cible {
    std::uint16_t avant, masque;
    unsigned var;
    std::size_t debut;
};
struct passes::formation {
    const niveau* source = nullptr;
    niveau* dans = nullptr;  // the level formed
    // With the terms to cover: beside source and dans, the implicants holding one.
    const niveau* utiles_source = nullptr;
    niveau* utiles_dans = nullptr;
    std::vector<cible> cibles;
    std::vector<std::size_t> bornes;
    std::size_t fils = 1;
    std::vector<std::uint8_t> non_vide, utiles_non_vide;
    std::vector<std::vector<std::uint64_t>> formes;  // per piece: the values formed
    std::vector<std::uint64_t> forme_un;             // every value formed
};

// The implicants with k absent variables, into courant_, from those with k - 1 in avant_.
void passes::former(unsigned k) {
    formation f;
    planifier(f, avant_, courant_);
    if (a_couvrir_ != nullptr) {
        f.utiles_source = &*utiles_avant_;
        f.utiles_dans = &*utiles_courant_;
    }
    eq_.en_parallele(nb_morceaux(f), f.fils, [&](std::size_t x) { morceau(f, x); });
    achever(f, k);
    forme_un_.swap(f.forme_un);
}

void passes::planifier(formation& f, const niveau& source, niveau& dans) const {
    f.source = &source;
    f.dans = &dans;
    std::size_t mots = 0;
    const auto largeur = static_cast<unsigned>(esp_.largeur());
    for (const std::uint16_t m : source.masques()) {
        for (auto var = static_cast<unsigned>(std::bit_width(unsigned{m})); var < largeur; ++var) {
            const auto masque = static_cast<std::uint16_t>(m | (1u << var));
            f.cibles.push_back(cible{m, masque, var, mots});
            mots += esp_.taille(masque);
        }
    }
    morceaux decoupe =
        par_mots(f.cibles.size(), [&](std::size_t j) { return esp_.taille(f.cibles[j].masque); });
    f.bornes = std::move(decoupe.bornes);
    f.fils = decoupe.fils;
    f.non_vide.assign(f.cibles.size(), 0);
    f.utiles_non_vide.assign(f.cibles.size(), 0);
    // Sized here: a piece allocates nothing.
    f.formes.assign(f.bornes.size() - 1, std::vector<std::uint64_t>(esp_.nb_mots(), 0));
    f.forme_un.assign(esp_.nb_mots(), 0);
}

std::size_t passes::nb_morceaux(const formation& f) const { return f.bornes.size() - 1; }

void passes::morceau(formation& f, std::size_t x) const {
    std::fill(f.formes[x].begin(), f.formes[x].end(), 0);
    for (std::size_t j = f.bornes[x]; j < f.bornes[x + 1]; ++j) {
        const cible& c = f.cibles[j];
        std::uint64_t* out = f.dans->zone(c.debut, c.masque);
        if (!esp_.fusion(f.source->ensemble(c.avant), c.avant, c.var, out)) continue;
        esp_.deplier(out, c.masque, tous_.data(), f.formes[x].data());
        f.non_vide[j] = 1;
        // An implicant holds a term to cover when one of its halves does. Its set has the same
        // place in its level as the implicants' set in theirs.
        if (f.utiles_dans == nullptr) continue;
        const std::uint64_t* u = f.utiles_source->ensemble(c.avant);
        if (u != nullptr && esp_.fusion_une(u, c.avant, c.var, out, f.utiles_dans->zone(c.debut, c.masque)))
            f.utiles_non_vide[j] = 1;
    }
}

// Keeps the sets formed; f.forme_un gets every value formed.
void passes::achever(formation& f, unsigned k) const {
    for (std::size_t j = 0; j < f.cibles.size(); ++j) {
        if (f.non_vide[j] != 0) f.dans->garder(f.cibles[j].masque, f.cibles[j].debut);
        if (f.utiles_non_vide[j] != 0) f.utiles_dans->garder(f.cibles[j].masque, f.cibles[j].debut);
    }
    std::fill(f.forme_un.begin(), f.forme_un.end(), 0);
    for (const std::vector<std::uint64_t>& x : f.formes) {
        for (std::size_t w = 0; w < esp_.nb_mots(); ++w) f.forme_un[w] |= x[w];
    }
    assert(f.dans->masques().empty() ||
           std::popcount(unsigned{f.dans->masques().front()}) == static_cast<int>(k));
    (void)k;
}

// Whether node nd forms in pass k, forme_un holding the values of the implicants with k
// absent variables: it formed in every pass before, and one of them has its count.
bool passes::forme_en(const noeud& nd, unsigned k, const std::vector<std::uint64_t>& forme_un) const {
    return nd.taille == k - 1 && rencontre(forme_un, classes_[nd.compte]);
}

// The search of the cells without partner of one level (`bas`) against the level above
// (`haut`): the pieces of bas's masks, and what each piece finds, by count.
struct passes::partenaires {
    const niveau* bas = nullptr;
    const std::optional<niveau>* utiles_bas = nullptr;  // beside bas, its implicants holding a term to cover
    const niveau* haut = nullptr;
    std::vector<std::uint64_t> classes;  // the values of the counts of the nodes forming
    bool chgt = false;                   // some node forms
    std::vector<std::size_t> bornes;
    std::size_t fils = 1;
    std::vector<std::vector<std::vector<cube>>> trouves;
    // The values of the last node's count, when its cells are gathered in passing, else null;
    // per piece, those cells.
    const std::uint64_t* classe_dernier = nullptr;
    bool en_second = false;  // the last node merges as second cells with the node before
    std::vector<std::vector<cube>> du_dernier;
};

// For each forming node, its cells that merge with no cell of the next node: those whose
// every neighbour one variable up is missing, by class of their value. The masks are
// shared out among jobs, whose findings join in mask order. The same walk of the sets gathers
// the cells of the last node when it holds every implicant of its size and count (k - 1), but
// those that merge in second with the node before (`fusionnable`: it may), for `sortants`.
void passes::sans_partenaire(const std::vector<bool>& forme, const noeud& dernier, unsigned k,
                             bool fusionnable) {
    partenaires p;
    planifier_partenaires(p, avant_, courant_);
    p.utiles_bas = &utiles_avant_;
    p.classes = classes_formant(forme);
    if (!dernier.liste && dernier.taille == k - 1) {
        p.classe_dernier = classes_[dernier.compte].data();
        p.en_second = fusionnable;
        p.du_dernier = std::move(du_dernier_);
        p.du_dernier.resize(p.trouves.size());
    }
    eq_.en_parallele(p.trouves.size(), p.fils, [&](std::size_t x) { chercher_partenaires(p, x); });
    joindre_partenaires(p);
}

void passes::planifier_partenaires(partenaires& p, const niveau& bas, const niveau& haut) const {
    p.bas = &bas;
    p.haut = &haut;
    const std::vector<std::uint16_t>& masques = bas.masques();
    morceaux decoupe = par_mots(masques.size(), [&](std::size_t j) { return esp_.taille(masques[j]); });
    p.bornes = std::move(decoupe.bornes);
    p.fils = decoupe.fils;
    // Lists kept from an earlier search, each emptied by its piece.
    p.trouves = std::move(trouves_libres_);
    p.trouves.resize(p.bornes.size() - 1);
    for (std::vector<std::vector<cube>>& t : p.trouves) t.resize(classes_.size());
    p.classes.assign(esp_.nb_mots(), 0);
}

// The values of the counts of the nodes forming.
std::vector<std::uint64_t> passes::classes_formant(const std::vector<bool>& forme) const {
    std::vector<std::uint64_t> classes(esp_.nb_mots(), 0);
    for (std::size_t i = 0; i < forme.size(); ++i) {
        if (forme[i]) ajouter_classe(classes, noeuds_[i].compte);
    }
    return classes;
}

void passes::ajouter_classe(std::vector<std::uint64_t>& classes, unsigned compte) const {
    for (std::size_t w = 0; w < esp_.nb_mots(); ++w) classes[w] |= classes_[compte][w];
}

void passes::chercher_partenaires(partenaires& p, std::size_t x) const {
    for (std::vector<cube>& t : p.trouves[x]) t.clear();
    if (p.classe_dernier != nullptr) p.du_dernier[x].clear();
    const std::vector<std::uint16_t>& masques = p.bas->masques();
    for (std::size_t j = p.bornes[x]; j < p.bornes[x + 1]; ++j) {
        // Only the cells that may be kept are looked for.
        const std::uint64_t* e = utiles(*p.bas, *p.utiles_bas, masques[j]);
        if (e == nullptr) continue;
        if (a_couvrir_ == nullptr)
            sans_partenaire_balayage(p, x, masques[j], e);
        else
            sans_partenaire_mot_a_mot(p, x, masques[j], e);
    }
}

// a_tester_ takes what the pieces found, as they found it: its examination reads the cells
// of a count in any order. The lists it had keep their room for the next search.
void passes::joindre_partenaires(partenaires& p) {
    a_tester_.swap(p.trouves);
    trouves_libres_ = std::move(p.trouves);
    if (p.classe_dernier == nullptr) return;
    du_dernier_ = std::move(p.du_dernier);
    dernier_trouve_ = true;
}

// The words of e, a set of mask m, that hold cells of p.classes (those cells only, in e's
// order), each with its place in e and its word number in the space.
struct passes::mots_releves {
    std::array<std::uint64_t, mots_max> restes;
    std::array<std::uint16_t, mots_max> places, mots;
    std::size_t nb = 0;
};

// The cells of e, the set of mask m of p.bas, among p.classes and without partner, into
// p.trouves[x] by count: the words of e less, word by word, what each neighbour one variable
// up holds (a value of that neighbour's set has a partner there), each neighbour read in one
// sweep. With p.classe_dernier, the cells of e among those values go into p.du_dernier[x].
void passes::sans_partenaire_balayage(partenaires& p, std::size_t x, std::uint16_t m,
                                      const std::uint64_t* e) const {
    const std::size_t n = esp_.taille(m);
    const unsigned h = espace::haut(m);
    std::array<std::uint64_t, mots_max> tenus;  // words with a partner
    balayer(lire_voisins(esp_, *p.haut, m), n, tenus.data());
    std::vector<std::vector<cube>>& par_compte = p.trouves[x];
    std::size_t mot = 0;
    for (std::size_t i = 0; i < n; ++i, mot = espace::suivant(mot, h)) {
        const std::uint64_t du_dernier = p.classe_dernier != nullptr ? e[i] & p.classe_dernier[mot] : 0;
        if (du_dernier != 0) garder_du_dernier(p, x, m, mot, du_dernier);
        ranger_par_compte(par_compte, m, mot, e[i] & p.classes[mot] & ~tenus[i]);
    }
}

// The same when e holds the implicants that hold a term to cover: its words with cells to
// look at are gathered first; when few of them are, each looks up its neighbours' words
// instead of every neighbour's set being swept.
void passes::sans_partenaire_mot_a_mot(partenaires& p, std::size_t x, std::uint16_t m,
                                       const std::uint64_t* e) const {
    mots_releves r;
    relever_mots(p, x, m, e, r);
    const std::size_t nb = r.nb;
    if (nb == 0) return;
    const std::size_t n = esp_.taille(m);
    const voisins v = lire_voisins(esp_, *p.haut, m);
    if (nb * parametres.mots_par_voisin_lu >= n) {
        std::array<std::uint64_t, mots_max> tenus;
        balayer(v, n, tenus.data());
        for (std::size_t y = 0; y < nb; ++y) r.restes[y] &= ~tenus[r.places[y]];
    } else {
        for (std::size_t y = 0; y < nb; ++y) {
            std::uint64_t reste = r.restes[y];
            for (std::size_t j = 0; j < v.nb; ++j)
                reste &= ~espace::mot_voisin(v.ensembles[j], v.places[j], r.places[y]);
            r.restes[y] = reste;
        }
    }
    std::vector<std::vector<cube>>& par_compte = p.trouves[x];
    for (std::size_t y = 0; y < nb; ++y) ranger_par_compte(par_compte, m, r.mots[y], r.restes[y]);
}

// The words of e with cells of p.classes into r; the cells of the last node are gathered in
// the same walk.
inline void passes::relever_mots(partenaires& p, std::size_t x, std::uint16_t m, const std::uint64_t* e,
                                 mots_releves& r) const {
    const std::size_t n = esp_.taille(m);
    const unsigned h = espace::haut(m);
    // Read once: the stores below could otherwise be taken for writes to them.
    const std::uint64_t* classes = p.classes.data();
    const std::uint64_t* dernier = p.classe_dernier;
    std::size_t nb = 0;
    std::size_t mot = 0;
    for (std::size_t i = 0; i < n; ++i, mot = espace::suivant(mot, h)) {
        const std::uint64_t du_dernier = dernier != nullptr ? e[i] & dernier[mot] : 0;
        if (du_dernier != 0) garder_du_dernier(p, x, m, mot, du_dernier);
        const std::uint64_t reste = e[i] & classes[mot];
        r.restes[nb] = reste;
        r.places[nb] = static_cast<std::uint16_t>(i);
        r.mots[nb] = static_cast<std::uint16_t>(mot);
        nb += reste != 0 ? 1 : 0;
    }
    r.nb = nb;
}

// The cells of w, word `mot` of a set of mask m, into p.du_dernier[x], but, p.en_second, those
// merging in second with the node before.
inline void passes::garder_du_dernier(partenaires& p, std::size_t x, std::uint16_t m, std::size_t mot,
                                      std::uint64_t w) const {
    for (; w != 0; w &= w - 1) {
        const cube c{static_cast<std::uint16_t>(espace::valeur(mot, w)), m};
        if (!p.en_second || !fusionne_en_second(c)) p.du_dernier[x].push_back(c);
    }
}

}  // namespace simpl
