#!/usr/bin/env bash
# editbench.sh: start-up, opening, typing, end-and-back and memory of zarno against the echo
# baseline, measured by the shared editor benchmark on a release build.
#
#   bench/editbench.sh [extra editbench.py options]    (from the repository root)
#
# ZARNO_BIN names another binary; by default the release preset is built and its binary
# used. EDITBENCH names the benchmark script when the checkout does not sit beside the
# shared directory. The benchmark's own options (-r, --md, --json, ...) pass through.
set -euo pipefail
cd "$(dirname "$0")/.."

script="${EDITBENCH:-../shared/bench/editbench.py}"
if [[ ! -f $script ]]; then
  echo "editbench.sh: no benchmark at $script (set EDITBENCH to its path); nothing measured" >&2
  exit 0
fi
echo "editbench.sh: running $script" >&2

if [[ -z ${ZARNO_BIN:-} ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target zarno >/dev/null
  ZARNO_BIN=$PWD/build-release/zarno
fi
exec python3 "$script" -e baseline,zarno --cmd "zarno=$ZARNO_BIN" "$@"
