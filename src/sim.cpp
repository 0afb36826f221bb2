#include "sim.h"

#include <ostream>

#include "comb.h"
#include "console.h"
#include "mess.h"
#include "scrut.h"
#include "seq.h"

int session(std::istream& entree, std::ostream& sortie) {
    console con(entree, sortie);
    int statut = 0;
    try {
        message(sortie);
        sortie << "\nMenu principal :\n\n";
        sortie << "   1 - Circuit combinatoire\n";
        sortie << "   2 - Circuit sequentiel\n";
        int i = 0;
        while (i != 1 && i != 2) {
            sortie << "\n\tChoix ? ";
            i = scrut(con);
        }
        if (i == 1)
            comb(con);
        else
            seq(con);
    } catch (const fin_de_session& fin) {
        statut = fin.statut;
    }
    sortie.flush();
    return statut;
}
