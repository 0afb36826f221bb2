// A cover of a covering problem made cheaper by local search, for the first upper bound of the
// exact search: when the proof does not finish in time, the cover reported is this one or
// better.
#pragma once

#include <cstdint>
#include <vector>

#include "exact.h"

// `depart`, a cover of `p`, improved by a local search on the rows' weights: one column out,
// one covering a row left uncovered in, the rows that stay uncovered weighing more each step,
// every cover passed through remembered. At most `pas_max` steps, stopped at `limite`, or when
// as many steps as it took to find the best cover so far (and at least ten per row of `p`, at
// least 10 000, a hundred per row up to 40 000, at least `patience`; the rows counted up to
// four per column) found none better. Then
// each column of the best one replaced by a cheaper one covering the rows only it covers, and
// each pair of neighbouring columns by one column or a cheaper pair covering the rows only they
// cover (in a number of steps bounded by the size of `p`). The result covers `p` and costs no
// more than `depart`; it is `depart` when that is not a cover.
std::vector<std::uint32_t> ameliorer_couverture(const probleme_couverture& p,
                                                const std::vector<std::uint32_t>& depart, instant limite,
                                                std::uint64_t pas_max, std::uint64_t patience = 0);
