#!/usr/bin/env bash
# editbench.sh: start-up, opening, typing, end-and-back, idle and memory of zarno against the
# echo baseline and, when asked, peer editors, all measured in one run of the shared editor
# benchmark on a release build, so every figure can be read as a ratio from the same run.
#
#   bench/editbench.sh [--peers dte,ne,nano] [--install] [extra editbench.py options]
#
# --peers names the editors to compare with (editbench.py's names; "all" for its whole
# list). A peer that is not installed is installed from its Debian package when --install
# is given, and otherwise reported and left out. ZARNO_BIN names another binary; by default
# the release preset is built and its binary used. EDITBENCH names the benchmark script when
# the checkout does not sit beside the shared directory. The benchmark's own options (-r,
# --md, --json, --big-bytes, ...) pass through.
set -euo pipefail
cd "$(dirname "$0")/.."

peers=""
install=0
args=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --peers) peers=$2; shift 2 ;;
    --peers=*) peers=${1#--peers=}; shift ;;
    --install) install=1; shift ;;
    *) args+=("$1"); shift ;;
  esac
done

script="${EDITBENCH:-../shared/bench/editbench.py}"
if [[ ! -f $script ]]; then
  echo "editbench.sh: no benchmark at $script (set EDITBENCH to its path); nothing measured" >&2
  exit 0
fi
echo "editbench.sh: running $script" >&2

# The benchmark's own table knows each peer's command and Debian package.
peer_info() {
  python3 - "$script" "$1" <<'PY'
import runpy, sys
eb = runpy.run_path(sys.argv[1])  # its main guard keeps it from running the benchmark
names = eb['PEERS'] if sys.argv[2] == 'all' else [n for n in sys.argv[2].split(',') if n]
for n in names:
    ed = eb['EDITORS'].get(n)
    if ed is None or n in ('baseline', 'zarno'):
        print(n, '-', '-')
    else:
        print(n, ed['cmd'][0], ed.get('pkg') or '-')
PY
}

editors=baseline,zarno
if [[ -n $peers ]]; then
  missing_pkgs=()
  list=$(mktemp)
  trap 'rm -f "$list"' EXIT
  while read -r name cmd pkg; do
    if [[ $cmd == - ]]; then
      echo "editbench.sh: $name is not a peer the benchmark knows; left out" >&2
      continue
    fi
    if ! command -v "$cmd" >/dev/null && [[ $install == 1 && $pkg != - ]]; then
      missing_pkgs+=("$pkg")
    fi
    echo "$name $cmd"
  done < <(peer_info "$peers") >"$list"
  if [[ ${#missing_pkgs[@]} -gt 0 ]]; then
    echo "editbench.sh: installing ${missing_pkgs[*]}" >&2
    apt-get install -y "${missing_pkgs[@]}" >/dev/null
  fi
  while read -r name cmd; do
    if command -v "$cmd" >/dev/null; then
      editors+=",$name"
    else
      echo "editbench.sh: $name ($cmd) is not installed (--install installs it); left out" >&2
    fi
  done <"$list"
fi

if [[ -z ${ZARNO_BIN:-} ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target zarno >/dev/null
  ZARNO_BIN=$PWD/build-release/zarno
fi
python3 "$script" -e "$editors" --cmd "zarno=$ZARNO_BIN" "${args[@]}"
