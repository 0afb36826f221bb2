// Program entry: wires the console to one session, whose minimisations run on the CPUs the
// process may use.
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
        return session(std::cin, std::cout, std::cerr, eq);
    } catch (const std::bad_alloc&) {
        std::cerr << "quintex: memoire insuffisante\n";
        return 2;
    }
}
