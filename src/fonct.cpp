#include "fonct.h"

#include "incomp.h"

namespace {

ligne_compte& ligne_de(int terme, liste_compte& cal) {
    for (ligne_compte& l : cal) {
        if (l.min == terme) return l;
    }
    return cal.front();  // every term of a candidate has its row
}

// How many terms of `mi` still need a cover; *t = the number of terms of `mi`.
int compte(const liste_mint& mi, liste_compte& cal, int* t) {
    int n = 0;
    *t = 0;
    for (const mint& u : mi) {
        ++*t;
        if (ligne_de(u.numero, cal).nb != 0) ++n;
    }
    return n;
}

void choisir(const cell& c, liste_cell& res, liste_compte& cal) {
    res.push_back(c);
    for (const mint& u : c.no) ligne_de(u.numero, cal).nb = 0;
}

const cell& premier(const liste_cell& donne, int va, int ma) {
    for (const cell& c : donne) {
        if (c.valeur == va && c.masque == ma) return c;
    }
    return donne.front();
}

}  // namespace

liste_compte calcul(const liste_cell& donne) {
    liste_compte cal;
    for (const cell& c : donne) {
        for (const mint& u : c.no) {
            bool trouve = false;
            for (ligne_compte& l : cal) {
                if (l.min == u.numero) {
                    ++l.nb;
                    trouve = true;
                    break;
                }
            }
            if (!trouve) cal.push_back(ligne_compte{u.numero, 1});
        }
    }
    return cal;
}

void mac_clusk(const liste_cell& donne, liste_cell& res, liste_compte& cal) {
    for (;;) {
        int num = -1;
        for (const ligne_compte& l : cal) {
            if (l.nb != 0) {
                num = l.min;
                break;
            }
        }
        if (num < 0) return;
        int max = 0, tot = 0, va = 0, ma = 0;
        for (const cell& c : donne) {
            if (appart(num, c.no) == 0) continue;
            int t = 0;
            const int n = compte(c.no, cal, &t);
            if (n > max || (n == max && t > tot)) {
                max = n;
                tot = t;
                va = c.valeur;
                ma = c.masque;
            }
        }
        choisir(premier(donne, va, ma), res, cal);
    }
}

liste_cell ligne_base(liste_cell donne, const liste_mint& incomp) {
    liste_compte cal = calcul(donne);
    for (ligne_compte& l : cal) {
        if (appart(l.min, incomp) == 1) l.nb = 0;
    }
    liste_cell res;
    for (std::size_t i = 0; i < cal.size(); ++i) {
        if (cal[i].nb != 1) continue;
        for (const cell& c : donne) {
            if (appart(cal[i].min, c.no) == 1) {
                choisir(c, res, cal);
                break;
            }
        }
    }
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
        if (max > 0) choisir(premier(donne, va, ma), res, cal);
    }
    mac_clusk(donne, res, cal);
    return res;
}
