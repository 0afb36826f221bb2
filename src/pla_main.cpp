// quintex-pla: options and the input file, then one run of the PLA minimiser.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "pla.h"
#include "travaux.h"

int main(int argc, char** argv) {
    garder_la_memoire();
    std::ios::sync_with_stdio(false);
    CLI::App app{
        "Minimises every output of a PLA file as QUINTEX does (Quine-McCluskey) and writes the\n"
        "result as a PLA or as equations.",
        "quintex-pla"};
    options_pla opt;
    std::string fichier;
    app.add_option("FILE", fichier, "PLA file to read (standard input when absent or -)");
    app.add_flag("--ps", opt.ps, "product of sums: the covers of the zeros, as an off-set PLA (.type r)");
    app.add_flag("--equations", opt.equations,
                 "one equation per output in QUINTEX notation instead of a PLA");
    app.add_flag("--stats", opt.stats, "products (or sums) and literals of every output on standard error");
    app.add_flag("--check", opt.verifier,
                 "verify every cover against the file; exit status 1 if one disagrees");
    app.add_flag("--exact", opt.exact,
                 "covers of fewest products, then fewest literals, among the covers by prime implicants, "
                 "every don't-care term free");
    app.add_option("--time-limit", opt.limite, "seconds of search for --exact per output (default 10)")
        ->check(CLI::PositiveNumber);
    app.add_option("-j,--jobs", opt.fils_max, "outputs minimised at the same time, at most (default 4)")
        ->check(CLI::Range(1, 64));
    app.set_version_flag("--version", "quintex-pla (QUINTEX v1.0)");
    app.footer("Exit status: 0 success, 1 a cover failed --check, 2 malformed file or bad usage.");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int statut = app.exit(e);
        return statut == 0 ? 0 : 2;
    }

    if (fichier.empty() || fichier == "-") return traiter_pla(std::cin, "<stdin>", opt, std::cout, std::cerr);
    std::error_code ec;
    if (std::filesystem::is_directory(fichier, ec)) {
        std::cerr << fichier << ": cannot read: is a directory\n";
        return 2;
    }
    std::ifstream in(fichier, std::ios::binary);
    if (!in) {
        std::cerr << fichier << ": cannot read: " << std::strerror(errno) << '\n';
        return 2;
    }
    return traiter_pla(in, fichier, opt, std::cout, std::cerr);
}
