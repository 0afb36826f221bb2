/*
 * Turns one dialogue into an exit status: `dialogue` shows the menu and hands over to `comb` or
 * `seq`, and `session` maps the exception that ends it, if any, to a status.
 */
#include "sim.h"

#include <new>
#include <ostream>

#include "comb.h"
#include "console.h"
#include "mess.h"
#include "scrut.h"
#include "seq.h"

namespace {

void dialogue(console& con, equipe& eq) {
    std::ostream& sortie = con.out();
    message(sortie);
    sortie << "\nMenu principal :\n\n";
    sortie << "   1 - Circuit combinatoire\n";
    sortie << "   2 - Circuit sequentiel\n";
    int i = 0;
    // Starting from 0 asks at least once; only 1, 2 or an exception leaves the loop.
    while (i != 1 && i != 2) {
        sortie << "\n\tChoix ? ";
        i = scrut(con);
    }
    if (i == 1)
        comb(con, eq);
    else
        seq(con, eq);
}

}  // namespace

int session(std::istream& entree, std::ostream& sortie, std::ostream& erreurs, equipe& eq) {
    console con(entree, sortie);
    int statut = 0;
    try {
        // Nested so that an early end still reaches `con.vider()`, whose own exceptions the outer
        // handlers can catch.
        try {
            dialogue(con, eq);
        } catch (const fin_de_session& fin) {
            statut = fin.statut;
        }
        con.vider();
    } catch (const echec_ecriture&) {
        erreurs << "quintex: ecriture impossible sur la sortie standard\n";
        statut = 1;
    } catch (const echec_lecture&) {
        sortie.flush();
        erreurs << "quintex: lecture impossible sur l'entree standard\n";
        statut = 1;
    } catch (const std::bad_alloc&) {
        // Unwinding has released what the dialogue held: what it printed can still go out.
        sortie.flush();
        erreurs << "quintex: memoire insuffisante\n";
        statut = 2;
    }
    erreurs.flush();
    return statut;
}

int session(std::istream& entree, std::ostream& sortie) {
    // Without a buffer the stream is in a bad state from the start, so insertions write nothing.
    std::ostream nulle(nullptr);
    return session(entree, sortie, nulle);
}
