// Console input layer: gives the dialogue the keyboard's behaviour on any input stream.
#pragma once

#include <ios>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// Thrown to end the session at once (end of input, rejected expression); the top level
// catches it and returns `statut` as the exit status.
struct fin_de_session {
    int statut = 0;
};

// Thrown when the input cannot be read (an error, not its end).
struct echec_lecture {};

// Thrown when the output is seen to have failed (a write that did not go through).
struct echec_ecriture {};

// Reads replies and words from `entree` and writes the dialogue to `sortie`.
// A word read leaves the rest of its line pending; the next line read (a numeric reply)
// or an explicit `jeter_attente` discards exactly that rest, newline included, never more.
// Before a read the output is flushed when no input is already waiting, so a prompt is on
// screen before the program waits, and a file of replies costs no write per reply.
// A carriage return just before a line end (or before the end of the input) belongs to the
// line end. A read error throws echec_lecture; an output found failed before a read throws
// echec_ecriture.
class console {
public:
    console(std::istream& entree, std::ostream& sortie);
    ~console();
    console(const console&) = delete;
    console& operator=(const console&) = delete;

    // The output, once the prompts kept back are in it.
    std::ostream& out() {
        deverser();
        return sortie_;
    }

    // Writes `texte` as `out() << texte` would, for a prompt written once per reply: the
    // prompts are kept back, in order, until a few thousand characters of them, a read that
    // may wait, `out` or `deverser`, so that a long list of replies typed ahead costs one
    // write into the output per few hundred prompts.
    void ecrire(std::string_view texte);
    // Puts the prompts kept back into the output.
    void deverser();

    // Discards the rest of the line on which the last word read stopped, if any.
    void jeter_attente();

    // Discards what is pending, then reads one line without its line end. A last line with
    // no newline is still a line. Throws fin_de_session{0} when the input ends before any
    // character of the line.
    std::string lire_ligne();

    // Skips white space (newlines included) and reads one whitespace-delimited word, leaving
    // the rest of its line pending. Returns nothing when the input ends before a word.
    std::optional<std::string> lire_mot();

    // Flushes the output; throws echec_ecriture when it has failed.
    void vider();

private:
    // The next character, not consumed (eof at the end of the input). When the input buffer
    // is empty and the read may wait, the output is flushed first.
    int regarde();
    // The next character, consumed. `dispo` counts the characters the input buffer is known to
    // hold (0 at first): they are taken without asking again for each one, and the buffer is
    // asked, and the output flushed if the read may wait, only when they run out.
    int prend(std::streamsize& dispo);

    std::istream& entree_;
    std::ostream& sortie_;
    bool attente_ = false;
    std::string invites_;  // prompts kept back
    static constexpr std::size_t invites_max = 4096;
};
