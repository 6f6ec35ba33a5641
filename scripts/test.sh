#!/bin/sh
# Installs what is missing, then builds and runs every test twice: as built
# for play, and with AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="${DEDARU_JOBS:-$(nproc)}"  # DEDARU_JOBS: fewer jobs on a shared machine
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
# The Debian package of that build: lintian, and the unpacked game run under Xvfb.
sh scripts/package.sh build
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DDEDARU_SANITIZE=ON -DDEDARU_BENCH=OFF
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j "$jobs")
# A few seconds of every fuzz target (clang's libFuzzer); scripts/fuzz.sh with
# more seconds is the long run.
sh scripts/fuzz.sh 4
