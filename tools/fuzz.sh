#!/bin/sh
# Builds the fuzz harnesses of tests/fuzz with clang and libFuzzer (ASan + UBSan) and runs each one
# for a few seconds: Q5_FUZZ_SECONDS (default 5) each. Extra arguments go to ctest.
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh --test
BUILD_DIR=${Q5_FUZZ_BUILD_DIR:-build-fuzz}
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQ5_FUZZ=ON \
    -DQ5_FUZZ_SECONDS="${Q5_FUZZ_SECONDS:-5}" >/dev/null
cmake --build "$BUILD_DIR" -j"${Q5_JOBS:-$(nproc)}" --target q5fuzzers
cd "$BUILD_DIR"
exec ctest -L fuzz --output-on-failure "$@"
