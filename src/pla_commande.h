// The command line of quintex-pla around its parser: espresso's habits turned into its own
// options, command-line errors in one line, the files opened, and the failures of a whole run
// (memory exhausted, output lost) turned into one line and an exit status.
#pragma once

#include <fstream>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// A command line that cannot be run; the message is one line, without the program's name.
struct erreur_commande {
    std::string message;
};

// The arguments with espresso's options put as quintex-pla's: -s is --stats, -epos is --ps,
// -o FORMAT is --format FORMAT (f and fd are pla), -Dverify and -DPLAverify are --verify;
// espresso's other output types and the -D and -e words quintex-pla has nothing for throw
// erreur_commande naming the nearest option or saying they are not offered. Both
// `-oeqntott` and `-o eqntott` are read. `connue` tells which options the program has ("-j",
// "--exact", ...): a letter of its own but -o is left to it, and advice names only options
// that exist. Nothing after "--" is changed.
std::vector<std::string> traduire_habitudes(const std::vector<std::string>& args,
                                            const std::function<bool(const std::string&)>& connue);

// The first of the arguments the parser left unused, as the line that blames it: "unknown
// option -x" for what looks like an option, else "unexpected argument f.pla"; empty when
// nothing is left but the "--" that ends the options.
std::string argument_inattendu(const std::vector<std::string>& restants);

// A message made one line: line breaks become blanks, other control bytes are shown as \xHH,
// and a very long message is cut.
std::string une_ligne(const std::string& message);

// Opens a file to read; when it cannot be read, says why in one line on `err`
// ("f.pla: cannot read: No such file or directory") and returns false.
bool ouvrir_lecture(const std::string& nom, std::ifstream& in, std::ostream& err);

// At the start: a standard input, output or error that is closed gets /dev/null opened the
// other way round (for writing on 0, for reading on 1 and 2), so that a file the program opens
// never takes its number and what is meant for standard output never goes into that file,
// while reading or writing there still fails as on a closed descriptor (EBADF).
void tenir_les_descripteurs();

// Makes a failure within a read of `in` throw, instead of ending the reading as an end of
// file or a "read error" would: an exhausted heap then comes out as std::bad_alloc, and a
// failed read as std::ios_base::failure.
void signaler_les_echecs(std::istream& in);

// Runs `travail`, which reads the input named `nom` (streams throwing their failures); a read
// that fails gives "nom: cannot read: reason" on `err` and 2, as a file that cannot be opened.
int en_lisant(const std::string& nom, const std::function<int()>& travail, std::ostream& err);

// Runs `travail` (which returns an exit status) and then sees that everything written to
// `out` got out. An exhausted heap gives "quintex-pla: out of memory" on `err` and 2, a read
// that failed "quintex-pla: cannot read the input: reason" and 2; an output that could not
// be written, or only in part, gives one line on `err` and 1.
int executer_pla(const std::function<int()>& travail, std::ostream& out, std::ostream& err);
