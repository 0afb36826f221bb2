/*
 * Builds each record by filling its fields in order; lists not passed in start empty, and a row's
 * count starts at 1.
 */
#include "pointeur.h"

mint new_mint(entier no) { return mint{no}; }
cell new_cell(entier val, entier masq, const liste_mint& m) { return cell{val, masq, m}; }
base new_base(entier n) { return base{n, 1}; }
varia new_varia(std::string_view chaine) { return varia{std::string(chaine)}; }
bin new_bin(entier poids, entier b) { return bin{poids, b}; }
list_bin new_list_bin(entier n) { return list_bin{n, {}}; }
trans new_trans(entier v) { return trans{v, {}, {}, {}, {}}; }
