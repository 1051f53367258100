# The system clipboard: with tmux's set-clipboard on, a copy (Ctrl+Ins) reaches tmux's paste
# buffer as UTF-8.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
printf 'caf\xc3\xa9 au lait\n' >"$E2E_DIR/c.txt"
e2e_tmux set-option -s set-clipboard on >/dev/null

e2e_start c.txt
e2e_wait_for "café au lait"
e2e_keys S-Right S-Right S-Right S-Right
e2e_keys C-IC
start=$SECONDS
until [[ $(e2e_tmux show-buffer 2>/dev/null) == "café" ]]; do
  ((SECONDS - start < 5)) || e2e_fail "paste buffer holds '$(e2e_tmux show-buffer 2>&1)'"
  sleep 0.05
done
e2e_keys M-x
e2e_wait_exit 0
