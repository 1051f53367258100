# Opening at a line: "+N" before a name and "name:N" put the cursor on line N, as the
# indicator and the line under the cursor show.
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_DIR/bin"
cp "$E2E_BIN" "$E2E_DIR/bin/zarno"
E2E_BIN="$E2E_DIR/bin/zarno"
for i in $(seq 1 40); do echo "regel$i"; done >"$E2E_DIR/lines.txt"

e2e_start +15 lines.txt
e2e_wait_for "regel1"
e2e_wait_match '15:1 '
# Typing lands on line 15.
e2e_literal "X"
e2e_wait_for "Xregel15"
e2e_keys M-x
e2e_wait_for "Opslaan?"
e2e_keys Tab Enter
e2e_wait_exit 0

e2e_start lines.txt:30
e2e_wait_match '30:1 '
e2e_keys M-x
e2e_wait_exit 0
