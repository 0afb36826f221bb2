/*
 * Turns the view options into one function, has it minimised once, and writes the views or the
 * plain result from that single minimisation. traiter_vues drives the rest: fonction_de settles
 * where the function comes from and refuses options that contradict each other, then the text is
 * gathered in a buffer while the picture goes straight to its file. Refusals travel as exceptions
 * and are turned into one line on `err` and status 2 in traiter_vues alone.
 */
#include "vues_cli.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "pla_commande.h"
#include "vues_entree.h"
#include "vues_etapes.h"
#include "vues_kmap.h"
#include "vues_svg.h"

namespace {

// Thrown with a message that already names its file and line.
struct erreur_fichier {
    std::string message;
};

fichier_pla lire_fichier(const std::string& fichier) {
    // An empty name and "-" both mean standard input, which messages then call <stdin>.
    const bool entree = fichier.empty() || fichier == "-";
    const std::string nom = entree ? "<stdin>" : fichier;
    std::ifstream in;
    std::ostringstream refus;
    if (!entree && !ouvrir_lecture(fichier, in, refus)) {
        std::string m = refus.str();
        // traiter_vues ends the message with a line end of its own; keeping this one too would
        // print a blank line.
        m.pop_back();  // the line end
        throw erreur_fichier{m};
    }
    try {
        return lire_pla(entree ? std::cin : in);
    } catch (const erreur_pla& e) {
        throw erreur_fichier{nom + ':' + std::to_string(e.ligne) + ": " + e.message};
    }
}

// The output of the file that the views show: the one named by --output, or the only one.
fonction_vue sortie_du_fichier(const fichier_pla& f, const std::optional<std::string>& nom) {
    int j = 0;
    if (nom) {
        j = -1;
        // The search stops at the first output of that name; j stays -1 when there is none, and
        // the message then lists the names to choose from.
        for (int k = 0; k < f.m && j < 0; ++k) {
            if (nom_sortie(f, k) == *nom) j = k;
        }
        if (j < 0) {
            std::string noms;
            for (int k = 0; k < f.m; ++k) noms += (k == 0 ? "" : ", ") + nom_sortie(f, k);
            throw erreur_vue("--output " + *nom + ": the file's outputs are " + noms);
        }
    } else if (f.m > 1) {
        throw erreur_vue("the file has " + std::to_string(f.m) + " outputs: choose one with --output (" +
                         nom_sortie(f, 0) + ", " + nom_sortie(f, 1) + (f.m > 2 ? ", ..." : "") + ")");
    }
    fonction_vue v;
    v.nom = nom_sortie(f, j);
    v.n = f.n;
    for (int k = 0; k < f.n; ++k) v.noms.push_back(nom_entree(f, k));
    try {
        v.termes = fonction_sortie(f, j);
    } catch (const erreur_pla& e) {
        throw erreur_vue("line " + std::to_string(e.ligne) + ": " + e.message);
    }
    return v;
}

fonction_vue fonction_de(const options_vues& v, const std::string& fichier) {
    // The names are read before the options are checked against each other, so a malformed --names
    // is reported first.
    const std::vector<std::string> noms = v.noms ? lire_noms(*v.noms) : std::vector<std::string>{};
    if (v.termes && v.expression) throw erreur_vue("--terms and --expr: give the function one way");
    if (v.phi && !v.termes)
        throw erreur_vue("--dc comes with --terms (an expression has no don't-care terms)");
    // "-" counts as a file here: only an empty `fichier` goes with --terms or --expr.
    if ((v.termes || v.expression) && !fichier.empty())
        throw erreur_vue("a function on the command line and a file: give one");
    if ((v.termes || v.expression) && v.sortie) throw erreur_vue("--output picks an output of a file");
    if (v.termes) return depuis_termes(*v.termes, v.phi.value_or(""), v.vars, noms);
    if (v.expression) return depuis_expression(*v.expression, v.vars, noms);
    if (v.vars || v.noms)
        throw erreur_vue("--vars and --names come with --terms or --expr (a file names its inputs)");
    // Of the options that make actives() true, only --output can be left at this point: the others
    // were used or refused above. It needs a view to act on.
    if (!v.kmap && !v.etapes && !v.svg)
        throw erreur_vue("--output picks the output that --kmap, --steps or --svg shows");
    return sortie_du_fichier(lire_fichier(fichier), v.sortie);
}

// Without --kmap or --steps, the result as for a file.
int resultat(const minimisation_vue& m, const options_pla& opt, std::ostream& out, std::ostream& err) {
    const format_pla format = opt.equations ? format_pla::equations : opt.format;
    ecrire(out, format, en_tete_pla(m.f), {sans_termes(m.couverture)}, m.ps, "quintex");
    if (opt.stats) {
        const int l = litteraux(m.f.n, m.couverture);
        err << m.f.nom << ": " << m.couverture.size() << ' ' << (m.ps ? "sum" : "product")
            << (m.couverture.size() == 1 ? "" : "s") << ", " << l << " literal" << (l == 1 ? "" : "s")
            << '\n';
    }
    if (opt.verifier) {
        // A negative result means no term is at fault. A failed check changes only the status, to
        // 1: the cover has already been written to `out` and the caller still prints it.
        const int t = terme_en_defaut(m.f.n, m.f.termes, m.couverture, m.ps);
        err << (t < 0 ? "check " + m.f.nom + ": ok\n"
                      : "check " + m.f.nom + ": FAILED at term " + std::to_string(t) + '\n');
        return t < 0 ? 0 : 1;
    }
    return 0;
}

}  // namespace

int traiter_vues(const options_vues& v, const options_pla& opt, const std::string& fichier, std::ostream& out,
                 std::ostream& err) {
    // Views collect here and reach `out` only at the end, so a refusal or a picture that cannot be
    // written leaves `out` empty.
    std::ostringstream texte;
    try {
        minimisation_vue m = minimiser_vue(fonction_de(v, fichier), opt.ps);
        if (v.kmap) texte << kmap_texte(m);
        if (v.etapes) texte << (v.kmap ? "\n" : "") << etapes_texte(m);
        if (v.svg) {
            // The picture is built before the file is opened: opening truncates it, so an
            // exception from svg leaves an existing file as it was.
            const std::string image = svg(m, v.etapes);
            std::ofstream f(*v.svg, std::ios::binary);
            f << image;
            // Closing flushes the buffer, so a write that fails only then still shows in the test
            // below; a failed opening is caught by the same test.
            f.close();
            if (!f) {
                err << *v.svg << ": cannot write: " << std::strerror(errno) << '\n';
                return 2;
            }
        }
        // This also covers --svg alone: the picture is written and the plain result still goes to
        // `out`.
        if (!v.kmap && !v.etapes) {
            const int statut = resultat(m, opt, texte, err);
            out << texte.str();
            out.flush();
            return statut;
        }
    } catch (const erreur_vue& e) {
        err << "quintex-pla: " << e.what() << '\n';
        return 2;
    } catch (const erreur_fichier& e) {
        err << e.message << '\n';
        return 2;
    } catch (const erreur_pla& e) {
        err << "quintex-pla: " << e.message << '\n';
        return 2;
    }
    out << texte.str();
    out.flush();
    return 0;
}
