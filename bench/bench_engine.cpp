// Engine benchmarks: simplifie (and prepare for the families with don't-care terms) on the
// function families at 8 to 14 variables. Run one case per process to read its peak memory
// (engine_peak.sh).
#include <benchmark/benchmark.h>

#include <bit>
#include <random>
#include <string>
#include <vector>

#include "incomp.h"
#include "simpl.h"

namespace {

struct fonction {
    liste_mint uns;
    liste_mint phi;
};

void ajouter(liste_mint& l, int t) { l.push_back(new_mint(static_cast<entier>(t))); }

fonction espace_entier(int n) {
    fonction f;
    for (int t = 0; t < (1 << n); ++t) ajouter(f.uns, t);
    return f;
}

// The whole space but its last term: the passes still form almost every implicant (the whole
// space alone is answered without them).
fonction espace_moins_un(int n) {
    fonction f;
    for (int t = 0; t + 1 < (1 << n); ++t) ajouter(f.uns, t);
    return f;
}

// Terms of value 1 with probability p, don't-care with probability q, fixed seed.
fonction aleatoire(int n, double p, double q) {
    fonction f;
    std::mt19937 alea(1000u + static_cast<unsigned>(n));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int t = 0; t < (1 << n); ++t) {
        const double x = u(alea);
        if (x < p) ajouter(f.uns, t);
        else if (x < p + q) ajouter(f.phi, t);
    }
    return f;
}

// Odd number of 1 bits: no two terms merge.
fonction parite(int n) {
    fonction f;
    for (int t = 0; t < (1 << n); ++t) {
        if (std::popcount(static_cast<unsigned>(t)) % 2 == 1) ajouter(f.uns, t);
    }
    return f;
}

// More than half of the variables at 1.
fonction majorite(int n) {
    fonction f;
    for (int t = 0; t < (1 << n); ++t) {
        if (2 * std::popcount(static_cast<unsigned>(t)) > n) ajouter(f.uns, t);
    }
    return f;
}

// The sum of four products of three literals each, drawn with a fixed seed.
fonction produits_larges(int n) {
    fonction f;
    std::mt19937 alea(77u + static_cast<unsigned>(n));
    std::vector<std::pair<unsigned, unsigned>> produits;  // (variables present, their values)
    for (int k = 0; k < 4; ++k) {
        unsigned presentes = 0;
        while (std::popcount(presentes) < 3) presentes |= 1u << (alea() % static_cast<unsigned>(n));
        produits.emplace_back(presentes, static_cast<unsigned>(alea()) & presentes);
    }
    for (int t = 0; t < (1 << n); ++t) {
        for (const auto& [presentes, valeurs] : produits) {
            if ((static_cast<unsigned>(t) & presentes) == valeurs) {
                ajouter(f.uns, t);
                break;
            }
        }
    }
    return f;
}

// Dense with many don't-care terms, as the sequential dialogue makes them: three quarters of
// the space don't-care, half of the rest of value 1 (fixed seed). With `complement`, the terms
// of value 1 are the other terms instead, the don't-care terms unchanged.
fonction dense_phi(int n, bool complement) {
    fonction f;
    std::mt19937 alea(500u + static_cast<unsigned>(n));
    std::uniform_real_distribution<double> u(0.0, 1.0);
    liste_mint uns, autres;
    for (int t = 0; t < (1 << n); ++t) {
        if (u(alea) < 0.75) ajouter(f.phi, t);
        else if (u(alea) < 0.5) ajouter(uns, t);
        else ajouter(autres, t);
    }
    if (complement) {
        // The complement of the terms of value 1: the don't-care terms are among them.
        for (int t = 0; t < (1 << n); ++t) {
            bool un = false;
            for (const mint& x : uns) un = un || x.numero == t;
            if (!un) ajouter(f.uns, t);
        }
    } else {
        f.uns = std::move(uns);
    }
    return f;
}

void mesurer(benchmark::State& etat, const fonction& f, int n) {
    std::size_t taille = 0;
    for (auto _ : etat) {
        liste_cell couverture;
        if (f.phi.empty()) {
            couverture = simplifie(n, f.uns, f.phi);
        } else {
            liste_mint comp = f.uns;
            couverture = prepare(n, comp, f.phi);
        }
        taille = couverture.size();
        benchmark::DoNotOptimize(couverture);
    }
    etat.counters["termes"] = static_cast<double>(f.uns.size());
    etat.counters["couverture"] = static_cast<double>(taille);
    // What the minimisation did, from one more run outside the timing (prepare minimises the
    // terms and the don't-care terms together, with the don't-care terms to leave uncovered).
    liste_mint reunion = f.uns;
    reunion.insert(reunion.end(), f.phi.begin(), f.phi.end());
    statistiques_moteur stats;
    simplifie(n, reunion, f.phi, stats);
    etat.counters["passes"] = static_cast<double>(stats.passes);
    etat.counters["candidats"] = static_cast<double>(stats.candidats);
    etat.counters["lignes"] = static_cast<double>(stats.lignes);
    etat.counters["essentiels"] = static_cast<double>(stats.essentiels);
    etat.counters["par_taille"] = static_cast<double>(stats.par_taille);
    etat.counters["gloutons"] = static_cast<double>(stats.gloutons);
}

void enregistrer(const std::string& nom, fonction (*famille)(int)) {
    for (int n : {8, 10, 12, 13, 14}) {
        benchmark::RegisterBenchmark((nom + "/" + std::to_string(n)).c_str(),
                                     [famille, n](benchmark::State& etat) { mesurer(etat, famille(n), n); })
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    enregistrer("espace_entier", espace_entier);
    enregistrer("espace_moins_un", espace_moins_un);
    enregistrer("aleatoire_50", [](int n) { return aleatoire(n, 0.5, 0.0); });
    enregistrer("aleatoire_30_phi_20", [](int n) { return aleatoire(n, 0.3, 0.2); });
    enregistrer("parite", parite);
    enregistrer("majorite", majorite);
    enregistrer("produits_larges", produits_larges);
    enregistrer("dense_phi", [](int n) { return dense_phi(n, false); });
    enregistrer("dense_phi_complement", [](int n) { return dense_phi(n, true); });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
