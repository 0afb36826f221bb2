// Console input layer: gives the dialogue the keyboard's behaviour on any input stream.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

// Thrown to end the session at once (end of input, rejected expression); the top level
// catches it and returns `statut` as the exit status.
struct fin_de_session {
    int statut = 0;
};

// Reads replies and words from `entree` and writes the dialogue to `sortie`.
// A word read leaves the rest of its line pending; the next line read (a numeric reply)
// or an explicit `jeter_attente` discards exactly that rest, newline included, never more.
// The output is flushed before every read, so a prompt is on screen before the wait.
class console {
public:
    console(std::istream& entree, std::ostream& sortie);

    std::ostream& out() { return sortie_; }

    // Discards the rest of the line on which the last word read stopped, if any.
    void jeter_attente();

    // Discards what is pending, then reads one line without its newline. A last line with
    // no newline is still a line. Throws fin_de_session{0} when the input ends before any
    // character of the line.
    std::string lire_ligne();

    // Skips white space (newlines included) and reads one whitespace-delimited word, leaving
    // the rest of its line pending. Returns nothing when the input ends before a word.
    std::optional<std::string> lire_mot();

private:
    std::istream& entree_;
    std::ostream& sortie_;
    bool attente_ = false;
};
