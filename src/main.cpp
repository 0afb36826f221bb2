// Program entry: wires the console to one session.
#include <iostream>

#include "sim.h"

int main() {
    std::ios::sync_with_stdio(false);
    // The console flushes the output itself, only before a read that may wait.
    std::cin.tie(nullptr);
    return session(std::cin, std::cout, std::cerr);
}
