// Program entry: wires the console to one session, whose minimisations run on the CPUs the
// process may use.
#include <cstdlib>
#include <iostream>
#include <new>

#include "sim.h"
#include "travaux.h"

int main() {
    try {
        std::ios::sync_with_stdio(false);
        // The console flushes the output itself, only before a read that may wait.
        std::cin.tie(nullptr);
        equipe eq(fils_permis());
        const int statut = session(std::cin, std::cout, std::cerr, eq);
        // The helpers are idle now: the system ends them with the process. Waking each one to
        // join it would take longer than the dialogue's last reply (its CPU time and, on a
        // loaded machine, each one's turn to run).
        std::exit(statut);
    } catch (const std::bad_alloc&) {
        std::cerr << "quintex: memoire insuffisante\n";
        return 2;
    }
}
