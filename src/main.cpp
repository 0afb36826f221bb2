// Program entry: wires the console to one session.
#include <iostream>

#include "sim.h"

int main() {
    std::ios::sync_with_stdio(false);
    return session(std::cin, std::cout, std::cerr);
}
