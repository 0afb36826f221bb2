#!/bin/sh
# quintex-pla --svg: pictures of maps of 1 to 6 variables (groups that wrap around among them),
# of a product of sums, of the chart with --steps, of the chart alone at 8 variables, each
# parsed and drawn (tests/vues_svg.py); and the README's picture in examples/ is the one the
# program draws now. Skipped (77) without python3 or rsvg-convert.
#   tests/vues_svg.sh QUINTEX-PLA WORK_DIR SOURCE_DIR
set -eu
programme=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
travail=$2/vues_svg
source=$3
for outil in python3 rsvg-convert; do
    command -v "$outil" >/dev/null || { echo "$outil is not installed: pictures not checked"; exit 77; }
done
mkdir -p "$travail"
echec=0
n=0
while read -r options; do
    n=$((n + 1))
    # shellcheck disable=SC2086
    if ! "$programme" $options --svg "$travail/$n.svg" >/dev/null; then
        echo "quintex-pla $options --svg failed"; echec=1; continue
    fi
    python3 "$source/tests/vues_svg.py" "$travail/$n.svg" "$travail/$n.png" || echec=1
done <<'CAS'
--expr a --vars 1
--terms 0,3 --vars 2
--terms 0,2,4,6,7 --vars 3
--terms 0,2,5,7,8,10,13 --dc 15
--terms 0,2,5,7,8,10,13 --dc 15 --steps --ps
--expr p*/r*/t+q*s+/p*/q*t*u+r*/s*/u --names p,q,r,s,t,u
--terms 0,4,16,20,1,5,17,21,31 --vars 5 --steps
--terms 1,2,4,8,16,32,64,128,255,254,3,12 --vars 8 --steps
CAS
# The picture that the README shows, from the command written beside it.
readme=$(sed -n 's/^\$ \(\.\/build\/quintex-pla .*--svg carte\.svg.*\)$/\1/p' "$source/README.md")
image=$(sed -n 's/^\$ cmp carte\.svg \(examples\/[a-z0-9-]*\.svg\).*$/\1/p' "$source/README.md")
if [ -z "$readme" ] || [ -z "$image" ]; then
    echo "README: no picture command"; echec=1
else
    (cd "$travail" && eval "$(echo "$readme" | sed "s#^\./build/quintex-pla#\"$programme\"#")")
    cmp "$travail/carte.svg" "$source/$image" || { echo "$image is not what the README's command draws"; echec=1; }
fi
exit $echec
