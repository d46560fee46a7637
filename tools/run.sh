#!/bin/sh
# Installs what is missing, builds q5config and starts it. Extra arguments go to the program,
# for example: tools/run.sh --virtual-keyboard
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/bin/q5config "$@"
