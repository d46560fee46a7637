#!/bin/sh
# Installs what is missing, builds q5config and runs every test through CTest.
# Extra arguments go to ctest, for example: tools/test.sh -L unit. Q5_JOBS and Q5_TEST_JOBS set the
# parallel build jobs and test jobs (default: the number of processors).
set -eu
cd "$(dirname "$0")/.."
tools/deps.sh --test
BUILD_DIR=${Q5_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${Q5_CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" -j"${Q5_JOBS:-$(nproc)}"
cd "$BUILD_DIR"
exec ctest --output-on-failure -j"${Q5_TEST_JOBS:-$(nproc)}" "$@"
