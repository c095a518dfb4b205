#!/usr/bin/env bash
# Installs what is missing and builds the two programs, with everything they
# load at run time (images, help document, templates, note sounds), into
# out/release with the machine's default compiler. tools/run.sh builds
# through it, and CI builds what a new user builds; extra arguments go to
# CMake (CI adds -DCORVAN_WERROR=ON).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/install-deps.sh"
cmake -S "$root" -B "$root/out/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVAN_BENCH=OFF "$@" >/dev/null
cmake --build "$root/out/release" --target corvan15 corvan13
