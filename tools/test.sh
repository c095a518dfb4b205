#!/usr/bin/env bash
# Installs what is missing, builds everything with clang under AddressSanitizer
# and UndefinedBehaviorSanitizer (fuzz targets included), and runs every test:
# unit and widget tests, the real programs on private Xvfb servers, and each fuzz target
# for a short fixed time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/out/test"
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVAN_SANITIZE=ON -DCORVAN_WERROR=ON -DCORVAN_FUZZ=ON >/dev/null
cmake --build "$out"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$out"
ctest --output-on-failure -j "$(nproc)"
