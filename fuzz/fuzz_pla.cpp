// libFuzzer target: quintex-pla's reader, minimiser and writer on the fuzzer's bytes as a PLA
// file, then the verification of that file against the result written. The first byte picks
// the options (bit 0 product of sums, bit 1 statistics, bit 2 check, bits 4 to 6 the format:
// pla, eqntott, eqn, blif, verilog, equations, and pla again); the rest is the file.
//
// Whatever the bytes, a run must end with a status (no crash, no sanitizer report), and a PLA
// written for a file the reader took must implement it: --verify of the file against the
// result says "equal", or the target aborts; a check of the covers never fails. Files of more than 10 inputs
// or 16 outputs are only read, so that executions stay short and the fuzzer spends its time on the reader and
// on many small functions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "pla.h"
#include "verif.h"

namespace {

// An output buffer that throws everything away.
class puits : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

constexpr int entrees_max = 10;
constexpr int sorties_max_essai = 16;

bool assez_petit(const std::string& texte) {
    std::istringstream in(texte);
    try {
        const fichier_pla f = lire_pla(in);
        return f.n <= entrees_max && f.m <= sorties_max_essai;
    } catch (const erreur_pla&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    options_pla opt;
    opt.ps = (data[0] & 1) != 0;
    opt.stats = (data[0] & 2) != 0;
    opt.verifier = (data[0] & 4) != 0;
    const int format = (data[0] >> 4) & 7;
    if (format <= static_cast<int>(format_pla::equations)) opt.format = static_cast<format_pla>(format);
    const std::string texte(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (!assez_petit(texte)) return 0;

    std::istringstream in(texte);
    std::ostringstream resultat;
    puits tampon;
    std::ostream rien(&tampon);
    const int statut = traiter_pla(in, "f.pla", opt, resultat, rien);
    // A malformed file (or a name the format cannot hold) gives status 2 and nothing written.
    if (statut == 2 && !resultat.str().empty()) std::abort();
    if (statut == 1) std::abort();
    if (statut != 0 || opt.format != format_pla::pla) return 0;

    std::istringstream a(texte), b(resultat.str());
    if (verifier_pla(a, "f.pla", b, "result.pla", rien, rien) != 0) std::abort();
    return 0;
}
