// CBC through its module, loaded on first use: from beside the program, from the build tree,
// or from the installed library folder. Without it, avec_cbc() is false.
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "cbc_module.h"
#include "exact.h"

namespace {

std::string dossier_du_programme() {
    std::vector<char> chemin(4096);
    const ssize_t n = readlink("/proc/self/exe", chemin.data(), chemin.size() - 1);
    if (n <= 0) return {};
    std::string s(chemin.data(), static_cast<std::size_t>(n));
    return s.substr(0, s.find_last_of('/') + 1);
}

quintex_cbc_resoudre_t* charger() {
    std::vector<std::string> chemins{dossier_du_programme() + "libquintex_cbc.so"};
#ifdef QUINTEX_CBC_CONSTRUIT
    chemins.emplace_back(QUINTEX_CBC_CONSTRUIT);
    chemins.emplace_back(QUINTEX_CBC_INSTALLE);
#endif
    for (const std::string& c : chemins) {
        // Kept loaded until the process ends.
        if (void* module = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL))
            if (void* f = dlsym(module, "quintex_cbc_resoudre")) return reinterpret_cast<quintex_cbc_resoudre_t*>(f);
    }
    return nullptr;
}

quintex_cbc_resoudre_t* module_cbc() {
    static quintex_cbc_resoudre_t* const f = charger();
    return f;
}

// CBC's driver keeps state of its own: one run at a time.
std::mutex verrou;

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// CBC 2.10 leaks a little in its threaded search (104 bytes a run), outside this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libCbc.so\nleak:libCbcSolver.so\n"; }
#endif

bool avec_cbc() { return module_cbc() != nullptr; }

solution_couverture resoudre_cbc(const probleme_couverture& p, const std::vector<std::uint32_t>& depart,
                                 instant limite, int fils) {
    solution_couverture res;
    std::vector<int> debut{0}, colonnes;
    for (const std::vector<std::uint32_t>& l : p.lignes) {
        for (std::uint32_t c : l) colonnes.push_back(static_cast<int>(c));
        debut.push_back(static_cast<int>(colonnes.size()));
    }
    std::vector<long long> couts(p.couts.begin(), p.couts.end());
    std::vector<unsigned char> de(p.couts.size(), 0), choisies(p.couts.size(), 0);
    for (std::uint32_t c : depart) de[c] = 1;
    quintex_cbc_sortie s{choisies.data(), 0.0, 0, 0};
    {
        const std::lock_guard<std::mutex> un_seul(verrou);
        const double reste = std::chrono::duration<double>(limite - std::chrono::steady_clock::now()).count();
        const quintex_cbc_entree e{static_cast<int>(p.lignes.size()), debut.data(), colonnes.data(),
                                   static_cast<int>(p.couts.size()), couts.data(),
                                   depart.empty() ? nullptr : de.data(), reste, fils};
        if (module_cbc() != nullptr) module_cbc()(&e, &s);
    }
    for (std::size_t c = 0; c < choisies.size(); ++c)
        if (choisies[c]) res.colonnes.push_back(static_cast<std::uint32_t>(c));
    // Never worse than the cover given.
    if (res.colonnes.empty() || !couvre(p, res.colonnes) ||
        (!depart.empty() && cout_de(p, res.colonnes) > cout_de(p, depart)))
        res.colonnes = depart;
    res.cout = cout_de(p, res.colonnes);
    // The costs are whole numbers: a bound a little above an integer proves the next one.
    res.borne = std::min(res.cout, static_cast<std::int64_t>(std::ceil(s.borne - 1e-6)));
    if (s.optimal) res.borne = res.cout;
    res.prouve = res.borne >= res.cout;
    res.noeuds = static_cast<std::uint64_t>(s.noeuds);
    return res;
}
