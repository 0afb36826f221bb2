// The tuning of the engine, in one place: how its work is cut into jobs and where a step
// changes method (none of these changes a result, only what it costs); and what a
// minimisation did, for benchmarks.
#pragma once

#include <cstddef>

struct parametres_moteur {
    // The jobs of a merging pass: at most `fils_passes` threads, one per `cellules_par_fil`
    // cells to check (the nodes' examinations) or `mots_par_fil` words of sets (the jobs over
    // masks). The examination, a job per node, takes no more threads than its cells over
    // those of its largest node (fils_pour_travaux), and `fils_de_marge` more, which keep the
    // wall time (doc/moteur.md has the figures).
    std::size_t fils_passes = 8;
    std::size_t cellules_par_fil = 512;
    std::size_t fils_de_marge = 1;
    std::size_t mots_par_fil = 65536;
    // The jobs over masks: `morceaux_par_fil_passes` pieces a thread, of about equal words.
    std::size_t morceaux_par_fil_passes = 4;
    // A forming node's doubtful cells holding at most this many terms in all are checked term
    // by term, more against the node's new list walked in order.
    std::size_t peu_de_termes = 2048;
    // The passes leave out the candidates that hold no term to cover (the cover selection never
    // takes one, nor counts it for a row) when at most one term in `termes_par_ligne` is to
    // cover: then they are most candidates, and the implicants holding a term to cover are
    // followed beside the others. With more terms to cover, few would be left out.
    std::size_t termes_par_ligne = 4;
    // The search of cells without partner reads, for a mask, each neighbour's set in one sweep;
    // among the implicants holding a term to cover, only when at least one word in
    // `mots_par_voisin_lu` of the mask's set holds cells to look at: with fewer, it looks up
    // the neighbours' words of those words only.
    std::size_t mots_par_voisin_lu = 4;
    // The sort of cells by place: lists shorter than `tri_par_comparaison` by comparison, the
    // others by counting, on digits of `bits_chiffre_min` to `bits_chiffre_max` bits.
    std::size_t tri_par_comparaison = 256;
    int bits_chiffre_min = 8;
    int bits_chiffre_max = 11;

    // The jobs of the cover selection: at most `fils_selection` threads over pieces of
    // consecutive candidates, `morceaux_par_fil` pieces a thread, one thread per
    // `mots_candidats_par_fil` words of the candidates read; the candidates weighed by at
    // most `blocs_max` blocks. One thread per `mots_index_par_fil` words walked (twice) for
    // the per-word index, per `cherches_par_fil` candidates looked for in the larger ones, per
    // `termes_couverture_par_fil` terms of the cover listed.
    std::size_t fils_selection = 8;
    std::size_t morceaux_par_fil = 8;
    std::size_t mots_candidats_par_fil = 65536;
    std::size_t blocs_max = 4096;
    std::size_t mots_index_par_fil = 131072;
    std::size_t cherches_par_fil = 16384;
    std::size_t termes_couverture_par_fil = 65536;
    // The greedy completion finds the candidates of a term in a per-word index when the
    // candidates hold at most this many terms still to cover all told (4 bytes an entry),
    // else by value.
    std::size_t index_max = std::size_t{1} << 21;

    // Flip-flops whose equations are computed at the same time, at most.
    std::size_t bascules_a_la_fois = 16;
};

inline constexpr parametres_moteur parametres{};

// What one minimisation did: the figures a benchmark reports beside its times.
struct statistiques_moteur {
    std::size_t passes = 0;         // merging passes run (none for the whole space)
    std::size_t candidats = 0;      // handed to the cover selection
    bool sans_ligne_omis = false;   // the candidates holding no term to cover left out of those
    std::size_t lignes = 0;         // rows of the covering table: the terms to cover
    std::size_t essentiels = 0;     // implicants taken as essential
    std::size_t par_taille = 0;     // taken by size, when none is essential (0 or 1)
    std::size_t gloutons = 0;       // taken by the greedy completion
    std::size_t entrees_index = 0;  // of the per-word index of the rows; 0 when found by value
};
