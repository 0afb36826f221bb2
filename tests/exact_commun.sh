# Shell functions shared by the tests that compare quintex-pla --exact with espresso (sourced).

# A random single-output file of type fd (n inputs, ones with probability p, don't cares q),
# and beside it the file of its zeros (ones and don't cares swapped off) for espresso.
random_pla() {  # n p q seed out zeros-out
    awk -v n="$1" -v p="$2" -v q="$3" -v seed="$4" -v out="$5" -v zout="$6" 'BEGIN {
        srand(seed)
        print ".i " n "\n.o 1\n.type fd" > out
        print ".i " n "\n.o 1\n.type fd" > zout
        for (t = 0; t < 2 ^ n; t++) {
            x = ""; for (k = n - 1; k >= 0; k--) x = x (int(t / 2 ^ k) % 2)
            r = rand(); c = r < p ? "1" : r < p + q ? "-" : "0"
            if (c != "0") print x " " c > out
            if (c != "1") print x " " (c == "0" ? "1" : "-") > zout
        }
        print ".e" > out; print ".e" > zout
    }'
}

# The cube rows, but for the row that says nothing (all outputs '~') of a PLA without a product.
products() { awk '/^[01-]/ && $NF !~ /^~+$/ { c++ } END { print c + 0 }' "$1"; }
