#!/usr/bin/env bash
# Installs what is missing, builds the program and starts corvan15 with an
# optional document path.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build-programs.sh"
exec "$root/out/release/bin/corvan15" "$@"
