/*
 * Minimises a Boolean function given as lists of term numbers, in two stages that use plain linear
 * scans. Terms are grouped by their number of 1 bits and merged pass after pass into candidate
 * implicants; a table with one row per term then drives the choice of a cover. That table is the
 * state shared by the choosing functions: a row at zero needs no more covering, whether its term
 * is a don't-care or already covered. Results depend on list order, since ties go to the first
 * candidate met. An optional trace records the passes and choices without affecting them.
 */
#include "reference.h"

#include <algorithm>
#include <cassert>

namespace reference {

namespace {

// Number of 1 bits of a term below 2^14: a probe bit doubles while the term is not below it.
int bits_du_terme(int terme) {
    // The bound also keeps the probe small: it stops at 2^14 at the latest, far from overflowing
    // an int.
    assert(terme >= 0 && terme < (1 << 14));
    int compte_bits = 0;
    for (int sonde = 1; terme >= sonde; sonde *= 2) {
        if ((terme & sonde) != 0) ++compte_bits;
    }
    return compte_bits;
}

// 1 when `ou_excl` has exactly one bit set, counting from bit 0 up and stopping past 1.
int un_seul_bit(int ou_excl) {
    int compte_bits = 0;
    for (int sonde = 1; sonde <= ou_excl && compte_bits <= 1; sonde *= 2) {
        if ((ou_excl & sonde) != 0) ++compte_bits;
    }
    // Zero gives 0, so two equal values do not count as neighbours; 4 gives 1, and 6 gives 0
    // because two bits are set.
    return compte_bits == 1 ? 1 : 0;
}

ligne& ligne_de(int n, liste_ligne& cal) {
    for (ligne& l : cal) {
        if (l.min == n) return l;
    }
    assert(false && "every term of a candidate has a row");
    return cal.front();
}

// Zeroes the rows of the terms just covered. Rows of other terms keep their count, so a row holds
// either its initial count or zero.
void annule(const liste_mint& mi, liste_ligne& cal) {
    for (const mint& u : mi) ligne_de(u.numero, cal).nb = 0;
}

// Returns a reference into `donne` itself, not a copy: callers subtract `donne.data()` from its
// address to get the candidate's index. With duplicates, the first one is returned.
const cell& premier_de(const liste_cell& donne, int va, int ma) {
    for (const cell& c : donne) {
        if (c.valeur == va && c.masque == ma) return c;
    }
    assert(false && "the kept implicant is a candidate");
    return donne.front();
}

}  // namespace

int appart(int num, const liste_mint& m) {
    for (const mint& u : m) {
        if (u.numero == num) return 1;
    }
    return 0;
}

int appartient(int num, const liste_cell& c) {
    for (const cell& k : c) {
        if (appart(num, k.no) == 1) return 1;
    }
    return 0;
}

int existe_pas(int v, int m, const liste_cell& cel) {
    for (const cell& c : cel) {
        if (c.valeur == v && c.masque == m) return 0;
    }
    return 1;
}

// Returns 1 when at least one term of `mi` is in no cell. The cells count together: {1,3} is used
// when one cell holds 1 and another holds 3.
int pas_utilise(const liste_mint& mi, const liste_cell& cel1) {
    for (const mint& u : mi) {
        if (appartient(u.numero, cel1) == 0) return 1;
    }
    return 0;
}

// Each group is tested alone: one group covering all of `mi` gives 0, but terms covered only by
// two groups jointly still give 1.
int non_utilise(const liste_mint& mi, const std::vector<ens>& en) {
    for (const ens& e : en) {
        if (pas_utilise(mi, e.element) == 0) return 0;
    }
    return 1;
}

int non_nul(int n, const liste_ligne& cal) {
    for (const ligne& l : cal) {
        if (l.min == n) return l.nb != 0 ? 1 : 0;
    }
    assert(false && "every term of a candidate has a row");
    return 0;
}

// Gives the first row still to cover, in table order; `*p` is left untouched when none remains.
int existe_non_nul(const liste_ligne& cal, int* p) {
    for (const ligne& l : cal) {
        if (l.nb != 0) {
            *p = l.min;
            return 1;
        }
    }
    return 0;
}

// Returns how many terms of `mi` are still to cover and puts their total number, covered or not,
// in `*t`, which breaks ties.
int compte(const liste_mint& mi, const liste_ligne& cal, int* t) {
    int n = 0;
    *t = 0;
    for (const mint& u : mi) {
        ++*t;
        if (non_nul(u.numero, cal) == 1) ++n;
    }
    return n;
}

std::vector<ens> initial(int n, const liste_mint& reunion) {
    std::vector<ens> valeurs;
    for (int i = 0; i <= n; ++i) {
        liste_cell groupe;
        for (const mint& u : reunion) {
            if (bits_du_terme(u.numero) == i) groupe.push_back(new_cell(u.numero, 0, liste_mint{u}));
        }
        // Empty groups are skipped, so no group is ever empty, but neighbours in the list may
        // differ by more than one in bit count.
        if (!groupe.empty()) valeurs.push_back(ens{groupe});
    }
    return valeurs;
}

liste_cell candidats(int n, const liste_mint& reunion, trace_minimisation* trace) {
    liste_cell autre;
    std::vector<ens> valeurs = initial(n, reunion);
    if (valeurs.empty()) return autre;
    int chgt = 1;
    while (chgt == 1) {
        chgt = 0;
        const std::size_t mis_avant = autre.size();
        // Stays valid for the whole pass, since `passes` only grows at the start of the next one.
        passe_trace* p = nullptr;
        if (trace != nullptr) {
            p = &trace->passes.emplace_back();
            for (const ens& e : valeurs) {
                noeud_trace& t = p->noeuds.emplace_back();
                t.compte = static_cast<unsigned>(bits_du_terme(e.element.front().valeur));
                for (const cell& c : e.element) {
                    t.cellules.push_back(cube{static_cast<std::uint16_t>(c.valeur), static_cast<std::uint16_t>(c.masque)});
                    t.termes.push_back(c.no);
                }
                t.fusionnee.assign(e.element.size(), false);
            }
        }
        for (std::size_t i = 0; i + 1 < valeurs.size(); ++i) {
            const liste_cell& cellules_n = valeurs[i].element;
            const liste_cell& cellules_s = valeurs[i + 1].element;
            liste_cell partie;
            for (std::size_t ia = 0; ia < cellules_n.size(); ++ia) {
                const cell& a = cellules_n[ia];
                for (std::size_t ib = 0; ib < cellules_s.size(); ++ib) {
                    const cell& b = cellules_s[ib];
                    if (a.masque != b.masque) continue;
                    const int ou_excl = a.valeur ^ b.valeur;
                    // Needed because neighbouring groups may be further apart: 0 and 3 differ by
                    // two bits and must not merge.
                    if (un_seul_bit(ou_excl) == 0) continue;
                    if (p != nullptr) p->noeuds[i].fusionnee[ia] = p->noeuds[i + 1].fusionnee[ib] = true;
                    // The differing bit is cleared in the value and set in the mask: 5 and 7 give
                    // value 5, mask 2, covering both terms.
                    const int v = a.valeur & b.valeur;
                    const int m = a.masque | ou_excl;
                    // The same implicant can come from several pairs: (0, mask 1) with (2, mask 1)
                    // and (0, mask 2) with (1, mask 2) both give value 0, mask 3.
                    if (existe_pas(v, m, partie) == 1) {
                        liste_mint no = a.no;
                        no.insert(no.end(), b.no.begin(), b.no.end());
                        partie.push_back(new_cell(static_cast<entier>(v), static_cast<entier>(m), no));
                        chgt = 1;
                    }
                }
                // The test is on covered terms, not on whether `a` itself merged, and sees only
                // the merges made so far in this group.
                if (pas_utilise(a.no, partie) == 1) autre.push_back(new_cell(a.valeur, a.masque, a.no));
            }
            // Replaced only once both loops are done, as `cellules_n` refers to this group.
            // Without any merge the group keeps its cells, which were also set aside just above,
            // so a candidate may appear more than once.
            if (!partie.empty()) valeurs[i].element = partie;
        }
        // The last group is never the left side of a comparison, so its leftovers are set aside
        // here. Dropping one group per pass also guarantees that the passes end.
        if (valeurs.size() >= 2) {
            const liste_cell temporaire = valeurs.back().element;
            valeurs.pop_back();
            for (const cell& x : temporaire) {
                if (non_utilise(x.no, valeurs) == 1) autre.push_back(new_cell(x.valeur, x.masque, x.no));
            }
        }
        if (p != nullptr) {
            for (std::size_t j = mis_avant; j < autre.size(); ++j)
                p->mis_de_cote.push_back(cube{static_cast<std::uint16_t>(autre[j].valeur), static_cast<std::uint16_t>(autre[j].masque)});
        }
    }
    liste_cell liste = valeurs.front().element;
    liste.insert(liste.end(), autre.begin(), autre.end());
    return liste;
}

liste_cell simplifie(int n, const liste_mint& reunion, const liste_mint& incomp, trace_minimisation* trace) {
    liste_cell donne = candidats(n, reunion, trace);
    // Copied before the move below, so that the indices recorded in `choix` refer to this list.
    if (trace != nullptr) trace->candidats = donne;
    return ligne_base(std::move(donne), incomp, trace == nullptr ? nullptr : &trace->choix);
}

// Counts, for each term, its occurrences among the candidates; a candidate listed twice counts
// twice. Rows follow the order of first appearance, which later decides which term is treated
// first.
liste_ligne calcul(const liste_cell& donne) {
    liste_ligne cal;
    for (const cell& c : donne) {
        for (const mint& u : c.no) {
            bool vu = false;
            for (ligne& l : cal) {
                if (l.min == u.numero) {
                    ++l.nb;
                    vu = true;
                    break;
                }
            }
            if (!vu) cal.push_back(ligne{u.numero, 1});
        }
    }
    return cal;
}

// Takes the first uncovered term, then the candidate holding it that covers the most uncovered
// terms. Each round zeroes at least that term's row, so the loop ends.
void mac_clusk(const liste_cell& donne, liste_cell& res, liste_ligne& cal, std::vector<choix_trace>* choix) {
    int num = 0;
    while (existe_non_nul(cal, &num) == 1) {
        int max = 0, tot = 0, va = 0, ma = 0;
        for (const cell& c : donne) {
            if (appart(num, c.no) == 0) continue;
            int t = 0;
            const int n = compte(c.no, cal, &t);
            // On equal gain the larger implicant wins: with two terms still to cover in each, one
            // of four terms beats one of two.
            if (n > max || (n == max && t > tot)) {
                max = n;
                tot = t;
                va = c.valeur;
                ma = c.masque;
            }
        }
        const cell& choisi = premier_de(donne, va, ma);
        if (choix != nullptr) choix->push_back({sorte_choix::glouton, num, static_cast<std::size_t>(&choisi - donne.data())});
        res.push_back(new_cell(choisi.valeur, choisi.masque, choisi.no));
        annule(choisi.no, cal);
    }
}

liste_cell ligne_base(liste_cell donne, const liste_mint& incomp, std::vector<choix_trace>* choix) {
    liste_ligne cal = calcul(donne);
    for (ligne& l : cal) {
        // Don't-cares helped to enlarge the candidates but must not force a choice, so their rows
        // start at zero.
        if (appart(l.min, incomp) == 1) l.nb = 0;
    }
    liste_cell res;
    for (std::size_t i = 0; i < cal.size(); ++i) {
        // A count of 1 means a single candidate holds the term, which makes it essential. Terms
        // covered by an earlier essential are now at zero and are skipped.
        if (cal[i].nb != 1) continue;
        for (const cell& c : donne) {
            if (appart(cal[i].min, c.no) == 1) {
                if (choix != nullptr) choix->push_back({sorte_choix::essentiel, cal[i].min, static_cast<std::size_t>(&c - donne.data())});
                res.push_back(new_cell(c.valeur, c.masque, c.no));
                annule(c.no, cal);
                break;
            }
        }
    }
    // With no essential to start from, the candidate covering the most terms opens the cover; the
    // trace gives -1 as no particular term called for it.
    if (res.empty()) {
        int max = 0, va = 0, ma = 0;
        for (const cell& c : donne) {
            int t = 0;
            const int n = compte(c.no, cal, &t);
            if (n > max) {
                max = n;
                va = c.valeur;
                ma = c.masque;
            }
        }
        // No candidate has a term to cover: every term is a don't-care, the cover is empty.
        if (max == 0) return res;
        const cell& choisi = premier_de(donne, va, ma);
        if (choix != nullptr) choix->push_back({sorte_choix::taille, -1, static_cast<std::size_t>(&choisi - donne.data())});
        res.push_back(new_cell(choisi.valeur, choisi.masque, choisi.no));
        annule(choisi.no, cal);
    }
    mac_clusk(donne, res, cal, choix);
    return res;
}

// Minimises over the ones followed by the don't-cares, then appends to `*comp` the don't-cares
// that the cover includes. `comp` must not be null, and it changes only after the cover is
// computed.
liste_cell prepare(int n, liste_mint* comp, const liste_mint& incomp) {
    liste_mint reunion;
    for (const mint& u : *comp) reunion.push_back(new_mint(u.numero));
    for (const mint& u : incomp) reunion.push_back(new_mint(u.numero));
    liste_cell couverture = simplifie(n, reunion, incomp);
    for (const mint& u : incomp) {
        if (appartient(u.numero, couverture) == 1) comp->push_back(new_mint(u.numero));
    }
    return couverture;
}

}  // namespace reference
