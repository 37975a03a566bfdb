#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo folder, and starts the window there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/tools/install-packages.sh"
cmake -S "$top" -B "$top/build" -G Ninja
cmake --build "$top/build"
cd "$top/build/demo"
exec "$top/build/app/ProceduraImportazione"
