#include "fonct.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <memory>
#include <numeric>
#include <optional>

#include "index.h"
#include "parametres.h"
#include "trace.h"
#include "travaux.h"

// The selection works on the implicants themselves. A row's count matters only as 0, 1 or more
// (bit sets `un` and `deux`); a candidate's count of terms still to cover is the number of its
// terms in the set of live rows; only the rows' order needs covered-term lists, and only from
// the first candidates, until every term to cover has been met.
namespace {

class selection {
public:
    selection(const std::vector<cube>& cands, int largeur, const liste_mint& incomp,
              const termes_candidat& termes, std::size_t index_max, const termes_parmi_candidat* termes_parmi,
              trace_minimisation* trace, equipe& eq, statistiques_moteur* stats)
        : eq_(eq),
          stats_(stats),
          trace_(trace),
          cands_(cands),
          bornes_(morceaux()),
          termes_(termes),
          index_max_(index_max),
          termes_parmi_(termes_parmi),
          un_(largeur),
          deux_(largeur),
          vivant_(largeur),
          premier_porteur_(std::size_t{1} << largeur, 0) {
        ensemble_termes libres(largeur);  // the terms that need no cover
        for (const mint& u : incomp) {
            const auto t = static_cast<std::uint16_t>(u.numero);
            if (t < (1u << largeur)) libres.mettre(t);
        }
        uns_ = calcul(largeur, incomp.empty() ? nullptr : &libres, pas_libres(libres));
        vivant_ = un_;
        bool seuls = false;  // some row held by one candidate only
        for (std::size_t w = 0; w < vivant_.mots().size(); ++w) {
            vivant_.mots()[w] &= ~libres.mots()[w];
            seuls = seuls || (vivant_.mots()[w] & ~deux_.mots()[w]) != 0;
        }
        // With no such row, no implicant is essential, and the rows' order is needed only by
        // the greedy completion: it is found after the choice by size (see ligne_base).
        sans_essentiel_ = !seuls;
        if (stats_ != nullptr) {
            stats_->candidats = cands_.size();
            stats_->lignes = vivant_.taille();
        }
        if (!sans_essentiel_) ordonner_lignes();
    }

    // The cover selection: the essential implicants, or else the choice by size, then the
    // greedy completion over the index of the rows still to cover.
    liste_cell ligne_base() {
        if (sans_essentiel_) {
            // The choice by size first: the rows it covers are then left out of the rows'
            // order, which the greedy completion would pass over anyway.
            choix_par_taille();
            ordonner_lignes();
        } else if (!essentiels()) {
            choix_par_taille();
        }
        indexer_vivants();
        mac_clusk();
        return cellules();
    }

private:
    // The terms outside `libres` when it holds more than half of the space, else none.
    static std::optional<ensemble_termes> pas_libres(const ensemble_termes& libres) {
        if (2 * std::size_t{libres.taille()} <= libres.mots().size() * 64) return std::nullopt;
        ensemble_termes hors = libres;
        for (std::uint64_t& w : hors.mots()) w = ~w;
        return hors;
    }

    // The words of a set of terms that a candidate spans: one per setting of its absent
    // variables from the seventh on.
    static std::size_t mots_de(cube c) { return std::size_t{1} << nb_bits(c.masque >> 6u); }
    // Pieces of about equal numbers of words read (bornes_, made once), a few per thread: the
    // rows are mostly met first by the first candidates, whose piece would list them alone.
    // On one thread (inside a job, under an address-space limit), one piece: so a test run
    // inside a job checks that the pieces change nothing.
    std::vector<std::size_t> morceaux() const {
        return par_blocs([&](std::size_t i) { return mots_de(cands_[i]); },
                         [this](std::size_t total) {
                             const std::size_t fils =
                                 eq_.plusieurs() ? fils_pour(total, parametres.mots_candidats_par_fil,
                                                             parametres.fils_selection)
                                                 : 1;
                             return fils == 1 ? 1 : parametres.morceaux_par_fil * fils;
                         });
    }
    // The bounds of at most nombre(total weight) pieces of consecutive candidates of about equal
    // weight. Pieces need only about equal weights: the candidates are weighed by blocks of
    // consecutive ones, each block by its first candidate's weight (a block's candidates mostly
    // come from one pass, and weighing every one of many candidates takes longer than the
    // pieces save).
    template <typename Poids, typename Nombre>
    std::vector<std::size_t> par_blocs(Poids poids, Nombre nombre) const {
        const std::size_t n = cands_.size();
        const std::size_t pas = (n + parametres.blocs_max - 1) / parametres.blocs_max;
        std::vector<std::size_t> blocs((n + pas - 1) / pas);
        std::size_t total = 0;
        for (std::size_t b = 0; b < blocs.size(); ++b)
            total += blocs[b] = poids(b * pas) * std::min(pas, n - b * pas);
        std::vector<std::size_t> bornes =
            morceaux_ponderes(blocs.size(), total, nombre(total), [&](std::size_t b) { return blocs[b]; });
        for (std::size_t& x : bornes) x = std::min(n, x * pas);
        return bornes;
    }
    // The threads for the pieces of bornes_: as many as pieces, up to fils_selection, more than
    // they were cut for. On those alone (16 pieces, 2 threads) ou_produits_courts took 0.3 to
    // 0.5 ms more wall for 0.3 to 0.6 ms less CPU (doc/moteur.md).
    std::size_t fils_morceaux() const { return std::min(bornes_.size() - 1, parametres.fils_selection); }

    // The covering table's counts: the terms held by one candidate at least and by two at
    // least, per piece, then joined
    // (a term is held twice when it is twice in one piece, or in two pieces). Returns the
    // terms held in each piece. In the same walk, each candidate's count of terms to cover
    // (every term it holds is a row, but for those of `libres`), into reste_, and each piece's
    // earliest candidate with the most (meilleurs_), which the choice by size reads when no
    // essential implicant was taken.
    // `hors` is the complement of libres when libres holds most of the space (a candidate's
    // terms to cover are then counted among the few others), else null.
    std::vector<ensemble_termes> calcul(int largeur, const ensemble_termes* libres,
                                        const std::optional<ensemble_termes>& hors) {
        const std::vector<std::size_t>& bornes = bornes_;
        const std::size_t nb = bornes.size() - 1;
        std::vector<ensemble_termes> uns(nb, ensemble_termes(largeur)), deux(nb, ensemble_termes(largeur));
        reste_.assign(cands_.size(), 0);
        meilleurs_.assign(nb, {0, cands_.size()});
        eq_.en_parallele(nb, fils_morceaux(), [&](std::size_t x) {
            std::pair<unsigned, std::size_t> m{0, cands_.size()};
            for (std::size_t i = bornes[x]; i < bornes[x + 1]; ++i) {
                const cube c = cands_[i];
                assert((c.valeur & c.masque) == 0 && (unsigned{c.valeur} | c.masque) < (1u << largeur));
                uns[x].ajouter_compte(c, deux[x]);
                const unsigned r = hors                ? hors->compter_creux(c)
                                   : libres == nullptr ? 1u << nb_bits(c.masque)
                                                       : (1u << nb_bits(c.masque)) - libres->compter(c);
                reste_[i] = r;
                if (r > m.first) m = {r, i};
            }
            meilleurs_[x] = m;
        });
        std::vector<std::uint64_t>& u = un_.mots();
        std::vector<std::uint64_t>& d = deux_.mots();
        for (std::size_t x = 0; x < nb; ++x) {
            for (std::size_t w = 0; w < u.size(); ++w) {
                d[w] |= deux[x].mots()[w] | (u[w] & uns[x].mots()[w]);
                u[w] |= uns[x].mots()[w];
            }
        }
        return uns;
    }

    // Rows in order of first appearance, and for each term the first candidate holding it. Only
    // the rows to cover are read: the others (don't-care terms) are left out. A row is first met
    // in the first piece of the candidates that holds it (uns_, the terms each piece holds):
    // each piece lists the rows it meets first, in order (ordonner_morceau, a job per piece),
    // then the pieces' lists are joined (joindre_lignes). Here uns_ is left holding the rows
    // each piece meets first; returned, room for each piece's list.
    std::vector<std::vector<std::uint16_t>> preparer_ordre() {
        std::vector<std::uint64_t> avant(vivant_.mots().size(), 0);  // held by an earlier piece
        for (ensemble_termes& u : uns_) {
            for (std::size_t w = 0; w < avant.size(); ++w) {
                const std::uint64_t tenus = u.mots()[w];
                u.mots()[w] &= vivant_.mots()[w] & ~avant[w];
                avant[w] |= tenus;
            }
        }
        return std::vector<std::vector<std::uint16_t>>(bornes_.size() - 1);
    }
    // Piece x's rows met first, in order, into `part` (empty).
    void ordonner_morceau(std::size_t x, std::vector<std::uint16_t>& part) {
        ensemble_termes& pas_vus = uns_[x];
        unsigned restants = pas_vus.taille();
        liste_mint no;
        std::vector<std::uint16_t> nouveaux;
        for (std::size_t i = bornes_[x]; i < bornes_[x + 1] && restants > 0; ++i) {
            if (!pas_vus.rencontre(cands_[i])) continue;
            nouveaux.clear();
            if (termes_parmi_ != nullptr) {
                (*termes_parmi_)(i, pas_vus, nouveaux);
            } else {
                no.clear();
                termes_(i, no);
                for (const mint& u : no) {
                    const auto t = static_cast<std::uint16_t>(u.numero);
                    if (pas_vus.a(t)) nouveaux.push_back(t);
                }
            }
            for (const std::uint16_t t : nouveaux) {
                assert(pas_vus.a(t));
                pas_vus.enlever(t);
                part.push_back(t);
                premier_porteur_[t] = static_cast<std::uint32_t>(i);
                --restants;
            }
        }
        assert(restants == 0);
    }
    void ordonner_lignes() {
        std::vector<std::vector<std::uint16_t>> parts = preparer_ordre();
        eq_.en_parallele(parts.size(), fils_morceaux(),
                         [&](std::size_t x) { ordonner_morceau(x, parts[x]); });
        joindre_lignes(parts);
    }
    void joindre_lignes(const std::vector<std::vector<std::uint16_t>>& parts) {
        std::size_t total = 0;
        for (const std::vector<std::uint16_t>& p : parts) total += p.size();
        lignes_.reserve(total);
        for (const std::vector<std::uint16_t>& p : parts) lignes_.insert(lignes_.end(), p.begin(), p.end());
        assert(lignes_.size() == vivant_.taille());
    }

    // For the greedy completion, each candidate's count of terms still to cover (from then on
    // a bound, refreshed when read), and the candidates holding each term still to cover:
    // listed per word of 64 terms when the candidates hold at most index_max_ terms still to
    // cover all told (a word's entry stands for one such term at least), else found by value.
    void indexer_vivants() {
        std::size_t travail = 0;
        if (compter_restes(travail) <= index_max_) {
            index_.par_mot(bornes_index(travail), reste_, vivant_, eq_);
            if (stats_ != nullptr) stats_->entrees_index = index_.entrees();
        } else {
            index_.par_valeur(reste_, premier_porteur_.size(), eq_);
        }
    }

    // The work of listing candidate i's entries in the per-word index: the words it spans,
    // walked twice.
    std::size_t mots_a_indexer(std::size_t i) const { return reste_[i] == 0 ? 0 : mots_de(cands_[i]); }

    // Each candidate's count of terms still to cover, into reste_, by pieces; returns their
    // total, and in `travail` the words of the per-word index.
    std::size_t compter_restes(std::size_t& travail) {
        const std::vector<std::size_t>& bornes = bornes_;
        const std::size_t nb = bornes.size() - 1;
        // The counts of calcul change, after the essential implicants, for nearly every
        // candidate; after the choice by size, only for the candidates that meet the one it
        // took.
        const bool a_compter = restes_perimes_;
        std::vector<std::size_t> totaux(nb, 0), travaux(nb, 0);
        eq_.en_parallele(nb, fils_morceaux(), [&](std::size_t x) {
            std::size_t total = 0, mots = 0;  // summed here: neighbouring totals share a cache line
            for (std::size_t i = bornes[x]; i < bornes[x + 1]; ++i) {
                if (a_compter ||
                    (reste_[i] != 0 && pris_par_taille_ && se_rencontrent(cands_[i], *pris_par_taille_))) {
                    reste_[i] = vivant_.compter(cands_[i]);
                }
                assert(reste_[i] == vivant_.compter(cands_[i]));
                total += reste_[i];
                mots += mots_a_indexer(i);
            }
            totaux[x] = total;
            travaux[x] = mots;
        });
        travail = std::accumulate(travaux.begin(), travaux.end(), std::size_t{0});
        return std::accumulate(totaux.begin(), totaux.end(), std::size_t{0});
    }

    // The pieces of the per-word index: of about equal work, `travail` words in all.
    std::vector<std::size_t> bornes_index(std::size_t travail) const {
        const std::size_t nb_pieces =
            fils_pour(travail, parametres.mots_index_par_fil, parametres.fils_selection);
        return par_blocs([&](std::size_t i) { return mots_a_indexer(i); },
                         [&](std::size_t) { return nb_pieces; });
    }

    // The choice of candidate i, for the trace when there is one.
    void noter(sorte_choix s, int ligne, std::size_t i) {
        if (trace_ != nullptr) trace_->choix.push_back(choix_trace{s, ligne, i});
        if (stats_ != nullptr) {
            ++(s == sorte_choix::essentiel ? stats_->essentiels
               : s == sorte_choix::taille  ? stats_->par_taille
                                           : stats_->gloutons);
        }
    }

    // Candidate i is chosen; its rows no longer need covering.
    void prendre(std::size_t i) {
        assert(i < cands_.size());
        const cube c = cands_[i];
        // Copies come after the first candidate of their implicant: never taken first.
        assert(std::find(cands_.begin(), cands_.begin() + static_cast<std::ptrdiff_t>(i), c) ==
               cands_.begin() + static_cast<std::ptrdiff_t>(i));
        assert(vivant_.rencontre(c) && "a chosen implicant covers a term still to cover");
        choisis_.push_back(static_cast<std::uint32_t>(i));
        vivant_.retirer(c);
    }

    // The cover: a copy of each chosen candidate with its covered terms, in the order chosen,
    // listed at once on several threads when they hold many terms: a cell costs about as much
    // as its terms, and a thread is worth waking only for tens of thousands of them.
    liste_cell cellules() const {
        liste_cell res(choisis_.size());
        const auto termes = [&](std::size_t j) {
            return std::size_t{1} << nb_bits(cands_[choisis_[j]].masque);
        };
        std::size_t total = 0;
        for (std::size_t j = 0; j < choisis_.size(); ++j) total += termes(j);
        const std::vector<std::size_t> bornes = morceaux_ponderes(
            choisis_.size(), total,
            fils_pour(total, parametres.termes_couverture_par_fil, parametres.fils_selection), termes);
        eq_.en_parallele(bornes.size() - 1, bornes.size() - 1, [&](std::size_t x) {
            for (std::size_t j = bornes[x]; j < bornes[x + 1]; ++j) {
                const std::uint32_t i = choisis_[j];
                const cube c = cands_[i];
                cell& k = res[j];
                k = cell{static_cast<entier>(c.valeur), static_cast<entier>(c.masque), {}};
                k.no.reserve(std::size_t{1} << nb_bits(c.masque));
                termes_(i, k.no);
            }
        });
        return res;
    }

    // Each row whose count is 1 when reached takes its only candidate.
    bool essentiels() {
        bool choisi = false;
        for (const std::uint16_t t : lignes_) {
            if (!vivant_.a(t) || deux_.a(t)) continue;
            noter(sorte_choix::essentiel, t, premier_porteur_[t]);
            prendre(premier_porteur_[t]);
            choisi = true;
        }
        restes_perimes_ = choisi;
        return choisi;
    }

    // The earliest candidate with the most terms still to cover, if one has any: the earliest
    // best of each piece, then the earliest of those. No essential implicant was taken, so the
    // counts are those of calcul; they are kept for the per-word index (counted
    // again there for the candidates meeting the one taken).
    void choix_par_taille() {
        assert(!restes_perimes_);
        std::pair<unsigned, std::size_t> m{0, cands_.size()};
        for (const auto& x : meilleurs_) {
            if (x.first > m.first) m = x;
        }
        if (m.second < cands_.size()) {
            pris_par_taille_ = cands_[m.second];
            noter(sorte_choix::taille, -1, m.second);
            prendre(m.second);
        }
    }
    // Whether two implicants share a term: they agree on the variables present in both.
    static bool se_rencontrent(cube a, cube b) {
        return ((unsigned{a.valeur} ^ b.valeur) & ~(unsigned{a.masque} | b.masque)) == 0;
    }

    // The greedy completion: for the first row still to cover, the candidate holding it with
    // the most terms still to cover, then the most terms, then the earliest.
    void mac_clusk() {
        for (const std::uint16_t t : lignes_) {
            if (!vivant_.a(t)) continue;
            const std::size_t i = meilleur_par_bornes(t);
            noter(sorte_choix::glouton, t, i);
            prendre(i);
        }
    }

    // A candidate's rank in that choice, larger first, from its count of terms still to cover.
    std::uint64_t cle(std::uint32_t reste, std::size_t i) const {
        return std::uint64_t{reste} << 37u | std::uint64_t{nb_bits(cands_[i].masque)} << 32u |
               (0xFFFFFFFFu - i);
    }
    std::size_t candidat(std::uint64_t cle) const { return 0xFFFFFFFFu - (cle & 0xFFFFFFFFu); }

    // The counts kept are bounds (a count only falls). The candidates of row t are read in
    // any order, and one is counted again only when its bound ranks above the best counted so
    // far: one passed over ranks at most its bound, so at most the best counted, which is the
    // best (ranks are never equal, the earlier candidate being part of them).
    std::size_t meilleur_par_bornes(unsigned t) {
        const std::size_t n = index_.porteurs(t, porteurs_);
        std::uint64_t meilleure = 0;
        for (std::size_t j = 0; j < n; ++j) {
            const std::uint32_t i = porteurs_[j];
            // A smaller bound than the best's count ranks below it whatever its size.
            if (reste_[i] < meilleure >> 37u || cle(reste_[i], i) <= meilleure) continue;
            const std::uint32_t reste = vivant_.compter(cands_[i]);
            assert(reste <= reste_[i]);
            reste_[i] = reste;
            meilleure = std::max(meilleure, cle(reste, i));
        }
        assert(meilleure >> 37u > 0);
        return candidat(meilleure);
    }

    equipe& eq_;
    statistiques_moteur* stats_;  // null unless the caller asked for them
    trace_minimisation* trace_;   // null unless the caller asked for one
    const std::vector<cube>& cands_;
    const std::vector<std::size_t> bornes_;  // the pieces of the candidates for the jobs
    const termes_candidat& termes_;
    const std::size_t index_max_;
    const termes_parmi_candidat* termes_parmi_;  // null: from termes_
    ensemble_termes un_, deux_;                  // terms held by one candidate at least, by two at least
    ensemble_termes vivant_;                     // rows whose count is not 0
    std::vector<ensemble_termes> uns_;           // per piece, the terms it holds (see preparer_ordre)
    bool sans_essentiel_ = false;                // no row is held by one candidate only
    std::vector<std::uint16_t> lignes_;
    std::vector<std::uint32_t> premier_porteur_;  // term -> first candidate holding it
    index_porteurs index_{cands_};      // made once the greedy completion starts (see indexer_vivants)
    std::vector<std::uint32_t> reste_;  // candidate -> bound of its count of terms still to cover
    bool restes_perimes_ = false;       // essential implicants taken since reste_ was counted
    std::vector<std::pair<unsigned, std::size_t>>
        meilleurs_;                        // per piece: the most terms to cover, the earliest
    std::optional<cube> pris_par_taille_;  // the candidate the choice by size took, after its counts
    std::vector<std::uint32_t> porteurs_;  // the candidates of one row, at its start
    std::vector<std::uint32_t> choisis_;   // the candidates chosen, in order
};

}  // namespace

liste_cell choisir_couverture(const std::vector<cube>& cands, int largeur, const liste_mint& incomp,
                              const termes_candidat& termes, std::size_t index_max,
                              const termes_parmi_candidat* termes_parmi, trace_minimisation* trace,
                              equipe& eq, statistiques_moteur* stats) {
    if (cands.empty()) return {};
    return selection(cands, largeur, incomp, termes, index_max, termes_parmi, trace, eq, stats).ligne_base();
}
