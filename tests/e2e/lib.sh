# lib.sh: shared helpers for the end-to-end tests. A test script sources this file and is
# run as `bash <script> /path/to/zarno`. Every test gets a private tmux server (socket
# zarno-e2e-<pid>) with one 80x25 pane running a plain bash; the server and the scratch
# directory are removed on exit, however the script ends.
#
#   e2e_start [args...]     start the binary with args in the pane, wait for its screen
#   e2e_wait_for TEXT [s]   wait until the pane shows TEXT (fails after s seconds, default 5)
#   e2e_wait_match REGEX [s]  the same for an extended regular expression
#   e2e_wait_gone TEXT [s]  wait until the pane no longer shows TEXT
#   e2e_keys KEY...         tmux key names (F3, M-x, Enter, C-q ...)
#   e2e_literal BYTES       bytes sent as they are (escape sequences, mouse reports)
#   e2e_click X Y [BUTTON]  an SGR mouse press and release at 0-based cell X,Y
#   e2e_paste TEXT          a bracketed paste of TEXT, as a terminal sends it
#   e2e_screen              the pane's text
#   e2e_format FMT          a tmux format of the pane, e.g. '#{alternate_on}'
#   e2e_expect_format FMT VALUE   fails unless the format reads VALUE (waits briefly)
#   expect_bytes FILE FMT [s]   wait until FILE holds exactly the bytes of the printf format
#                           FMT (fails after s seconds, default 5)
#   e2e_resize W H          resize the window
#   e2e_shell LINE          type LINE and Enter at the shell prompt
#   e2e_wait_exit [CODE]    wait for the program to end, check its exit code (default 0)
#   e2e_program_pid         the pid of the program running in the pane
#   e2e_fail MESSAGE        print MESSAGE and the pane, then fail the test
set -euo pipefail

E2E_BIN=$(readlink -f "${1:?usage: $0 /path/to/zarno}")
E2E_SOCKET="zarno-e2e-$$"
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/zarno-e2e.XXXXXX")
E2E_PROMPT='e2e$'  # capture-pane drops the trailing blank of the prompt
E2E_TERM=${E2E_TERM:-tmux-256color}

e2e_tmux() { tmux -u -L "$E2E_SOCKET" -f /dev/null "$@"; }

e2e_cleanup() {
  e2e_tmux kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- pane ----" >&2
  e2e_screen >&2 || true
  echo "--------------" >&2
  exit 1
}

e2e_screen() { e2e_tmux capture-pane -p -t e2e; }
e2e_format() { e2e_tmux display-message -p -t e2e "$1"; }

# How long a wait gives the program by default, in seconds. A passing wait returns as soon
# as the screen shows what it waits for, so the limit only matters on a busy machine.
e2e_wait_limit=15

e2e_wait_for() {
  local text=$1 limit=${2:-$e2e_wait_limit} start=$SECONDS
  # The pane is read whole before grep looks, so an early grep exit cannot fail the pipe.
  until grep -qF -- "$text" <<<"$(e2e_screen)"; do
    ((SECONDS - start < limit)) || e2e_fail "timed out waiting for: $text"
    sleep 0.05
  done
}

e2e_wait_match() {
  local regex=$1 limit=${2:-$e2e_wait_limit} start=$SECONDS
  until grep -qE -- "$regex" <<<"$(e2e_screen)"; do
    ((SECONDS - start < limit)) || e2e_fail "timed out waiting for /$regex/"
    sleep 0.05
  done
}

e2e_wait_gone() {
  local text=$1 limit=${2:-$e2e_wait_limit} start=$SECONDS
  while grep -qF -- "$text" <<<"$(e2e_screen)"; do
    ((SECONDS - start < limit)) || e2e_fail "still showing: $text"
    sleep 0.05
  done
}

e2e_expect_format() {
  local fmt=$1 want=$2 start=$SECONDS got
  while got=$(e2e_format "$fmt"); [[ $got != "$want" ]]; do
    ((SECONDS - start < e2e_wait_limit)) || e2e_fail "$fmt is '$got', want '$want'"
    sleep 0.05
  done
}

expect_bytes() {
  local file=$1 want limit=${3:-$e2e_wait_limit} start=$SECONDS
  want=$(printf "$2" | od -An -c)
  until [[ -f $file && $(od -An -c <"$file") == "$want" ]]; do
    ((SECONDS - start < limit)) || e2e_fail "$file holds: $(od -An -c <"$file" 2>&1)"
    sleep 0.05
  done
}

e2e_keys() { e2e_tmux send-keys -t e2e "$@"; }
e2e_literal() { e2e_tmux send-keys -t e2e -l -- "$1"; }

e2e_click() {
  local x=$(($1 + 1)) y=$(($2 + 1)) b=${3:-0}
  e2e_literal $'\e'"[<$b;$x;${y}M"
  e2e_literal $'\e'"[<$b;$x;${y}m"
}

e2e_paste() { e2e_literal $'\e[200~'"$1"$'\e[201~'; }

e2e_resize() { e2e_tmux resize-window -t e2e -x "$1" -y "$2"; }

e2e_shell() {
  e2e_literal "$1"
  e2e_keys Enter
}

# The pane starts a bare shell so that what the program leaves behind can be checked. It
# keeps no history: a history written as the server is killed would race the cleanup. An
# empty HISTFILE (not /dev/null, which a shell may try to truncate) means no history file at
# all, for this shell and every bash started below it (F7, stored commands).
# A server that dies while starting (seen on loaded machines) gets two more chances.
for e2e_attempt in 1 2 3; do
  if e2e_tmux new-session -d -s e2e -x 80 -y 25 -c "$E2E_DIR" \
    -e "PS1=$E2E_PROMPT " -e "HOME=$E2E_DIR" -e "LC_ALL=C.UTF-8" -e "HISTFILE=" \
    bash --norc --noprofile -i; then
    break
  fi
  ((e2e_attempt < 3)) || { echo "FAIL: tmux would not start" >&2; exit 1; }
  e2e_tmux kill-server >/dev/null 2>&1 || true
  sleep 0.5
done
e2e_tmux set-option -g default-terminal "$E2E_TERM" >/dev/null
e2e_tmux set-option -g escape-time 0 >/dev/null
e2e_tmux set-window-option -t e2e window-size manual >/dev/null 2>&1 || true
e2e_wait_for "$E2E_PROMPT"
e2e_shell "export TERM=$E2E_TERM; ulimit -c 0; clear"

e2e_start() {
  local args="" a
  for a in "$@"; do args+=" $(printf '%q' "$a")"; done
  e2e_shell "$(printf '%q' "$E2E_BIN")$args; echo E2E-EXIT=\$?"
  e2e_expect_format '#{alternate_on}' 1
}

e2e_wait_exit() {
  e2e_wait_for "E2E-EXIT=${1:-0}"
}

e2e_program_pid() {
  local shell_pid
  shell_pid=$(e2e_format '#{pane_pid}')
  ps -o pid= --ppid "$shell_pid" | tr -d ' ' | head -n 1
}
