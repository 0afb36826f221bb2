// State table entry, next-state functions and flip-flop decomposition.
#pragma once

#include <string>
#include <vector>

#include "console.h"
#include "pointeur.h"

// Runs the state table questions; returns one node per state entry, then the states never
// entered (empty transitions), in increasing order. A record (input combination, next state)
// of one state is kept at most twice over all the nodes of that state: a third copy changes
// no equation, and without the bound repeating one transition would grow the table without
// limit. An entry whose every record is such a copy adds no node.
std::vector<list_bin> sequent(console& con, int in, int ex, const liste_varia& list_var);

int puis(int i);  // 2^i in 16-bit arithmetic
int not_in(const std::vector<bin>& b, int i);
int not_app(const std::vector<list_bin>& l, int i);

// The list of the states defined so far, as shown before each state question: a heading,
// then one line per state entered, in order of entry, repeats included. The text grows by
// one line per state, so showing it costs its length and no more.
class etats_definis {
public:
    void ajoute(int numero);
    bool vide() const { return nombre_ == 0; }
    const std::string& texte() const { return texte_; }

private:
    std::string texte_ = "\nEtat(s) deja defini(s) :\n";
    int nombre_ = 0;
};

// Next-state term sets of every internal variable, in increasing order of `var`.
std::vector<trans> expres(const std::vector<list_bin>& l, int in, int ex);
// Splits the sets for JK and T flip-flops; consumes `t`.
std::vector<trans> decomp(std::vector<trans> t);
