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

if [[ -z ${ZARNO_BIN:-} ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target zarno >/dev/null
  ZARNO_BIN=$PWD/build-release/zarno
fi
exec python3 "${EDITBENCH:-../shared/bench/editbench.py}" -e baseline,zarno --cmd "zarno=$ZARNO_BIN" "$@"
