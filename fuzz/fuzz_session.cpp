// libFuzzer target: one whole session (banner, main menu, either dialogue) on the fuzzer's
// bytes as standard input, the output discarded. The session returns instead of exiting, so
// every input runs in the same process.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>

#include "sim.h"

namespace {

// An output buffer that throws everything away.
class puits : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream entree(std::string(reinterpret_cast<const char*>(data), size));
    puits tampon;
    std::ostream sortie(&tampon);
    session(entree, sortie);
    return 0;
}
