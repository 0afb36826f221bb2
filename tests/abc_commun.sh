# Shell functions shared by the tests that prove quintex-pla's results equal to their files
# with Berkeley ABC's cec (sourced; the caller sets `checks`).

# Cube lines of a PLA with their output characters mapped: `keep` lists the characters that
# become 1, every other becomes 0; `.type f` files never have a don't-care output. Header
# lines: none when `header` is 0, .i and .o when 1, .i .o .ilb .ob when 2; .p, .type and .e
# never.
cubes() {  # file keep header
    awk -v keep="$2" -v header="$3" '
        { sub(/#.*/, ""); sub(/\r$/, "") }
        $1 == ".i" { n = $2 }
        $1 == ".type" && $2 == "f" { gsub(/[-2]/, "", keep) }
        $1 == ".e" || $1 == ".end" { exit }
        /^[ \t]*\./ {
            if (header >= 1 && ($1 == ".i" || $1 == ".o")) print
            if (header == 2 && ($1 == ".ilb" || $1 == ".ob")) print
            next
        }
        NF == 0 { next }
        {
            s = ""; for (k = 1; k <= NF; k++) s = s $k
            out = ""
            for (k = n + 1; k <= length(s); k++) out = out (index(keep, substr(s, k, 1)) ? "1" : "0")
            if (out ~ /1/) print substr(s, 1, n) " " out
        }' "$1"
}

# ABC proves the two files equal, or the test fails with ABC's last words.
equivalent() {  # a.pla b.pla what
    checks=$((checks + 1))
    if ! berkeley-abc -c "cec $1 $2" 2>&1 | grep -q "Networks are equivalent"; then
        echo "FAILED: ABC cec: $3"
        berkeley-abc -c "cec $1 $2" 2>&1 | tail -4
        exit 1
    fi
}
