// Without CBC: the covering problems are all solved by the branch and bound of exact.cpp.
#include "exact.h"

bool avec_cbc() { return false; }

solution_couverture resoudre_cbc(const probleme_couverture& p, const std::vector<std::uint32_t>& depart, instant, int) {
    solution_couverture res;
    res.colonnes = depart;
    res.cout = cout_de(p, depart);
    return res;
}
