#!/usr/bin/env bash
# Installs mdb-reader, pinned by package-lock.json, into DEST for the round-trip tests: it uses the
# machine's node and npm, and installs Debian's nodejs and npm where they are missing.
# Outside CI a failure only warns (the tests that need the reader then skip); under CI=true it fails.
set -uo pipefail
dest=$1
here=$(cd "$(dirname "$0")" && pwd)

fail() {
  echo "install-mdb-reader: $*" >&2
  if [ "${CI:-}" = true ]; then exit 1; fi
  echo "install-mdb-reader: the tests that read files through mdb-reader will be skipped" >&2
  exit 0
}

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq nodejs npm ||
    fail "cannot install Debian's nodejs and npm"
fi

mkdir -p "$dest" || fail "cannot create $dest"
cp "$here/mdb-reader/package.json" "$here/mdb-reader/package-lock.json" "$here/mdb-reader/dump-mdb.mjs" "$dest/" ||
  fail "cannot copy the reader's files to $dest"
# npm ci takes seconds even when nothing changed: skip it while the installed lock is the pinned one.
if cmp -s "$dest/package-lock.json" "$dest/installed-lock.json" && [ -d "$dest/node_modules/mdb-reader" ]; then
  exit 0
fi
(cd "$dest" && npm ci --no-audit --no-fund --loglevel=error) || fail "npm ci failed in $dest"
cp "$dest/package-lock.json" "$dest/installed-lock.json"
