#!/bin/sh
# The sources as the committed .clang-format lays them out: any drift fails here, with the
# lines clang-format would change (skipped, with a message, when clang-format is absent).
racine=$1
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format absent: layout of the sources not checked"
    exit 77
fi
cd "$racine" || exit 1
clang-format --dry-run -Werror src/*.cpp src/*.h
