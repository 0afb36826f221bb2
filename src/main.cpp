// Program entry: wires the console to one session.
#include <iostream>

#include "sim.h"
#include "travaux.h"

int main() {
    garder_la_memoire();
    std::ios::sync_with_stdio(false);
    // The console flushes the output itself, only before a read that may wait.
    std::cin.tie(nullptr);
    return session(std::cin, std::cout, std::cerr);
}
