#!/bin/sh
# Fuzzes a target for a bounded time, starting from its seed corpus (copied, so the committed
# files are not changed). Fails when the fuzzer leaves a reproducer behind: a crash, a leak,
# an out-of-memory, a timeout or a slow unit.
#   fuzz/run.sh path/to/fuzz_session SECONDS [WORKDIR]
#   fuzz/run.sh path/to/fuzz_pla SECONDS [WORKDIR]
# Whole sessions start from fuzz/corpus; PLA files from the PLA fixtures of tests/pla and
# examples/, each under a few of the option bytes that lead the target's input.
# The fuzzer runs in fork mode (QUINTEX_FUZZ_JOBS child processes at a time, 1 by default),
# so that a timeout is recorded and the run goes on, and without length control, so that
# long inputs (term lists, expressions, state tables) are tried from the start.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cible=$1
secondes=$2
travail=${3:-$(mktemp -d)}
mkdir -p "$travail/corpus" "$travail/trouvailles"
case $(basename "$cible") in
    fuzz_pla*)
        dictionnaire=$here/pla.dict
        for f in "$here"/../tests/pla/*.pla "$here"/../examples/*.pla; do
            [ -f "$f" ] || continue
            # Options: none, product of sums, eqntott, product of sums as BLIF, Verilog,
            # product of sums checked.
            for o in 000 001 020 061 100 005; do
                { printf "\\$o"; cat "$f"; } >"$travail/corpus/$(basename "$f" .pla)_$o"
            done
        done
        ;;
    *)
        dictionnaire=$here/quintex.dict
        cp "$here"/corpus/* "$travail/corpus/"
        ;;
esac
"$cible" -dict="$dictionnaire" -max_len=8192 -len_control=0 \
    -fork="${QUINTEX_FUZZ_JOBS:-1}" -ignore_timeouts=1 -timeout=60 -report_slow_units=10 \
    -rss_limit_mb=2560 -max_total_time="$secondes" -print_final_stats=1 \
    -artifact_prefix="$travail/trouvailles/" "$travail/corpus"
trouvailles=$(find "$travail/trouvailles" -type f | wc -l)
echo "fuzz: corpus $(find "$travail/corpus" -type f | wc -l) inputs, $trouvailles reproducer(s) in $travail/trouvailles"
[ "$trouvailles" -eq 0 ]
