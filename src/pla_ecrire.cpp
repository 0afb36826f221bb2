// The writers of the result: a PLA with one row per distinct input part, espresso's eqntott
// text, ABC's equations, BLIF, Verilog and the dialogue's equations. Every writer takes the
// same covers and writes as it goes: nothing of the whole result is held as text.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "pla.h"

namespace {

// The rows of a PLA: each distinct input part once, in the order of first use (output by
// output, each cover in its order), with the outputs whose covers hold it, in increasing order.
struct rangees {
    // The index k of a product in `p` is its row number; `debut` has one entry more than `p`, so
    // the range of the last row is bounded too.
    produits p;
    std::vector<std::uint32_t> debut;  // the outputs of row k: sorties[debut[k] .. debut[k + 1])
    std::vector<std::uint32_t> sorties;
};

// Packs an input part into one number, the value in the low 16 bits and the mask in the high 16:
// valeur 5 with masque 2 gives 0x00020005. Both go through uint16_t before widening, since a
// negative value would otherwise spread its sign bits over the mask's half and make different
// products collide.
std::uint32_t cle(const produit& x) {
    return static_cast<std::uint16_t>(x.valeur) |
           static_cast<std::uint32_t>(static_cast<std::uint16_t>(x.masque)) << 16;
}

// Two passes over the covers: the first numbers the distinct products and counts the outputs of
// each, the second drops every output into its row's slice of one flat array. For the covers {a,
// b} and {b}: p = a, b; compte = 1, 2; debut = 0, 1, 3; sorties = 0, 0, 1.
rangees rangees_de(const std::vector<produits>& couvertures) {
    rangees r;
    std::unordered_map<std::uint32_t, std::uint32_t> index;
    std::vector<std::uint32_t> compte;
    for (const produits& c : couvertures)
        for (const produit& x : c) {
            // The size of `p` before the push_back is the number the new row will get; for a key
            // already there try_emplace changes nothing and `it` leads to the row of first use.
            const auto [it, nouveau] = index.try_emplace(cle(x), static_cast<std::uint32_t>(r.p.size()));
            if (nouveau) {
                r.p.push_back(x);
                compte.push_back(0);
            }
            ++compte[it->second];
        }
    // The extra entry makes back() the total count of (row, output) pairs, and keeps it valid, as
    // 0, when no cover holds a product.
    r.debut.assign(r.p.size() + 1, 0);
    for (std::size_t k = 0; k < r.p.size(); ++k) r.debut[k + 1] = r.debut[k] + compte[k];
    r.sorties.resize(r.debut.back());
    // The next free slot of each row. It is a copy because the second pass advances it, while
    // `debut` must keep the starts for the readers of the result.
    std::vector<std::uint32_t> pos(r.debut.begin(), r.debut.end() - 1);
    // Taking the outputs in increasing j is what leaves each row's list sorted. The lookup in
    // `index` never inserts here: the first pass has met every key.
    for (std::size_t j = 0; j < couvertures.size(); ++j)
        for (const produit& x : couvertures[j])
            r.sorties[pos[index[cle(x)]]++] = static_cast<std::uint32_t>(j);
    return r;
}

// The input part of an implicant, heaviest input first.
void entrees_de(std::string& s, int n, const produit& x) {
    // Appends to `s` without clearing it. The mask is looked at first, so a value bit under a
    // masked input has no effect. With n = 3, valeur 4 and masque 1, the weights 4, 2, 1 give
    // "10-".
    for (int k = 0; k < n; ++k) {
        const int poids = 1 << (n - 1 - k);
        s += (x.masque & poids) ? '-' : (x.valeur & poids) ? '1' : '0';
    }
}

// Whether input k appears as a literal: a set mask bit means the product does not depend on it.
// Input 0 is the heaviest, so with n = 3 it is bit 4.
bool present(const produit& x, int n, int k) { return (x.masque & (1 << (n - 1 - k))) == 0; }
// Has a meaning only for an input that is `present`; the callers test that first.
bool vaut_un(const produit& x, int n, int k) { return (x.valeur & (1 << (n - 1 - k))) != 0; }

// A product without any literal, which covers every term: with n = 3 its mask is 7. With n = 0 the
// comparison is with 0, so the product of mask 0 counts as one, as it must for a function of no
// input.
bool tout_absent(const produit& x, int n) { return static_cast<std::uint16_t>(x.masque) == (1 << n) - 1; }

// The reader keeps each comment with its leading '#', so there is always a first character for
// substr(1) to drop: with `debut` "//", "# x" becomes "// x". An empty `debut` writes the comment
// as it was read.
void commentaires(std::ostream& out, const fichier_pla& f, std::string_view debut) {
    for (const std::string& c : f.commentaires) {
        if (debut.empty())
            out << c << '\n';
        else
            out << debut << std::string_view(c).substr(1) << '\n';
    }
}

// Without names the directive is left out altogether, so names the input file did not give are not
// made up here.
void ecrire_noms(std::ostream& out, const char* cle_noms, const std::vector<std::string>& noms) {
    if (noms.empty()) return;
    out << cle_noms;
    for (const std::string& s : noms) out << ' ' << s;
    out << '\n';
}

void ecrire_en_pla(std::ostream& out, const fichier_pla& f, const std::vector<produits>& couvertures,
                   bool ps) {
    const rangees r = rangees_de(couvertures);
    commentaires(out, f, "");
    out << ".i " << f.n << "\n.o " << f.m << '\n';
    ecrire_noms(out, ".ilb", f.entrees);
    ecrire_noms(out, ".ob", f.sorties);
    // A product of sums is the off-set (the covers of the zeros): '0' for an output whose
    // cover holds the row, '~' (nothing) for the others.
    if (ps) out << ".type r\n";
    // The type line has to come before the first cube, because a reader applies to an output
    // character the type in force at that moment. Without `ps` no type is written: under
    // espresso's default, fd, a '0' claims nothing about the output.
    const char dedans = ps ? '0' : '1', dehors = ps ? '~' : '0';
    std::string ligne;
    if (r.p.empty()) {
        // espresso refuses a file without a cube ("Unable to find PLA"): one that says
        // nothing ('~' for every output, whatever the type).
        out << ".p 1\n"
            << std::string(static_cast<std::size_t>(f.n), '-') << (f.n > 0 ? " " : "")
            << std::string(static_cast<std::size_t>(f.m), '~') << "\n.e\n";
        return;
    }
    out << ".p " << r.p.size() << '\n';
    for (std::size_t k = 0; k < r.p.size(); ++k) {
        ligne.clear();
        entrees_de(ligne, f.n, r.p[k]);
        if (f.n > 0) ligne += ' ';
        // Where the output columns begin: n + 1 after the blank, or 0 without inputs. The line is
        // first filled with `dehors`, then only the outputs of the row are overwritten. With n = 3
        // and m = 2, a row "10-" held by output 1 alone has d = 4, sets position 5 and reads "10-
        // 01".
        const std::size_t d = ligne.size();
        ligne.append(static_cast<std::size_t>(f.m), dehors);
        for (std::uint32_t i = r.debut[k]; i < r.debut[k + 1]; ++i) ligne[d + r.sorties[i]] = dedans;
        ligne += '\n';
        out << ligne;
    }
    out << ".e\n";
}

// espresso's -o eqntott text: per output "name = (x&!y) | (z);" and a blank line, a line
// broken before a name that would pass column 72. With `ps` the sums of the product:
// "name = (!x|y) & (z);". A constant 1 reads "()", a constant 0 nothing, as espresso
// writes them. The rows are the PLA's, in its order.
void ecrire_en_eqntott(std::ostream& out, const fichier_pla& f, const std::vector<produits>& couvertures,
                       bool ps) {
    // Going through the shared rows, and not straight through each cover, is what gives the terms
    // the PLA's order. With the covers {b} and {a, b} the rows are b, a, so the second output is
    // written b first.
    const rangees r = rangees_de(couvertures);
    std::vector<std::string> entrees;
    for (int k = 0; k < f.n; ++k) entrees.push_back(nom_entree(f, k));
    commentaires(out, f, "");
    // The rows of each output, in the PLA's row order.
    std::vector<std::vector<std::uint32_t>> lignes(static_cast<std::size_t>(f.m));
    // Turns the table round, from outputs per row to rows per output; k only grows, so each list
    // comes out in row order.
    for (std::size_t k = 0; k < r.p.size(); ++k)
        for (std::uint32_t i = r.debut[k]; i < r.debut[k + 1]; ++i)
            lignes[r.sorties[i]].push_back(static_cast<std::uint32_t>(k));
    for (int j = 0; j < f.m; ++j) {
        auto& l = lignes[static_cast<std::size_t>(j)];
        const std::string nom = nom_sortie(f, j);
        std::string s = nom + " = ";
        // The characters already on the current line. Every piece added to `s` below must be added
        // here as well, or the lines break in the wrong place.
        std::size_t col = s.size();
        // A product of no sums is 1 and needs "()" written for it. A sum of no products is 0, and
        // the loop below writes nothing for an empty list.
        const bool constante = ps ? l.empty() : false;
        // With `ps`, a sum without a literal is 0 and makes the whole product 0, so no term is
        // written. Without `ps` a product without a literal needs no case of its own: the loop
        // opens and closes its parenthesis around nothing, which is the "()" of a constant 1.
        const bool zero =
            ps && std::any_of(l.begin(), l.end(), [&](std::uint32_t k) { return tout_absent(r.p[k], f.n); });
        if (constante) {
            s += "()";
        } else if (!zero) {
            bool premier = true;
            for (std::uint32_t k : l) {
                s += premier ? "(" : ps ? " & (" : " | (";
                // One column for "(", four for " | (" or " & (".
                col += premier ? 1 : 4;
                premier = false;
                bool premier_litteral = true;
                for (int v = 0; v < f.n; ++v) {
                    if (!present(r.p[k], f.n, v)) continue;
                    const std::string& e = entrees[static_cast<std::size_t>(v)];
                    // The test counts the name alone, not the operator or the '!' that may come
                    // before it. At column 70 a name of 3 characters gives 73 and breaks the line;
                    // the operator then opens the next one, after an indent of 4.
                    if (col + e.size() > 72) {
                        s += "\n    ";
                        col = 4;
                    }
                    if (!premier_litteral) {
                        s += ps ? '|' : '&';
                        ++col;
                    }
                    premier_litteral = false;
                    // With `ps` the row is a cube of zeros, and its complement is a sum of
                    // inverted literals, so the input at 1 takes the '!'. The cube x = 1, y = 0
                    // reads (!x|y) with `ps` and (x&!y) without.
                    if (vaut_un(r.p[k], f.n, v) == ps) {
                        s += '!';
                        ++col;
                    }
                    s += e;
                    col += e.size();
                }
                s += ')';
                ++col;
            }
        }
        s += ";\n\n";
        out << s;
        l = {};
    }
}

// One formula per output in an operator table: ABC's equations (a*!b + c) or Verilog
// (a & ~b | c); a product of sums with its sums in parentheses.
struct operateurs {
    // The two joining operators carry their own blanks. With `ps` they swap places: `et` joins the
    // sums and `ou` the literals inside one.
    const char* et;
    const char* ou;
    const char* non;
    const char* zero;
    const char* un;
};

// Writes the right-hand side only, the callers putting the name before it and the ';' after.
// `entrees` must hold f.n names already in the spelling of the target language.
void formule_en(std::ostream& out, const fichier_pla& f, const produits& c, bool ps, const operateurs& op,
                const std::vector<std::string>& entrees) {
    const bool vide = c.empty();
    const bool plein = std::any_of(c.begin(), c.end(), [&](const produit& x) { return tout_absent(x, f.n); });
    if (vide || plein) {
        // An empty cover is 0 and a product without a literal makes 1; `ps` inverts both. So an
        // empty cover gives `zero` without `ps` and `un` with it, and a full one the opposite.
        out << ((vide != ps) ? op.zero : op.un);
        return;
    }
    std::string s;
    for (std::size_t k = 0; k < c.size(); ++k) {
        if (k > 0) s += ps ? op.et : op.ou;
        int litteraux = 0;
        for (int v = 0; v < f.n; ++v) litteraux += present(c[k], f.n, v);
        // A single literal needs no parentheses, nor does a product standing alone: "a * b", but
        // "(a * !b) + c". With `ps` a sum of several literals gets them even when it is the only
        // one.
        const bool parentheses = litteraux > 1 && (ps || c.size() > 1);
        if (parentheses) s += '(';
        bool premier = true;
        for (int v = 0; v < f.n; ++v) {
            if (!present(c[k], f.n, v)) continue;
            if (!premier) s += ps ? op.ou : op.et;
            premier = false;
            if (vaut_un(c[k], f.n, v) == ps) s += op.non;
            s += entrees[static_cast<std::size_t>(v)];
        }
        if (parentheses) s += ')';
        // Passes the text on in pieces of about 4 KB, so a large formula is not held whole. The
        // operator between terms depends on k and not on `s` being empty, so emptying it here
        // loses none.
        if (s.size() > 4096) {
            out << s;
            s.clear();
        }
    }
    out << s;
}

void ecrire_en_eqn(std::ostream& out, const fichier_pla& f, const std::vector<produits>& couvertures,
                   bool ps) {
    // The names are looked up once, since the formulas repeat them for every literal.
    std::vector<std::string> entrees;
    for (int k = 0; k < f.n; ++k) entrees.push_back(nom_entree(f, k));
    // No comment: ABC's reader takes the lines after a first comment line for equations.
    out << "INORDER =";
    for (const std::string& e : entrees) out << ' ' << e;
    out << ";\nOUTORDER =";
    for (int j = 0; j < f.m; ++j) out << ' ' << nom_sortie(f, j);
    out << ";\n";
    // The constants are plain 0 and 1 here, unlike Verilog's sized ones.
    const operateurs op{" * ", " + ", "!", "0", "1"};
    for (int j = 0; j < f.m; ++j) {
        out << nom_sortie(f, j) << " = ";
        formule_en(out, f, couvertures[static_cast<std::size_t>(j)], ps, op, entrees);
        out << ";\n";
    }
}

// BLIF: one .names per output over every input. A product of sums is the output's off-set,
// rows of output value 0.
void ecrire_en_blif(std::ostream& out, const fichier_pla& f, const std::vector<produits>& couvertures,
                    bool ps, std::string_view modele) {
    // BLIF comments begin with '#' too, so they pass through unchanged.
    commentaires(out, f, "");
    out << ".model " << modele << '\n';
    if (f.n > 0) {
        out << ".inputs";
        for (int k = 0; k < f.n; ++k) out << ' ' << nom_entree(f, k);
        out << '\n';
    }
    out << ".outputs";
    for (int j = 0; j < f.m; ++j) out << ' ' << nom_sortie(f, j);
    out << '\n';
    std::string ligne;
    for (int j = 0; j < f.m; ++j) {
        const produits& c = couvertures[static_cast<std::size_t>(j)];
        const bool vide = c.empty();
        const bool plein =
            std::any_of(c.begin(), c.end(), [&](const produit& x) { return tout_absent(x, f.n); });
        if (vide || plein) {
            // A constant: ".names F" alone is 0, with a row "1" it is 1.
            out << ".names " << nom_sortie(f, j) << '\n';
            // The row is written for an empty cover with `ps` (no zeros, so 1) and for a full
            // cover without it. In the two other cases the bare ".names" stands for 0.
            if (vide == ps) out << "1\n";
            continue;
        }
        out << ".names";
        for (int k = 0; k < f.n; ++k) out << ' ' << nom_entree(f, k);
        out << ' ' << nom_sortie(f, j) << '\n';
        for (const produit& x : c) {
            ligne.clear();
            entrees_de(ligne, f.n, x);
            // All the rows of one output carry the same value, as a BLIF table requires; the input
            // combinations not listed take the other value.
            ligne += ps ? " 0\n" : " 1\n";
            out << ligne;
        }
    }
    out << ".end\n";
}

bool identifiant_simple(std::string_view s) {
    // The test for an empty name comes first, so s[0] is read only when there is one. A digit or
    // '$' is allowed further on in an identifier but not at its start.
    if (s.empty() || (s[0] >= '0' && s[0] <= '9') || s[0] == '$') return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '$'))
            return false;
    return true;
}

// The reserved words of Verilog 2005 and SystemVerilog: a name that is one is escaped.
bool mot_reserve(std::string_view s) {
    // clang-format off
    static constexpr std::string_view mots =
        " accept_on alias always always_comb always_ff always_latch and assert assign assume "
        "automatic before begin bind bins binsof bit break buf bufif0 bufif1 byte case casex casez "
        "cell chandle checker class clocking cmos config const constraint context continue cover "
        "covergroup coverpoint cross deassign default defparam design disable dist do edge else "
        "end endcase endchecker endclass endclocking endconfig endfunction endgenerate endgroup "
        "endinterface endmodule endpackage endprimitive endprogram endproperty endspecify "
        "endsequence endtable endtask enum event eventually expect export extends extern final "
        "first_match for force foreach forever fork forkjoin function generate genvar global "
        "highz0 highz1 if iff ifnone ignore_bins illegal_bins implements implies import incdir "
        "include initial inout input inside instance int integer interconnect interface intersect "
        "join join_any join_none large let liblist library local localparam logic longint "
        "macromodule matches medium modport module nand negedge nettype new nexttime nmos nor "
        "noshowcancelled not notif0 notif1 null or output package packed parameter pmos posedge "
        "primitive priority program property protected pull0 pull1 pulldown pullup "
        "pulsestyle_ondetect pulsestyle_onevent pure rand randc randcase randsequence rcmos real "
        "realtime ref reg reject_on release repeat restrict return rnmos rpmos rtran rtranif0 "
        "rtranif1 s_always s_eventually s_nexttime s_until s_until_with scalared sequence shortint "
        "shortreal showcancelled signed small soft solve specify specparam static string strong "
        "strong0 strong1 struct super supply0 supply1 sync_accept_on sync_reject_on table tagged "
        "task this throughout time timeprecision timeunit tran tranif0 tranif1 tri tri0 tri1 "
        "triand trior trireg type typedef union unique unique0 unsigned until until_with untyped "
        "use uwire var vectored virtual void wait wait_order wand weak weak0 weak1 while wildcard "
        "wire with within wor xnor xor ";
    // clang-format on
    if (s.empty()) return false;
    // A hit counts only with a blank on both sides: "if" is first found inside "bufif0", refused,
    // and searched on from the next position up to the word itself. The list begins and ends with
    // a blank, and `s` holds none because en_verilog has tested it as an identifier, so p - 1 and
    // p + s.size() stay inside the list.
    for (std::size_t p = mots.find(s); p != std::string_view::npos; p = mots.find(s, p + 1))
        if (mots[p - 1] == ' ' && mots[p + s.size()] == ' ') return true;
    return false;
}

// A name as Verilog writes it: as it is when it is a plain identifier, else escaped
// ("\a+b ", the blank ends it).
std::string en_verilog(std::string_view s) {
    // The order matters: mot_reserve relies on a name without blanks.
    if (identifiant_simple(s) && !mot_reserve(s)) return std::string(s);
    // The closing blank is part of the returned text, so a caller can put a comma or a parenthesis
    // straight after the name without it being taken into the name.
    std::string res(1, '\\');
    res.append(s);
    res.push_back(' ');
    return res;
}

void ecrire_en_verilog(std::ostream& out, const fichier_pla& f, const std::vector<produits>& couvertures,
                       bool ps, std::string_view modele) {
    // Escaped once and used for the ports, the declarations and the formulas, so that one signal
    // is spelled the same everywhere.
    std::vector<std::string> entrees, sorties;
    for (int k = 0; k < f.n; ++k) entrees.push_back(en_verilog(nom_entree(f, k)));
    for (int j = 0; j < f.m; ++j) sorties.push_back(en_verilog(nom_sortie(f, j)));
    commentaires(out, f, "//");
    out << "module " << en_verilog(modele) << '(';
    bool premier = true;
    // `premier` runs on across both lists, which puts the comma between the last input and the
    // first output, and none at the start when there are no inputs.
    for (const auto* l : {&entrees, &sorties})
        for (const std::string& s : *l) {
            out << (premier ? "" : ", ") << s;
            premier = false;
        }
    out << ");\n";
    if (f.n > 0) {
        out << "  input";
        for (std::size_t k = 0; k < entrees.size(); ++k) out << (k == 0 ? " " : ", ") << entrees[k];
        out << ";\n";
    }
    out << "  output";
    for (std::size_t j = 0; j < sorties.size(); ++j) out << (j == 0 ? " " : ", ") << sorties[j];
    out << ";\n";
    const operateurs op{" & ", " | ", "~", "1'b0", "1'b1"};
    for (int j = 0; j < f.m; ++j) {
        out << "  assign " << sorties[static_cast<std::size_t>(j)] << " = ";
        formule_en(out, f, couvertures[static_cast<std::size_t>(j)], ps, op, entrees);
        out << ";\n";
    }
    out << "endmodule\n";
}

void ecrire_en_equations(std::ostream& out, const fichier_pla& f, const std::vector<produits>& couvertures,
                         bool ps) {
    for (int j = 0; j < f.m; ++j)
        out << nom_sortie(f, j) << " = " << formule(f, couvertures[static_cast<std::size_t>(j)], ps) << '\n';
}

// Why `nom` cannot be written in `format`, or empty when it can.
std::string defaut_de_nom(std::string_view nom, format_pla format) {
    // A PLA holds any word its reader reads.
    if (format == format_pla::pla) return "";
    // The conversion to unsigned char makes bytes from 0x80 up compare as large numbers where char
    // is signed. The blank is refused with the control characters, since it would cut the name in
    // two.
    for (char c : nom) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return "it holds a byte that is not printable ASCII";
    }
    // Names the first character of `nom` found among `interdits`; an empty answer means there is
    // none.
    const auto tient = [&](std::string_view interdits) -> std::string {
        for (char c : nom)
            if (interdits.find(c) != std::string_view::npos) return std::string("it holds '") + c + "'";
        return "";
    };
    switch (format) {
        case format_pla::pla:
        case format_pla::verilog:  // escaped when it is not a plain identifier
            return "";
        case format_pla::blif:
            // Reads nom[0], so the name must not be empty; a word taken by the reader has at least
            // one character. A leading '.' would make it a directive, '#' begins a comment and '\'
            // continues a line.
            if (nom[0] == '.') return "it begins with '.'";
            return tient("#\\=");
        case format_pla::eqntott:
        case format_pla::eqn:
            // These two formats list what is allowed and refuse the rest, unlike BLIF and the
            // dialogue's equations, which list what is forbidden.
            if (nom[0] >= '0' && nom[0] <= '9') return "it begins with a digit";
            for (char c : nom)
                if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("_.[]<>$:").find(c) != std::string_view::npos))
                    return std::string("it holds '") + c + "'";
            return "";
        case format_pla::equations:
            // A name 0 or 1 could not be told from a constant term, and the characters refused
            // next are those the equations themselves use.
            if (nom == "0" || nom == "1") return "it reads as a constant";
            return tient("/*+()=");
    }
    return "";
}

// Completes the message of verifier_noms after "cannot be written in", hence the article in "a
// PLA".
const char* nom_du_format(format_pla format) {
    switch (format) {
        case format_pla::pla:
            return "a PLA";
        case format_pla::eqntott:
            return "eqntott equations";
        case format_pla::eqn:
            return "ABC equations";
        case format_pla::blif:
            return "BLIF";
        case format_pla::verilog:
            return "Verilog";
        case format_pla::equations:
            return "equations";
    }
    return "";
}

}  // namespace

// The comparison is exact, capitals included. When the name is unknown, `format` keeps the value
// it had.
bool format_de(std::string_view nom, format_pla& format) {
    static const std::pair<const char*, format_pla> formats[] = {
        {"pla", format_pla::pla},   {"eqntott", format_pla::eqntott}, {"eqn", format_pla::eqn},
        {"blif", format_pla::blif}, {"verilog", format_pla::verilog}, {"equations", format_pla::equations},
    };
    for (const auto& [n, fm] : formats)
        if (nom == n) {
            format = fm;
            return true;
        }
    return false;
}

void verifier_noms(const fichier_pla& f, format_pla format) {
    // One index runs over the inputs, then the outputs: with n = 3 and m = 2, k = 3 is output 0.
    // The first name refused ends the check, with the line of the directive that gave that kind of
    // name.
    for (int k = 0; k < f.n + f.m; ++k) {
        const bool entree = k < f.n;
        const std::string nom = entree ? nom_entree(f, k) : nom_sortie(f, k - f.n);
        const std::int64_t ligne = entree ? f.ligne_ilb : f.ligne_ob;
        const std::string pourquoi = defaut_de_nom(nom, format);
        if (!pourquoi.empty())
            throw erreur_pla{ligne, std::string(entree ? "input" : "output") + " name " + montre_mot(nom) +
                                        " cannot be written in " + nom_du_format(format) + ": " + pourquoi};
    }
    // In a PLA inputs and outputs are told apart by their columns, so a shared name does no harm
    // there. For the other formats the error carries the later of the two name lines, where the
    // clash appears.
    if (format == format_pla::pla) return;
    // A name of both an input and an output would make one signal of two.
    for (int j = 0; j < f.m; ++j)
        for (int k = 0; k < f.n; ++k)
            if (nom_sortie(f, j) == nom_entree(f, k))
                throw erreur_pla{std::max(f.ligne_ilb, f.ligne_ob),
                                 "name " + montre_mot(nom_entree(f, k)) + " is both an input and an output"};
}

// The one way to the writers for every format. `couvertures` needs one cover per output, in the
// order of the outputs, and with `ps` these are covers of the zeros. `modele` is used by BLIF and
// Verilog only.
void ecrire(std::ostream& out, format_pla format, const fichier_pla& f,
            const std::vector<produits>& couvertures, bool ps, std::string_view modele) {
    // Must stay ahead of the writers: they write as they go, so a name refused later would leave
    // half a result in `out`.
    verifier_noms(f, format);
    switch (format) {
        case format_pla::pla:
            ecrire_en_pla(out, f, couvertures, ps);
            break;
        case format_pla::eqntott:
            ecrire_en_eqntott(out, f, couvertures, ps);
            break;
        case format_pla::eqn:
            ecrire_en_eqn(out, f, couvertures, ps);
            break;
        case format_pla::blif:
            ecrire_en_blif(out, f, couvertures, ps, modele);
            break;
        case format_pla::verilog:
            ecrire_en_verilog(out, f, couvertures, ps, modele);
            break;
        case format_pla::equations:
            ecrire_en_equations(out, f, couvertures, ps);
            break;
    }
}

// For callers that hold covers as lists of cells: each is converted by sans_termes and the usual
// path is taken. The model name passed on has no effect on a PLA.
void ecrire_pla(std::ostream& out, const fichier_pla& f, const std::vector<liste_cell>& couvertures,
                bool ps) {
    std::vector<produits> p;
    for (const liste_cell& c : couvertures) p.push_back(sans_termes(c));
    ecrire(out, format_pla::pla, f, p, ps, "pla");
}
