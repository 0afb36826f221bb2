// The covering solvers of --exact compared on PLA files (the first output of each): for the
// first cover alone (greedy, then the local search), the branch and bound of exact.cpp and
// CBC, the products, whether proven, the bound and the time, within a limit.
//   bench_solveurs LIMIT FILE...
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "minimum.h"
#include "pla.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: bench_solveurs LIMIT FILE...\n";
        return 2;
    }
    const double limite = std::atof(argv[1]);
    std::cout << "| file | first cover | branch and bound | CBC, 1 thread | CBC, 4 threads |\n|---|---|---|---|---|\n";
    for (int k = 2; k < argc; ++k) {
        std::ifstream in(argv[k]);
        const fichier_pla f = lire_pla(in);
        const fonction_pla fn = fonction_sortie(f, 0);
        std::cout << "| " << argv[k];
        for (auto [m, fils] : {std::pair{methode_couverture::glouton, 1}, {methode_couverture::branchement, 1},
                               {methode_couverture::cbc, 1}, {methode_couverture::cbc, 4}}) {
            const auto debut = std::chrono::steady_clock::now();
            const auto fin = debut + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(limite));
            const couverture_minimale r = couverture_exacte(f.n, fn.comp, fn.incomp, fin, {}, m, fils);
            const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
            std::cout << " | " << r.c.size() << (r.prouve ? " proven" : " >= " + std::to_string(r.produits_min))
                      << " (" << t << " s)";
        }
        std::cout << " |\n";
    }
}
