// quintex-pla: options and the input file, then one run of the PLA minimiser or one
// verification of a file against another.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "pla.h"
#include "pla_commande.h"
#include "travaux.h"
#include "verif.h"
#include "vues_cli.h"

namespace {

// What the command line asks for: a verification of two files, views of one function, or the
// minimisation of a file.
struct commande {
    options_pla opt;
    std::string fichier;
    std::vector<std::string> verif;
    options_vues vues;
};

// A number of seconds, finite and above 0. CLI11's PositiveNumber wrote its range with the
// largest double in full (309 digits) and let "nan" through.
CLI::Validator secondes_positives() {
    return CLI::Validator(
        [](std::string& texte) -> std::string {
            std::istringstream in(texte);
            double x = 0;
            if (in >> x && (in >> std::ws).eof() && std::isfinite(x) && x > 0) return {};
            return "'" + texte + "': a positive number of seconds";
        },
        "SECONDS");
}

void declarer_options(CLI::App& app, commande& c) {
    options_pla& opt = c.opt;
    app.add_option("FILE", c.fichier, "PLA file to read (standard input when absent or -)");
    app.add_option("--verify", c.verif,
                   "check that B implements A on A's care set: exit status 0 and \"equal\", or 1 and the "
                   "first difference (espresso's -Dverify)")
        ->expected(2)
        ->allow_extra_args(false)
        ->type_name("A B");
    app.add_flag("--ps", opt.ps, "product of sums: the covers of the zeros, as an off-set PLA (.type r)");
    app.add_flag("--equations", opt.equations,
                 "one equation per output in QUINTEX notation (the same as --format equations)");
    app.add_option_function<std::string>(
           "-o,--format",
           [&opt](const std::string& nom) {
               if (!format_de(nom, opt.format))
                   throw CLI::ValidationError(
                       "--format", "'" + nom + "': one of pla, eqntott, eqn, blif, verilog, equations");
           },
           "output format: pla (default), eqntott, eqn (ABC), blif, verilog, equations")
        ->type_name("FORMAT");
    app.add_flag("--stats", opt.stats, "products (or sums) and literals of every output on standard error");
    app.add_flag("--check", opt.verifier,
                 "verify every cover against the file; exit status 1 if one disagrees");
    app.add_flag("--exact", opt.exact,
                 "covers of fewest products, then fewest literals, among the covers by prime implicants, "
                 "every don't-care term free");
    app.add_flag("--shared", opt.partage,
                 "every output minimised together, one product serving several: the rows are minimised");
    app.add_option("--time-limit", opt.limite, "seconds of search for --exact per output (default 10)")
        ->check(secondes_positives());
    app.add_option("-j,--jobs", opt.fils_max, "outputs minimised at the same time, at most (default 4)")
        ->check(CLI::Range(1, 64));
    // A function on the command line, and the views of one function.
    options_vues& vues = c.vues;
    app.add_option("--terms", vues.termes,
                   "the terms of value 1, as numbers (\"1,2,3,5,15\"), the first variable the heaviest");
    app.add_option("--dc", vues.phi, "with --terms: the don't-care (phi) terms");
    app.add_option("--expr", vues.expression, "the function as a sum of products (\"a*/b+c\")");
    app.add_option("--vars", vues.vars, "with --terms or --expr: the number of variables");
    app.add_option("--names", vues.noms,
                   "with --terms or --expr: the variables' names, heaviest first (\"x,y,z\")");
    app.add_option("--output", vues.sortie, "the output of the file that the views show");
    app.add_flag("--kmap", vues.kmap, "print the Karnaugh map with the cover's groups (up to 6 variables)");
    app.add_flag("--steps", vues.etapes,
                 "print the tabulation, the prime implicant chart and the choices (up to 8 variables)");
    app.add_option("--svg", vues.svg,
                   "write the map (with --steps, and the chart) as an SVG picture to this file");
    app.set_version_flag("--version", "quintex-pla (QUINTEX v1.0)");
    app.footer(
        "espresso's -s, -epos, -o FORMAT and -Dverify A B are read as --stats, --ps, the format and "
        "--verify.\n"
        "Exit status: 0 success, 1 a cover failed --check or --verify found a difference, 2 malformed file "
        "or bad usage.");
    app.allow_extras();
}

// Parses the arguments (espresso's habits read as our options); throws CLI's errors and
// erreur_commande for a command line that cannot run.
void analyser(CLI::App& app, const commande& c, int argc, char** argv) {
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    args = traduire_habitudes(args, [&](const std::string& nom) {
        const auto options = app.get_options();
        return std::any_of(options.begin(), options.end(),
                           [&](const CLI::Option* o) { return o->check_name(nom); });
    });
    std::reverse(args.begin(), args.end());
    app.parse(args);
    const std::string inattendu = argument_inattendu(app.remaining());
    if (!inattendu.empty()) throw erreur_commande{inattendu};
    if (c.verif.empty()) return;
    // The verification minimises nothing: an option of the minimisation or of the views would
    // be ignored.
    for (const CLI::Option* o : app.get_options())
        if (o->count() > 0 && !o->check_name("--verify") && !o->check_name("--jobs"))
            throw erreur_commande{"--verify excludes " + o->get_name()};
    if (c.verif[0] == "-" && c.verif[1] == "-")
        throw erreur_commande{"--verify: standard input (-) for one file at most"};
}

int verifier(const std::vector<std::string>& verif) {
    std::ifstream fichiers[2];
    std::istream* flux[2];
    std::string noms[2];
    for (int k = 0; k < 2; ++k) {
        const bool entree = verif[k] == "-";
        if (!entree && !ouvrir_lecture(verif[k], fichiers[k], std::cerr)) return 2;
        flux[k] = entree ? &std::cin : &fichiers[k];
        noms[k] = entree ? "<stdin>" : verif[k];
    }
    return verifier_pla(*flux[0], noms[0], *flux[1], noms[1], std::cout, std::cerr);
}

int minimiser(const std::string& fichier, const options_pla& opt) {
    const bool entree = fichier.empty() || fichier == "-";
    const std::string nom = entree ? "<stdin>" : fichier;
    std::ifstream in;
    if (!entree && !ouvrir_lecture(fichier, in, std::cerr)) return 2;
    return en_lisant(
        nom, [&] { return traiter_pla(entree ? std::cin : in, nom, opt, std::cout, std::cerr); }, std::cerr);
}

int quintex_pla(int argc, char** argv) {
    CLI::App app{
        "Minimises every output of a PLA file as QUINTEX does (Quine-McCluskey) and writes the\n"
        "result as a PLA, as equations, as BLIF or as Verilog.",
        "quintex-pla"};
    commande c;
    declarer_options(app, c);
    try {
        analyser(app, c, argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "quintex-pla: " << une_ligne(e.what()) << '\n';
        return 2;
    } catch (const erreur_commande& e) {
        std::cerr << "quintex-pla: " << une_ligne(e.message) << '\n';
        return 2;
    }

    signaler_les_echecs(std::cin);
    if (!c.verif.empty()) return verifier(c.verif);
    if (c.vues.actives()) return traiter_vues(c.vues, c.opt, c.fichier, std::cout, std::cerr);
    return minimiser(c.fichier, c.opt);
}

}  // namespace

int main(int argc, char** argv) {
    tenir_les_descripteurs();
    std::ios::sync_with_stdio(false);
    // Beyond a file size limit (ulimit -f) a write then fails with EFBIG and is reported like
    // a full disk, instead of the signal ending the program with its output cut.
    std::signal(SIGXFSZ, SIG_IGN);
    return executer_pla([&] { return quintex_pla(argc, argv); }, std::cout, std::cerr);
}
