/*
 * Set operations on an implicant's terms, 64 at a time: par_mot hands each lambda a word index and
 * the implicant's pattern there, and the lambda's return value says whether to go on.
 */
#include "cube.h"

// The added word gives spaces under 6 variables their storage: for 4 variables, 16 / 64 is 0, plus
// 1.
ensemble_termes::ensemble_termes(int largeur) : mots_((std::size_t{1} << largeur) / 64 + 1, 0) {}

void ensemble_termes::retirer(cube c) {
    par_mot(c, [this](std::size_t i, std::uint64_t motif) {
        mots_[i] &= ~motif;
        return true;
    });
}

bool ensemble_termes::contient(cube c) const {
    bool oui = true;
    par_mot(c, [&](std::size_t i, std::uint64_t motif) { return oui = (mots_[i] & motif) == motif; });
    return oui;
}

bool ensemble_termes::rencontre(cube c) const {
    bool oui = false;
    // Negated, unlike in contient: the walk stops at the first shared term, and oui keeps that
    // answer.
    par_mot(c, [&](std::size_t i, std::uint64_t motif) { return !(oui = (mots_[i] & motif) != 0); });
    return oui;
}

unsigned ensemble_termes::compter(cube c) const {
    unsigned n = 0;
    par_mot(c, [&](std::size_t i, std::uint64_t motif) {
        // Every word counted, without a branch: in the greedy completion's counts the empty
        // words come at places no branch predicts.
        n += nb_bits_mot(mots_[i] & motif);
        return true;
    });
    return n;
}

unsigned ensemble_termes::compter_creux(cube c) const {
    unsigned n = 0;
    par_mot(c, [&](std::size_t i, std::uint64_t motif) {
        const std::uint64_t x = mots_[i] & motif;
        if (x != 0) n += nb_bits_mot(x);
        return true;
    });
    return n;
}

void ensemble_termes::ajouter_compte(cube c, ensemble_termes& deux) {
    par_mot(c, [&](std::size_t i, std::uint64_t motif) {
        // Must precede the union below, or every term of c would land in deux. With word 0110 and
        // pattern 0011, deux gains 0010 and the word becomes 0111.
        deux.mots_[i] |= mots_[i] & motif;
        mots_[i] |= motif;
        return true;
    });
}

unsigned ensemble_termes::taille() const {
    unsigned n = 0;
    for (const std::uint64_t m : mots_) n += nb_bits_mot(m);
    return n;
}
