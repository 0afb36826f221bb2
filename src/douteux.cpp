#include "douteux.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <utility>

#include "comptage.h"
#include "parametres.h"

namespace {

class controle {
public:
    controle(const niveau_forme& f, unsigned k, const par_morceau& a_tester, unsigned compte)
        : esp_(f.esp),
          rangs_(f.ordres),
          courant_(f.courant),
          forme_un_(f.forme_un),
          classe_(f.classe),
          k_(k),
          a_tester_(a_tester),
          compte_(compte) {}

    std::vector<cube> executer() const {
        std::vector<cube> sortie;
        // Those that some term surely shows outside the cells formed before them are put aside;
        // the others are checked, term by term when they hold few terms in all, else against
        // the new list walked in order.
        std::vector<std::pair<std::uint32_t, cube>> mis, douteux;
        pour_chaque_a_tester([&](cube a) {
            (peut_etre_tenu(a) ? douteux : mis).emplace_back(rangs_.cle(a, esp_.pleins()), a);
        });
        // Both checks put aside the cells not held in the order they check them, which is the
        // order of place: they only join, in order, those put aside at once.
        std::vector<std::pair<std::uint32_t, cube>> pas_tenus;
        if (!douteux.empty()) {
            trier_par_place(douteux);
            // Many terms to check: against the new list; few: each term looks up the
            // implicants that could hold it.
            if (contre_la_liste(douteux.size(), k_)) {
                marcher(nouvelle_liste(douteux), douteux, pas_tenus);
            } else {
                mettre_de_cote_par_termes(douteux, k_, pas_tenus);
            }
            assert(std::is_sorted(pas_tenus.begin(), pas_tenus.end(),
                                  [](const auto& x, const auto& y) { return x.first < y.first; }));
        }
        trier_par_place(mis);
        sortie.resize(mis.size() + pas_tenus.size());
        std::size_t x = 0, y = 0, o = 0;
        while (x < mis.size() && y < pas_tenus.size())
            sortie[o++] = mis[x].first < pas_tenus[y].first ? mis[x++].second : pas_tenus[y++].second;
        for (; x < mis.size(); ++x) sortie[o++] = mis[x].second;
        for (; y < pas_tenus.size(); ++y) sortie[o++] = pas_tenus[y].second;
        return sortie;
    }

private:
    // A node's new list by rank of value: the cells of rank r are from debut[r] to
    // debut[r + 1] - 1.
    struct liste_par_rang {
        std::unique_ptr<cube[]> cellules;
        std::vector<std::uint32_t> debut;
    };

    // Whether the node's cells to check are checked against its new list walked in order
    // rather than term by term: when they hold many terms in all.
    static bool contre_la_liste(std::size_t n, unsigned k) {
        return (n << (k - 1)) > parametres.peu_de_termes;
    }
    template <typename F>
    void pour_chaque_a_tester(F f) const {
        for (const auto& morceau : a_tester_) {
            for (const cube c : morceau[compte_]) f(c);
        }
    }

    // The checked cells `douteux` (in order of place) against the new list walked in order: a
    // cell formed enters it when the cell it was first formed from is reached. The cells of
    // lower-ranked values all come first; those of a checked cell's own value are put in order
    // among its checked cells. Those not held go into `mis`.
    void marcher(const liste_par_rang& liste, const std::vector<std::pair<std::uint32_t, cube>>& douteux,
                 std::vector<std::pair<std::uint32_t, cube>>& mis) const {
        ensemble_termes tenus(esp_.largeur());  // the terms of the cells entered so far
        std::vector<std::pair<std::uint32_t, cube>> meme_valeur;
        std::size_t p = 0;
        for (std::size_t d = 0; d < douteux.size();) {
            const std::uint32_t rang = douteux[d].first >> largeur_max;
            for (; p < liste.debut[rang]; ++p) tenus.ajouter(liste.cellules[p]);
            meme_valeur.clear();
            for (; p < liste.debut[rang + 1]; ++p)
                meme_valeur.emplace_back(cle_de_formation(liste.cellules[p]), liste.cellules[p]);
            trier_par_place(meme_valeur);
            std::size_t q = 0;
            for (; d < douteux.size() && (douteux[d].first >> largeur_max) == rang; ++d) {
                const auto& [cle, a] = douteux[d];
                for (; q < meme_valeur.size() && meme_valeur[q].first < cle; ++q)
                    tenus.ajouter(meme_valeur[q].second);
                if (!tenus.contient(a)) mis.emplace_back(cle, a);
            }
            for (; q < meme_valeur.size(); ++q) tenus.ajouter(meme_valeur[q].second);
        }
    }

    // Few checked cells (in order of place) against a long new list: each term of theirs looks
    // up the implicants that could hold it instead. When a checked cell of value v is reached,
    // the new list holds every implicant of the node's count with k absent variables whose
    // value comes before v (each was formed from a cell of its own value), and those of value v
    // whose first half comes before it. Those not held go into `mis`.
    void mettre_de_cote_par_termes(const std::vector<std::pair<std::uint32_t, cube>>& douteux, unsigned k,
                                   std::vector<std::pair<std::uint32_t, cube>>& mis) const {
        const unsigned compte = nb_bits(douteux.front().second.valeur);
        std::vector<std::uint16_t> rangs_min(std::size_t{esp_.pleins()} + 1, inconnu);
        voisins_termes voisins(rangs_, esp_.pleins());
        ensemble_termes meme(esp_.largeur());
        std::vector<std::pair<std::uint32_t, cube>> meme_valeur;
        for (std::size_t d = 0; d < douteux.size();) {
            const unsigned v = douteux[d].second.valeur;
            const unsigned rang = rangs_.rang(v);
            assert(d == 0 || rangs_.rang(douteux[d - 1].second.valeur) < rang);  // as tenu_avant needs
            meme_valeur.clear();
            un_sous_ensemble(voisins.de(v), k, [&](unsigned m) {
                const cube c{static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(m)};
                if (courant_.existe(v, m)) meme_valeur.emplace_back(cle_de_formation(c), c);
                return false;
            });
            trier_par_place(meme_valeur);
            std::size_t q = 0;
            for (; d < douteux.size() && douteux[d].second.valeur == v; ++d) {
                const auto& [cle, a] = douteux[d];
                for (; q < meme_valeur.size() && meme_valeur[q].first < cle; ++q)
                    meme.ajouter(meme_valeur[q].second);
                // Only a cell of its own value holds v itself.
                if (q == 0 || !tenu_avant(a, rang, compte, k, meme, rangs_min, voisins))
                    mis.emplace_back(cle, a);
            }
            for (std::size_t x = 0; x < q; ++x) meme.retirer(meme_valeur[x].second);
        }
    }

    // Whether every term of `a` (value of rank `rang`) is in `meme` or held by an implicant of
    // courant_ of count `compte` whose value has a lower rank. The cells are checked in
    // increasing order of rank, so that a term's entry in `rangs_min`, the rank of a value
    // holding it below the rank then checked or else the lowest, answers every later check.
    bool tenu_avant(cube a, unsigned rang, unsigned compte, unsigned k, const ensemble_termes& meme,
                    std::vector<std::uint16_t>& rangs_min, voisins_termes& voisins) const {
        if (meme.contient(a)) return true;
        for (unsigned s = a.masque;; s = (s - 1) & a.masque) {
            const unsigned t = unsigned{a.valeur} | s;
            if (s != 0 && !meme.a(t)) {
                if (rangs_min[t] == inconnu)
                    rangs_min[t] = static_cast<std::uint16_t>(rang_tenant(t, compte, k, rang, voisins));
                if (rangs_min[t] >= rang) return false;
            }
            if (s == 0) return true;
        }
    }

    // The rank of a value of count `compte` that has an implicant in courant_ (k absent
    // variables) holding t: the first found below `seuil`, else the lowest (aucun_rang when
    // none). Such a value is t less some of its variables at 1, as many as t has beyond
    // `compte`; the implicant's absent variables are those and others at 0 in t.
    unsigned rang_tenant(unsigned t, unsigned compte, unsigned k, unsigned seuil,
                         voisins_termes& voisins) const {
        unsigned meilleur = aucun_rang;
        const unsigned enleves = nb_bits(t) - compte;
        assert(nb_bits(t) > compte && enleves < k);
        un_sous_ensemble(t, enleves, [&](unsigned d) {
            const unsigned v = t & ~d;
            if (!rangs_.terme(v) || rangs_.rang(v) >= meilleur) return false;
            // The implicant's absent variables are among v's neighbours: d and others at 0 in t.
            const unsigned u = voisins.de(v);
            if ((d & ~u) != 0) return false;
            if (un_sous_ensemble(u & ~t, k - enleves,
                                 [&](unsigned e) { return courant_.existe(v, d | e); })) {
                meilleur = rangs_.rang(v);
            }
            return meilleur < seuil;
        });
        return meilleur;
    }

    // The place in its node of the cell that c, a cell of the new list, was first formed from:
    // its half without the splitting variable. It enters the new list when that cell is reached.
    std::uint32_t cle_de_formation(cube c) const {
        assert(rangs_.cle_sans_coupe(c, esp_.pleins()) ==
               rangs_.cle(
                   cube{c.valeur, static_cast<std::uint16_t>(c.masque & ~rangs_.coupe(c.valeur, c.masque))},
                   esp_.pleins()));
        return rangs_.cle_sans_coupe(c, esp_.pleins());
    }

    // False when some term of `a`, a cell that merged with no cell of the next node, surely lies
    // in no cell that its node formed, in pass k, before reaching `a`.
    bool peut_etre_tenu(cube a) const {
        // Only a cell of a's own value holds a's value.
        if (!espace::a(forme_un_.data(), a.valeur)) return false;
        // A cell holding a's highest term holds it with one more variable at 1.
        const unsigned haut = unsigned{a.valeur} | a.masque;
        for (unsigned e = esp_.pleins() & ~haut; e != 0; e &= e - 1) {
            if (rangs_.terme(haut | (e & (0u - e)))) return true;
        }
        return false;
    }

    // The new list of the node as far as its checked cells `douteux` (in order
    // of place) need it, by rank of value: a cell can hold a term of a checked cell only if its
    // value lies under that cell's highest term. The order among the cells of one value is
    // settled later, only for the values whose cells are checked. It goes up to the last
    // checked cell's rank.
    liste_par_rang nouvelle_liste(const std::vector<std::pair<std::uint32_t, cube>>& douteux) const {
        const std::uint32_t rang_max = douteux.back().first >> largeur_max;
        std::vector<std::uint64_t> voulues = voulues_de(douteux);
        // Values of higher rank than the last checked cell's are of no use.
        for (std::size_t w = 0; w < esp_.nb_mots(); ++w) {
            for (std::uint64_t bits = voulues[w]; bits != 0; bits &= bits - 1) {
                if (rangs_.rang(espace::valeur(w, bits)) > rang_max) voulues[w] &= ~(bits & (0u - bits));
            }
        }
        // By rank, by counting: the sets walked twice, to count, then to place (every cell is
        // written: no zeroing first).
        liste_par_rang l;
        l.debut = ranger_par_cle(
            std::size_t{rang_max} + 1,
            [&](const auto& f) {
                for (const std::uint16_t m : courant_.masques()) {
                    esp_.parcourir(courant_.ensemble(m), m, voulues.data(), [&](unsigned v) {
                        f(rangs_.rang(v), cube{static_cast<std::uint16_t>(v), m});
                    });
                }
            },
            [&](std::size_t n) {
                l.cellules = std::make_unique_for_overwrite<cube[]>(n);
                return l.cellules.get();
            });
        return l;
    }

    // The values of the node's count under the highest term of a checked cell of `douteux`: only
    // their cells can hold a term of those.
    std::vector<std::uint64_t> voulues_de(const std::vector<std::pair<std::uint32_t, cube>>& douteux) const {
        std::vector<std::uint64_t> voulues(esp_.nb_mots(), 0);
        for (const auto& [cle, a] : douteux) espace::mettre(voulues.data(), unsigned{a.valeur} | a.masque);
        for (auto var = 0u; var < static_cast<unsigned>(esp_.largeur()); ++var)
            esp_.descendre(voulues.data(), var);
        for (std::size_t w = 0; w < esp_.nb_mots(); ++w) voulues[w] &= classe_[w];
        return voulues;
    }

    static constexpr unsigned aucun_rang = 1u << largeur_max;  // above every rank
    static constexpr std::uint16_t inconnu = 0xFFFF;           // a term's lowest rank not looked up
    const espace& esp_;
    const rangs& rangs_;
    const niveau& courant_;
    const std::vector<std::uint64_t>& forme_un_;
    const std::vector<std::uint64_t>& classe_;
    const unsigned k_;
    const par_morceau& a_tester_;
    const unsigned compte_;
};

}  // namespace

std::vector<cube> controle_douteux(const niveau_forme& f, unsigned k, const par_morceau& a_tester,
                                   unsigned compte) {
    return controle(f, k, a_tester, compte).executer();
}
