#!/bin/sh
# Rewrites the expected output of the named dialogue cases from the built program.
# Read `git diff tests/dialogues` before committing what it wrote.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${QUINTEX:-$here/../build/quintex}
for name in "$@"; do
  cmake -DPROGRAM="$program" -DCASE="$here/dialogues/$name" -DREGENERATE=ON -P "$here/run_dialogue.cmake"
done
