// Runs one session, as the program does, with the replies taken from standard input and
// each reply line echoed into the output at the moment the session asks for it, as a
// terminal echoes what is typed. With -n nothing is echoed: the output is then the
// program's own, byte for byte, which lets a script check the echoing run against it.
#include <iostream>
#include <string>
#include <streambuf>
#include <string_view>

#include "sim.h"

namespace {

// Hands the session one line at a time; a line is taken from the source (and echoed) only
// when the session has used up the previous one and needs more input.
class entree_en_echo : public std::streambuf {
public:
    entree_en_echo(std::streambuf& source, std::ostream& ecran, bool echo)
        : source_(source), ecran_(ecran), echo_(echo) {}

protected:
    int_type underflow() override {
        if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ligne_.clear();
        for (int_type c = source_.sbumpc(); c != traits_type::eof(); c = source_.sbumpc()) {
            ligne_.push_back(traits_type::to_char_type(c));
            if (c == '\n') break;
        }
        if (ligne_.empty()) return traits_type::eof();
        if (echo_) ecran_ << ligne_;
        setg(ligne_.data(), ligne_.data(), ligne_.data() + ligne_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::streambuf& source_;
    std::ostream& ecran_;
    bool echo_;
    std::string ligne_;
};

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const bool echo = !(argc > 1 && std::string_view(argv[1]) == "-n");
    entree_en_echo lignes(*std::cin.rdbuf(), std::cout, echo);
    std::istream entree(&lignes);
    return session(entree, std::cout);
}
