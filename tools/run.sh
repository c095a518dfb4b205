#!/usr/bin/env bash
# Installs what is missing, builds the program and starts corvan15 with an
# optional document path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/out/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVAN_BENCH=OFF >/dev/null
cmake --build "$root/out/release" --target corvan15 corvan13
exec "$root/out/release/bin/corvan15" "$@"
