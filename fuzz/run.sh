#!/bin/sh
# Fuzzes whole sessions for a bounded time, starting from the seed corpus (copied, so the
# committed corpus is not changed). Fails when the fuzzer finds a crash, a leak or a timeout.
#   fuzz/run.sh path/to/fuzz_session SECONDS [WORKDIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cible=$1
secondes=$2
travail=${3:-$(mktemp -d)}
mkdir -p "$travail/corpus" "$travail/trouvailles"
cp "$here"/corpus/* "$travail/corpus/"
"$cible" -dict="$here/quintex.dict" -max_len=4096 -timeout=60 -rss_limit_mb=2560 \
    -max_total_time="$secondes" -print_final_stats=1 \
    -artifact_prefix="$travail/trouvailles/" "$travail/corpus"
